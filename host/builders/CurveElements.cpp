// Makers of the host's horizontal elements.
#include "builders/CurveElements.h"

#include <cmath>

namespace quillet::builders {

// Fills in horizontal elements from lengths and radii, leaving their placement to the caller. A
// transition made without an explicit parameter gets the one its radii and length imply.
CElement lineCElement(double length) {
  CElement e;
  e.nType = CElement::kLine;
  e.dLength = length;
  return e;
}

CElement arcCElement(double radius, double length) {
  CElement e;
  e.nType = CElement::kArc;
  e.dRadius = radius;
  e.dStartRadius = radius;
  e.dEndRadius = radius;
  e.dLength = length;
  return e;
}

// An infinite radius counts as zero curvature. For 100 m from a straight to radius 400 this gives
// sqrt(100 / 0.0025) = 200. The end radii must differ, or the divisor is 0.
double clothoidParameter(double startRadius, double endRadius, double length) {
  const double curvatureChange = std::fabs((std::isfinite(endRadius) ? 1.0 / endRadius : 0.0) -
                                           (std::isfinite(startRadius) ? 1.0 / startRadius : 0.0));
  return std::sqrt(length / curvatureChange);
}

CElement transitionCElement(double startRadius, double endRadius, double length, double a) {
  CElement e;
  e.nType = CElement::kTransition;
  e.dRadius = std::fmin(startRadius, endRadius);
  e.dStartRadius = startRadius;
  e.dEndRadius = endRadius;
  e.dLength = length;
  e.dA = a;
  return e;
}

CElement transitionCElement(double startRadius, double endRadius, double length) {
  return transitionCElement(startRadius, endRadius, length, clothoidParameter(startRadius, endRadius, length));
}

}  // namespace quillet::builders
