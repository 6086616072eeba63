// Walking along a transition curve whose curvature runs linearly along its length (a clothoid).
#pragma once

namespace quillet::builders::landxml {

// A position in plan (x east, y north, metres) with a heading (radians, counter-clockwise from x).
struct PlanPose {
  double x = 0.0;
  double y = 0.0;
  double direction = 0.0;
};

// The pose `length` metres along a curve that leaves `start` and whose signed curvature (1/m,
// positive to the left) runs linearly from `startCurvature` to `endCurvature` over that length.
// Also serves for lines (both 0) and arcs (both equal). `length` must not be negative.
PlanPose walkClothoid(const PlanPose& start, double startCurvature, double endCurvature, double length);

// The intersection of the tangent lines at `a` and `b`, as distances along each tangent: `fromA`
// forward from a, `toB` forward from there to b. False when the tangents are parallel.
bool tangentIntersection(const PlanPose& a, const PlanPose& b, double& fromA, double& toB);

}  // namespace quillet::builders::landxml
