// Walking along a transition curve whose curvature runs linearly along its length (a clothoid).
//
// The walk is the stand-in geometry library's own clothoid, so that an alignment read from a file
// and the curves the host evaluates on it share one integration rule.
#include "builders/LandXmlClothoid.h"

#include <cmath>

#include "LumoFoundation/GeClothoidCurve3d.h"

namespace quillet::builders::landxml {

PlanPose walkClothoid(const PlanPose& start, double startCurvature, double endCurvature, double length) {
  if (!(length > 0.0)) return start;
  const lumo::GeClothoidCurve3d curve(lumo::GePoint3d{start.x, start.y, 0.0}, start.direction, startCurvature,
                                      endCurvature, length);
  const lumo::GePoint3d end = curve.endPoint();
  return PlanPose{end.x, end.y, curve.endDirection()};
}

bool tangentIntersection(const PlanPose& a, const PlanPose& b, double& fromA, double& toB) {
  const double ax = std::cos(a.direction);
  const double ay = std::sin(a.direction);
  const double bx = std::cos(b.direction);
  const double by = std::sin(b.direction);
  const double cross = ax * by - ay * bx;
  if (std::fabs(cross) < 1e-12) return false;
  // a + fromA * ta = b - toB * tb, solved by Cramer's rule.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  fromA = (dx * by - dy * bx) / cross;
  toB = (ax * dy - ay * dx) / cross;
  return true;
}

}  // namespace quillet::builders::landxml
