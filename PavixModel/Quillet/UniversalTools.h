// Points where a vertical line meets a polyline of the section plane.
#pragma once
#include <vector>

#include "Quillet/QuilletExport.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace UniversalTools {

// Appends to `result` the point at point.x of every piece of `line` whose x range holds point.x
// (ends included), each point once: one that is the same within 1e-6 as a point already appended
// by this call (the vertex two pieces share) is not appended again. A piece vertical within 1e-6
// yields nothing; a level piece yields its point. point.y is not used. Returns the size of
// `result` afterwards (earlier contents counted); a line of fewer than two points returns 0 and
// leaves `result` untouched.
QUILLET_EXPORT int GetVerProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                                  std::vector<CRdVec2d>& result);

}  // namespace UniversalTools
}  // namespace pavix
