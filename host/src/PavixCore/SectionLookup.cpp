#include "PavixCore/SectionLookup.h"

#include <algorithm>
#include <cmath>

namespace pavix::standin {
namespace {

bool byStake(const CRBSection& s, double stake) { return s.Stake() < stake; }

// Whether the sections just before and after `at` (the first whose stake is not below the stake
// looked for, by halving) are in stake order, so that halving has found the right neighbours.
bool orderedAround(const CRBSectionArr& sections, CRBSectionArr::const_iterator at) {
  const auto inOrder = [&sections](CRBSectionArr::const_iterator first) {
    return first == sections.end() || first + 1 == sections.end() || first->Stake() <= (first + 1)->Stake();
  };
  return inOrder(at) && (at == sections.begin() || inOrder(at - 1)) &&
         (at == sections.begin() || at - 1 == sections.begin() || inOrder(at - 2));
}

}  // namespace

// Arrays are kept in stake order (GetSection inserts in order, and the road generates in order),
// so the neighbours that halving finds are trusted when the array is in order around them, for a
// hit and for a miss alike. Anything else falls back to a walk over the whole array, so an array
// in any other order is still searched correctly.
CRBSection* findSection(CRBSectionArr& sections, double stake, double tolerance) {
  const auto at = std::lower_bound(sections.begin(), sections.end(), stake, byStake);
  CRBSection* nearest = nullptr;
  double nearestDistance = 0.0;
  const auto consider = [&](CRBSection& s) {
    const double distance = std::fabs(s.Stake() - stake);
    if (distance > tolerance) return;
    if (!nearest || distance < nearestDistance) {
      nearest = &s;
      nearestDistance = distance;
    }
  };
  if (at != sections.begin()) consider(*(at - 1));
  if (at != sections.end()) consider(*at);
  if (orderedAround(sections, at)) return nearest;
  nearest = nullptr;
  for (CRBSection& s : sections) consider(s);
  return nearest;
}

CRBSectionArr::iterator insertionPoint(CRBSectionArr& sections, double stake) {
  const auto at = std::lower_bound(sections.begin(), sections.end(), stake, byStake);
  if (orderedAround(sections, at) && (at == sections.end() || at->Stake() > stake)) return at;
  return std::find_if(sections.begin(), sections.end(), [stake](const CRBSection& s) { return s.Stake() > stake; });
}

}  // namespace pavix::standin
