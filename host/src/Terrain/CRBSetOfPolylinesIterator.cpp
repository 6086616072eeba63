// The iterator over the polylines of a terrain cut.
#include "Terrain/CRBSetOfPolylinesIterator.h"

#include <utility>

namespace pavix {

CRBSetOfPolylinesIterator::CRBSetOfPolylinesIterator(std::vector<Polyline> polylines)
    : polylines_(std::move(polylines)) {}

bool CRBSetOfPolylinesIterator::NextPolyline() {
  if (nextPolyline_ >= polylines_.size()) {
    // Without this, NextPoint could go on reading the last polyline after the end.
    hasCurrent_ = false;
    return false;
  }
  // The index runs one ahead: after the first call it is 1 and NextPoint reads polyline 0.
  ++nextPolyline_;
  nextPoint_ = 0;
  hasCurrent_ = true;
  return true;
}

bool CRBSetOfPolylinesIterator::NextPoint(CRdVec3Base<double>& point) {
  if (!hasCurrent_) return false;
  const Polyline& current = polylines_[nextPolyline_ - 1];
  // An empty or used-up polyline ends here, with `point` left as it was.
  if (nextPoint_ >= current.size()) return false;
  point = current[nextPoint_++];
  return true;
}

}  // namespace pavix
