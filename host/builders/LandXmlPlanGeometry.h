// The plan geometry of a LandXML alignment, derived from the coordinates of its elements.
#pragma once
#include "builders/LandXmlClothoid.h"
#include "builders/LandXmlModel.h"

#include <vector>

namespace quillet::builders::landxml {

// Joints farther apart than this, radii of an arc that differ by more, a radius attribute that
// differs by more from the coordinates, and a transition that ends farther from its End are
// errors. Metres; coordinates written to the millimetre stay well inside it.
constexpr double kPositionTolerance = 0.005;

enum class PlanKind { Line, Arc, Transition };

// One element as the coordinates define it. Directions are radians counter-clockwise from the x
// (east) axis; curvatures are signed, 1/m, positive when the element bends to the left (counter-
// clockwise), 0 on a straight.
struct PlanElement {
  PlanKind kind = PlanKind::Line;
  std::size_t source = 0;  // its index in Alignment::elements
  int line = 0;            // its line in the file
  PlanPose start;
  PlanPose end;
  double length = 0.0;
  double startCurvature = 0.0;
  double endCurvature = 0.0;
  // Transition only: the distances from its start and from its end to the intersection of its end
  // tangents, computed from the clothoid (the file's tanLong is the one at the flatter end).
  double startTangent = 0.0;
  double endTangent = 0.0;
  // The change of direction from the previous element's end to this element's start (radians,
  // positive to the left); 0 for the first element.
  double turnFromPrevious = 0.0;
};

// The elements of `alignment` in order, each derived only from its coordinates: the length of a
// line from its ends, the radius of an arc from its centre and the sense from `rot` (or, where
// `rot` is missing, the sense that continues the previous element), and a transition's length
// from its chord with the radii the file gives at its ends (a missing radius taken from the
// neighbouring element). The `dir`, `length`, `staStart` and tangent attributes are not used.
// Lines shorter than a micrometre are dropped. Throws BuildError naming `fileName`, the element's
// line and kind for: a missing Start, End, Center (arc) or PI (transition); Start and End of an
// arc at radii that differ by more than kPositionTolerance, or a radius attribute that does; a
// spiral type other than clothoid; a transition without turn, with two straight ends, with equal
// radii at both ends, whose rot contradicts its coordinates, or that does not reach its End
// within kPositionTolerance; an element that starts farther than kPositionTolerance from where the
// previous one ended.
std::vector<PlanElement> derivePlanElements(const Alignment& alignment, const QString& fileName);

}  // namespace quillet::builders::landxml
