// The steps of the cut-step construction, for the tests and the driver.
#pragma once
#include <cstddef>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace DigStepHandler {

// The points of `run` strictly between its ends (more than 0.001 from each end's x), in run order,
// each point given once (within 0.001).
std::vector<CRdVec2d> GetInnerPoints(const std::vector<CRdVec2d>& run);

// Step points on the ground `points` (sorted by x) at whole multiples of `width` from the start of
// each interval between key indices; sorted by x. A sample whose vertical line meets the ground in
// points that are not all the same within 0.001 gives no step point.
std::vector<CRdVec2d> CalcStepPtsByWidth(const std::vector<CRdVec2d>& points, double width);

// Step points on the ground `points` (sorted by x) at levels `height` apart from the start of each
// interval between key indices; sorted by x.
std::vector<CRdVec2d> CalcStepPtsByHeight(const std::vector<CRdVec2d>& points, double height);

// The staircase through step points sorted by x: a tread and a riser between two points at
// different x and y, the corner below the ground; vertical runs collapsed by RemoveVerticalMidPts;
// then each point once: one the same within 0.001 as the last one kept is left out, except the
// last point, which takes the place of the one kept before it (or, when that is the first, follows
// it unless it is the very same point).
std::vector<CRdVec2d> BuildStepLine(const std::vector<CRdVec2d>& stepPts);

// Removes every point whose x equals that of both neighbours within 0.001, walking from the end.
void RemoveVerticalMidPts(std::vector<CRdVec2d>& line);

// Replaces the fill segments by their runs: the stretches of consecutive pieces whose slope |dy/dx|
// lies strictly between minSlope - 0.001 and maxSlope + 0.001. Vertical pieces lie outside.
void FilterStepSegments(std::vector<std::vector<CRdVec2d>>& segments, double minSlope, double maxSlope);

// Area of the closed ring of `a` followed by `b` reversed (positive when clockwise); negative
// exactly when `a`, running left to right, lies below `b`.
double CalcClosedArea(const std::vector<CRdVec2d>& a, const std::vector<CRdVec2d>& b);

}  // namespace DigStepHandler

namespace detail {

// Indices into `points` (sorted by x) where the staircase has a corner of the ground: 0, both ends
// of every level piece (y within 0.001, the first piece included), every local highest or lowest
// point, and n - 1.
// Indices may repeat. Empty for an empty list.
std::vector<std::size_t> keyIndices(const std::vector<CRdVec2d>& points);

}  // namespace detail
}  // namespace pavix
