// Curve elements and units laid out by hand for the horizontal curve table tests, so that a case
// can hand the table any kind, curve type or element list a host might.
#pragma once
#include <cmath>

#include "Axis/AxisSettings.h"
#include "Axis/CCurveData.h"
#include "Axis/CElement.h"
#include "Axis/CRDAxis.h"
#include "Oda/OdGePoint3d.h"
#include "builders/CurveElements.h"

namespace quillet::test {

// The plan point `distance` from `from` in `direction` (radians, counter-clockwise from +X).
inline OdGePoint3d along(const OdGePoint3d& from, double distance, double direction) {
  return OdGePoint3d(from.x + distance * std::cos(direction), from.y + distance * std::sin(direction), 0.0);
}

// A circular arc of `radius` and `length` metres from `start` to `end` (the origin unless given).
inline CElement arc(double radius, double length, const OdGePoint3d& start = OdGePoint3d(),
                    const OdGePoint3d& end = OdGePoint3d()) {
  CElement e = builders::arcCElement(radius, length);
  e.ptStart = start;
  e.ptEnd = end;
  return e;
}

// Transitions with a parameter given by the case, which may differ from what their radii and
// length give, as a host's may.
using builders::transitionCElement;

// A plain unit: one straight of `length` metres from `from` heading +X, its JDs at `from`.
inline CCurveData straightUnit(const OdGePoint3d& from, double length) {
  CElement line;
  line.dLength = length;
  line.ptStart = from;
  line.ptEnd = along(from, length, 0.0);
  CCurveData unit;
  unit.ptJD = unit.ptJ1 = unit.ptJ2 = from;
  unit.arrElements.append(line);
  return unit;
}

// An alignment of a 100 m straight from the origin heading +X, then `unit`.
inline CRDAxis straightThen(const CCurveData& unit) {
  CRDAxis axis;
  axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(), 100.0));
  axis::standin::curveUnits(axis).append(unit);
  return axis;
}

}  // namespace quillet::test
