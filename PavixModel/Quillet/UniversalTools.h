// Points where a vertical line meets a polyline of the section plane.
#pragma once
#include <vector>

#include "Quillet/QuilletExport.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace UniversalTools {

// Appends to `result` the point at point.x of every piece of `line` whose x range holds point.x
// (ends included); pieces vertical or horizontal within 1e-6 yield nothing. point.y is not used.
// Returns the size of `result` afterwards (earlier contents counted); a line of fewer than two
// points returns 0 and leaves `result` untouched.
QUILLET_EXPORT int GetVerProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                                  std::vector<CRdVec2d>& result);

}  // namespace UniversalTools
}  // namespace pavix
