// The host's array of cross-sections, with the lookup of a section by its stake.
#pragma once
#include <vector>

#include "PavixCore/CRBSection.h"

namespace pavix {

class CRBSectionArr : public std::vector<CRBSection> {
 public:
  using std::vector<CRBSection>::vector;

  // The section whose stake lies within `tolerance` of `stake` (|Stake() - stake| <= tolerance),
  // the nearest when several do (the first of equally near ones). When none does, a new section for
  // `stake` is created and inserted before the first section with a larger stake, so that sections
  // asked for before the road generates them (for their stake type) are the ones it fills.
  // The reference is invalidated by any later insertion into the array, including a later
  // GetSection that creates a section.
  CRBSection& GetSection(double stake, double tolerance);
};

}  // namespace pavix
