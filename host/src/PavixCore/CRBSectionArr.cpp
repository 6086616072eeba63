// The stand-in's section array: lookup by stake, creating the section when there is none.
#include "PavixCore/CRBSectionArr.h"

#include <algorithm>
#include <cmath>

namespace pavix {

namespace {

bool byStake(const CRBSection& s, double stake) { return s.Stake() < stake; }

}  // namespace

// Arrays are kept in stake order (this lookup inserts in order, and the road generates in order),
// so the section is first looked for by halving; a hit is taken when the array is in order around
// it. Anything else, in particular a stake with no section within the tolerance, falls back to a
// walk over the whole array, so an array in any other order is still searched correctly.
CRBSection& CRBSectionArr::GetSection(double stake, double tolerance) {
  const auto at = std::lower_bound(begin(), end(), stake, byStake);
  auto nearest = end();
  double nearestDistance = 0.0;
  const auto consider = [&](iterator it) {
    const double distance = std::fabs(it->Stake() - stake);
    if (distance > tolerance) return;
    if (nearest == end() || distance < nearestDistance) {
      nearest = it;
      nearestDistance = distance;
    }
  };
  if (at != begin()) consider(at - 1);
  if (at != end()) consider(at);
  const auto inOrder = [this](iterator first) {
    return first == end() || first + 1 == end() || first->Stake() <= (first + 1)->Stake();
  };
  const bool orderedAround = nearest != end() && inOrder(at) && (at == begin() || inOrder(at - 1)) &&
                             (at == begin() || at - 1 == begin() || inOrder(at - 2));
  if (orderedAround) return *nearest;

  nearest = end();
  for (auto it = begin(); it != end(); ++it) consider(it);
  if (nearest != end()) return *nearest;
  const auto before = std::find_if(begin(), end(), [stake](const CRBSection& s) { return s.Stake() > stake; });
  return *insert(before, CRBSection(stake));
}

}  // namespace pavix
