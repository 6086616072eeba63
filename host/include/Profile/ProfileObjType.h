// The kinds of profile an alignment's profile collection holds, as CProfiles::Count selects them.
#pragma once

namespace pavix {

// kAnyProfile counts every profile of the collection, so CProfiles::Item(i) for i below that count
// reaches each of them.
enum ProfileObjType {
  kGroundProfile = 0,  // surveyed ground line along the alignment
  kDesignLine = 1,     // design grade line
  kAnyProfile = 2      // every profile of the collection
};

}  // namespace pavix
