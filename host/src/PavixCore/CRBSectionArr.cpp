// The stand-in's section array: lookup by stake, creating the section when there is none.
#include "PavixCore/CRBSectionArr.h"

#include <algorithm>
#include <cmath>

namespace pavix {

CRBSection& CRBSectionArr::GetSection(double stake, double tolerance) {
  auto nearest = end();
  double nearestDistance = 0.0;
  for (auto it = begin(); it != end(); ++it) {
    const double distance = std::fabs(it->Stake() - stake);
    if (distance > tolerance) continue;
    if (nearest == end() || distance < nearestDistance) {
      nearest = it;
      nearestDistance = distance;
    }
  }
  if (nearest != end()) return *nearest;
  const auto before = std::find_if(begin(), end(), [stake](const CRBSection& s) { return s.Stake() > stake; });
  return *insert(before, CRBSection(stake));
}

}  // namespace pavix
