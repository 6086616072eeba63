// Finding a section of an array again by its own stake, as CRBSectionArr::GetSection does.
#pragma once
#include <cstddef>

#include "PavixCore/CRBSectionArr.h"

namespace pavix {
namespace detail {

// Whether the stakes ascend with more than twice `tolerance` between neighbours. Then the only
// section within `tolerance` of a section's own stake, the one GetSection finds, is that section.
inline bool stakesWellApart(const CRBSectionArr& sections, double tolerance) {
  for (std::size_t i = 1; i < sections.size(); ++i) {
    if (!(sections[i].Stake() - sections[i - 1].Stake() > 2.0 * tolerance)) return false;
  }
  return true;
}

// What GetSection(sections[i].Stake(), tolerance) gives; `wellApart` is stakesWellApart of the
// array, which spares the search of the array.
inline CRBSection& sectionAtOwnStake(CRBSectionArr& sections, std::size_t i, double tolerance, bool wellApart) {
  return wellApart ? sections[i] : sections.GetSection(sections[i].Stake(), tolerance);
}

}  // namespace detail
}  // namespace pavix
