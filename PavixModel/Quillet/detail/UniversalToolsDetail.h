// The horizontal projection onto a polyline, used by the staircase of fixed step height.
#pragma once
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace UniversalTools {

// Appends to `result` the point at point.y of every piece of `line` whose y range holds point.y
// (ends included); pieces vertical or horizontal within 1e-6 yield nothing. point.x is not used.
// Returns the size of `result` afterwards; a line of fewer than two points returns 0 and leaves
// `result` untouched.
int GetHorProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                   std::vector<CRdVec2d>& result);

}  // namespace UniversalTools
}  // namespace pavix
