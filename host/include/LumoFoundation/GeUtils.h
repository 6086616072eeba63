// The geometry library's curve utilities: offset curves in the XY plane.
#pragma once
#include "LumoFoundation/Array.h"
#include "LumoFoundation/GeCurve3d.h"
#include "LumoFoundation/GeVector3d.h"
#include "LumoFoundation/SharedPtr.h"

namespace lumo::GeUtils {

// Results of OffsetCurve: 0 is success.
enum OffsetStatus : int {
  kOffsetOk = 0,
  // No curve, or a normal without a z component.
  kOffsetInvalidInput = 1,
  // The offset would pass a centre of curvature (an arc's radius would drop to zero or below).
  kOffsetCollapsed = 2,
  // The curve has no piece longer than 1e-12 m.
  kOffsetEmpty = 3,
};

// Appends to `result` one new curve at the signed plan distance `distance` from `curve`. Seen
// from the side of `normal` (only the sign of its z component counts), a positive distance lies
// to the RIGHT of the curve's direction and a negative one to the left: with kZAxis, +d is
// right, -d is left. Lines and arcs are offset exactly (an arc keeps its centre, its radius
// grows or shrinks by |d|); other curves (transitions) by pairs of circular arcs within 1 mm of
// the true offset that keep its points and tangents at their ends, so they join without corners.
// A composite is offset piece by piece into a composite; where two offset pieces do not meet (at
// a corner of the curve) a straight segment joins them. z is kept point by point.
// Returns kOffsetOk, or a failure status with `result` untouched.
int OffsetCurve(const GeCurve3d* curve, double distance, const GeVector3d& normal,
                Array<SharedPtr<GeCurve3d>>& result);

}  // namespace lumo::GeUtils
