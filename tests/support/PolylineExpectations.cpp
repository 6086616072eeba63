// Expectations on section polylines: points and lines equal to hand-worked ones within a tolerance.
#include "support/PolylineExpectations.h"

#include <gtest/gtest.h>

namespace quillet::test {

void expectPointsNear(const std::vector<CRdVec2d>& actual, const std::vector<CRdVec2d>& expected, double tolerance) {
  // A differing count ends the function here, because the loop below indexes both vectors up to
  // the size of `actual`.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
  }
}

void expectLinesNear(const std::vector<std::vector<CRdVec2d>>& actual,
                     const std::vector<std::vector<CRdVec2d>>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    // A count mismatch inside returns only from that call, so the remaining lines are still
    // compared, each failure tagged with its line index by the trace.
    expectPointsNear(actual[k], expected[k], tolerance);
  }
}

}  // namespace quillet::test
