// The curvatures of an alignment element and its plan curve, from the element's kind and radii.
#pragma once
#include <cmath>

#include "Axis/CElement.h"
#include "Oda/OdGePoint3d.h"

namespace lumo {
class GeCurve3d;
}

namespace axis::standin {

namespace detail {

// Curvature magnitude of a radius: 0 for an infinite, zero, negative or missing radius, so a
// malformed element bends nowhere rather than everywhere.
inline double curvatureOf(double radius) { return radius > 0.0 && std::isfinite(radius) ? 1.0 / radius : 0.0; }

// A clockwise turn (1) bends to the right, which is negative curvature.
inline double signedCurvature(double radius, int turn) {
  return turn == 1 ? -curvatureOf(radius) : curvatureOf(radius);
}

}  // namespace detail

// Signed curvature (1/m, positive left) at the element's start and end for the given turn (1
// clockwise, -1 counter-clockwise). Any kind other than an arc or a transition is a straight line.
// Inline: every lookup of a point lays its element out with them.
inline double startCurvature(const CElement& element, int turn) {
  if (element.nType == CElement::kArc) return detail::signedCurvature(element.dRadius, turn);
  if (element.nType == CElement::kTransition) return detail::signedCurvature(element.dStartRadius, turn);
  return 0.0;
}
inline double endCurvature(const CElement& element, int turn) {
  if (element.nType == CElement::kArc) return detail::signedCurvature(element.dRadius, turn);
  if (element.nType == CElement::kTransition) return detail::signedCurvature(element.dEndRadius, turn);
  return 0.0;
}
// A new 3-D curve of the element from `start` heading `startDir`, owned by the caller.
lumo::GeCurve3d* makeElementCurve(const CElement& element, const OdGePoint3d& start, double startDir, int turn);

}  // namespace axis::standin
