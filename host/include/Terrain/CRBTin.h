// The host's triangulated terrain surface (TIN) and its cut along a plan line.
#pragma once
#include <array>
#include <functional>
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
  // Stand-in hook: what a cut along the plan line gives instead of the surface's own answer.
  using ScriptedCut = std::function<std::vector<Polyline>(const std::vector<CRdVec2d>& line)>;

  // An empty surface: every cut gives no polyline.
  CRBTin();
  // A surface from absolute points (x, y in plan, z the elevation) and faces. A face naming a point
  // that does not exist, or whose plan area is zero, is not part of the surface.
  CRBTin(std::vector<CRdVec3Base<double>> points, std::vector<Face> faces);

  // Cuts the surface along the plan line line[0] -> line[1]. The iterator is replaced by one
  // polyline per stretch of positive length where the line lies over the surface, in order along
  // the line; each holds absolute 3-D points in order along the line: where the stretch starts and
  // ends and where the line crosses a triangle edge, so that the surface is linear between
  // neighbours. Returns the number of polylines, or -1 (and an empty iterator) when the line does
  // not hold exactly two points.
  int Section2(const std::vector<CRdVec2d>& line, CRBSetOfPolylinesIterator& polylines) const;

  // Stand-in: the faces (indices into the faces as given, ascending) that the spatial index offers
  // a cut along the line; a cut examines only these.
  std::vector<int> FacesNearLine(const std::vector<CRdVec2d>& line) const;
  // Stand-in: the number of faces that are part of the surface.
  int FaceCount() const;
  // Stand-in: the plan extent of the faces that are part of the surface (smallest and largest x
  // and y of their corners); false, leaving both as they were, when it has none.
  bool PlanExtent(CRdVec2d& min, CRdVec2d& max) const;

  // Stand-in: when set, Section2 hands the iterator what this returns for the line (and returns
  // their number) instead of cutting the surface, so a test can script any answer of the host.
  ScriptedCut scriptedCut;

 private:
  struct Surface;
  std::shared_ptr<const Surface> surface_;
};

}  // namespace pavix
