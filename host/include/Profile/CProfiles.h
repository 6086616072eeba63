// The profile collection of an alignment, found by the alignment's identifier.
#pragma once
#include <deque>

#include "Profile/CProfile.h"
#include "Profile/ProfileObjType.h"
#include "Pub/Guid.h"

namespace pavix {

class CProfiles {
 public:
  // The collection registered for the alignment, or null when it has none.
  static CProfiles* GetInstance(_GUID axisId);

  // The number of profiles of that kind; kAnyProfile counts them all.
  int Count(ProfileObjType type) const;
  // Profile i of the whole collection in the order added, or null outside [0, Count(kAnyProfile)).
  CProfile* Item(int i);

 private:
  // Fills the collection for the implementation's own builders; the host's callers never do.
  friend struct ProfilesAccess;
  std::deque<CProfile> items_;
};

}  // namespace pavix
