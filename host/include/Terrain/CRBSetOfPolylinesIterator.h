// The host's iterator over the polylines of a terrain cut, and over the points of each.
#pragma once
#include <cstddef>
#include <vector>

#include "Zorit/CRdVec3Base.h"

namespace pavix {

class CRBSetOfPolylinesIterator {
 public:
  using Polyline = std::vector<CRdVec3Base<double>>;

  // No polylines: NextPolyline gives false at once.
  CRBSetOfPolylinesIterator() = default;
  // The polylines to give out, in this order.
  explicit CRBSetOfPolylinesIterator(std::vector<Polyline> polylines);

  // Moves to the next polyline (the first call moves to the first); false when there is none.
  bool NextPolyline();
  // The next point of the current polyline, with absolute plan coordinates and elevation; false
  // when the polyline has no more points or NextPolyline has not yet given one.
  bool NextPoint(CRdVec3Base<double>& point);

 private:
  std::vector<Polyline> polylines_;
  std::size_t nextPolyline_ = 0;
  std::size_t nextPoint_ = 0;
  bool hasCurrent_ = false;
};

}  // namespace pavix
