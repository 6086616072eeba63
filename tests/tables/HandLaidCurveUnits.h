// Curve elements and units laid out by hand for the horizontal curve table tests, so that a case
// can hand the table any kind, curve type or element list a host might.
#pragma once
#include <cmath>

#include "Axis/AxisSettings.h"
#include "Axis/CCurveData.h"
#include "Axis/CElement.h"
#include "Axis/CRDAxis.h"
#include "Oda/OdGePoint3d.h"

namespace quillet::test {

// The plan point `distance` from `from` in `direction` (radians, counter-clockwise from +X).
inline OdGePoint3d along(const OdGePoint3d& from, double distance, double direction) {
  return OdGePoint3d(from.x + distance * std::cos(direction), from.y + distance * std::sin(direction), 0.0);
}

// A circular arc of `radius` and `length` metres from `start` to `end` (the origin unless given).
inline CElement arc(double radius, double length, const OdGePoint3d& start = OdGePoint3d(),
                    const OdGePoint3d& end = OdGePoint3d()) {
  CElement e;
  e.nType = CElement::kArc;
  e.dRadius = e.dStartRadius = e.dEndRadius = radius;
  e.dLength = length;
  e.ptStart = start;
  e.ptEnd = end;
  return e;
}

// A transition of parameter `a` from `startRadius` to `endRadius` (CElement::kInfiniteRadius at
// a straight end); its own radius is the start radius, or the end radius when it leaves a straight.
inline CElement transition(double startRadius, double endRadius, double length, double a) {
  CElement e;
  e.nType = CElement::kTransition;
  e.dStartRadius = startRadius;
  e.dEndRadius = endRadius;
  e.dRadius = std::isinf(startRadius) ? endRadius : startRadius;
  e.dLength = length;
  e.dA = a;
  return e;
}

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
