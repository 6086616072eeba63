// The host's triangulated terrain surface (TIN) and its cut along a plan line.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Zorit/CRdVec2d.h"
#include "Zorit/CRdVec3Base.h"

namespace pavix {

class CRBTin {
 public:
  // Three indices into the point list, in either orientation.
  using Face = std::array<int, 3>;
  using Polyline = CRBSetOfPolylinesIterator::Polyline;

  // An empty surface: every cut gives no polyline.
  CRBTin();
  // A surface from absolute points (x, y in plan, z the elevation) and faces. A face naming a point
  // that does not exist, or whose plan area is zero, is not part of the surface.
  CRBTin(const std::vector<CRdVec3Base<double>>& points, const std::vector<Face>& faces);

  // Cuts the surface along the plan line line[0] -> line[1]. The iterator is replaced by one
  // polyline per stretch of positive length where the line lies over the surface, in order along
  // the line; each holds absolute 3-D points in order along the line: where the stretch starts and
  // ends and where the line crosses a triangle edge, so that the surface is linear between
  // neighbours. Returns the number of polylines, or -1 (and an empty iterator) when the line does
  // not hold exactly two points.
  int Section2(const std::vector<CRdVec2d>& line, CRBSetOfPolylinesIterator& polylines) const;

 private:
  // Reads and scripts the surface for the implementation's own tools; the host's callers never do.
  friend struct TinAccess;
  struct Surface;
  std::shared_ptr<const Surface> surface_;
};

}  // namespace pavix
