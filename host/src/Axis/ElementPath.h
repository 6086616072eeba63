// The path of one alignment element as a curvature-linear curve, shared by the alignment's lookups.
#pragma once
#include "Axis/CElement.h"
#include "Axis/ElementCurves.h"
#include "LumoFoundation/GeClothoidCurve3d.h"
#include "LumoFoundation/GePoint3d.h"
#include "Oda/OdGePoint3d.h"

namespace axis::detail {

inline lumo::GePoint3d toLumo(const OdGePoint3d& p) { return {p.x, p.y, p.z}; }
inline OdGePoint3d toOda(const lumo::GePoint3d& p) { return {p.x, p.y, p.z}; }

// Lines, arcs and transitions alike: the curvature runs linearly from the element's start to
// its end value, so one evaluator (exact about the start point) serves every kind and the
// lookups agree with each other to rounding.
inline lumo::GeClothoidCurve3d elementPath(const CElement& element, const OdGePoint3d& start, double startDir,
                                           int turn) {
  const double curvatureAtStart = axis::standin::startCurvature(element, turn);
  const double curvatureAtEnd = axis::standin::endCurvature(element, turn);
  return {toLumo(start), startDir, curvatureAtStart, curvatureAtEnd, element.dLength};
}

}  // namespace axis::detail
