// The curvatures of an alignment element and its plan curve.
#include "Axis/ElementCurves.h"

#include <cmath>

#include "ElementPath.h"
#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeLineSeg3d.h"

namespace axis::standin {

// The curve kind follows the curvatures: a transition between equal radii is an arc.
lumo::GeCurve3d* makeElementCurve(const CElement& element, const OdGePoint3d& start, double startDir, int turn) {
  const double k = startCurvature(element, turn);
  if (k != endCurvature(element, turn))
    return new lumo::GeClothoidCurve3d(axis::detail::elementPath(element, start, startDir, turn));
  if (k == 0.0) {
    return new lumo::GeLineSeg3d(axis::detail::toLumo(start),
                                 axis::detail::elementPath(element, start, startDir, turn).endPoint());
  }
  // The centre lies a radius away on the inner side; the start is seen from it at startDir -+ 90 degrees.
  constexpr double kHalfPi = 1.5707963267948966;
  const double radius = 1.0 / std::fabs(k);
  const double side = k > 0.0 ? 1.0 : -1.0;
  const lumo::GePoint3d center{start.x - side * radius * std::sin(startDir),
                               start.y + side * radius * std::cos(startDir), start.z};
  return new lumo::GeCircArc3d(center, radius, startDir - side * kHalfPi, k * element.dLength);
}

}  // namespace axis::standin
