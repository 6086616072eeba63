// Grid values of the drawings: multiples and steps made from their index, and no grid where the
// values could not be told apart or would be too many to draw.
#include "writers/SvgCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using quillet::cli::gridValues;
using quillet::cli::steppedValues;

std::vector<double> oneTo(int n) {
  std::vector<double> values;
  for (int i = 1; i <= n; ++i) values.push_back(i);
  return values;
}

TEST(SvgCanvas, GridValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    bool multiples;  // gridValues (low, high, step), else steppedValues (start, end, step)
    double a, b, step;
    std::vector<double> expected;  // by hand
  };
  const Case cases[] = {
      {"multiples inside the window", true, -1.2, 1.0, 0.5, {-1.0, -0.5, 0.0, 0.5, 1.0}},
      {"ends on multiples", true, 0.0, 10.0, 2.5, {0.0, 2.5, 5.0, 7.5, 10.0}},
      {"steps from a datum", false, 0.3, 1.0, 0.3, {0.3, 0.6, 0.9}},
      {"an end within 1e-9", false, 0.0, 2.0 - 1e-10, 1.0, {0.0, 1.0, 2.0}},
      {"1000 lines are drawn", true, 1.0, 1000.0, 1.0, oneTo(1000)},
      {"1001 lines are too many", true, 0.0, 1000.0, 1.0, {}},
      // Beside 1e17 doubles lie 16 apart: 17 lines of a step of 1 that would all be the same number.
      {"multiples that cannot be told apart", true, 1e17, 1e17 + 16.0, 1.0, {}},
      {"steps that cannot advance", false, 1e17, 1e17 + 16.0, 1.0, {}},
      {"a window at 1e300 of one line", false, 1e300, 1e300, 1e-3, {1e300}},
      {"a step that is not positive", false, 0.0, 10.0, 0.0, {}},
      {"a step that is not a number", true, 0.0, 10.0, nan, {}},
      {"a window that is not a number", true, nan, 10.0, 1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double>& expected = c.expected;
    const std::vector<double> got = c.multiples ? gridValues(c.a, c.b, c.step) : steppedValues(c.a, c.b, c.step);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], expected[i], 1e-12 * std::fmax(1.0, std::fabs(expected[i])));
  }
}

}  // namespace
