// The curvatures of an alignment element and its plan curve, from the element's kind and radii.
#pragma once
#include "Axis/CElement.h"
#include "Oda/OdGePoint3d.h"

namespace lumo {
class GeCurve3d;
}

namespace axis::standin {

// Signed curvature (1/m, positive left) at the element's start and end for the given turn (1
// clockwise, -1 counter-clockwise). Any kind other than an arc or a transition is a straight line.
double startCurvature(const CElement& element, int turn);
double endCurvature(const CElement& element, int turn);
// A new 3-D curve of the element from `start` heading `startDir`, owned by the caller.
lumo::GeCurve3d* makeElementCurve(const CElement& element, const OdGePoint3d& start, double startDir, int turn);

}  // namespace axis::standin
