// Expectations on section polylines: points and lines equal to hand-worked ones within a tolerance,
// reporting the index of the first point that differs.
#pragma once
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::test {

// The same number of points, each within `tolerance` in x and in y.
void expectPointsNear(const std::vector<CRdVec2d>& actual, const std::vector<CRdVec2d>& expected,
                      double tolerance = 1e-12);

// The same number of lines, each with the same number of points, each within `tolerance`.
void expectLinesNear(const std::vector<std::vector<CRdVec2d>>& actual,
                     const std::vector<std::vector<CRdVec2d>>& expected, double tolerance = 1e-5);

}  // namespace quillet::test
