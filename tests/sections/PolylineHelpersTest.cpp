// The ordering of section polylines by x.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Quillet/detail/PolylineHelpers.h"

namespace {

TEST(SortByX, AscendingWithXThatAreNotNumbersLast) {
  // Enough points for the sort to partition rather than insert; a plain a < b would give no
  // ordering at all once a NaN is among them.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<CRdVec2d> line;
  for (int i = 0; i < 40; ++i) line.emplace_back(i % 7 == 3 ? nan : (i * 37) % 41, i);
  pavix::detail::sortByX(line);
  std::size_t numbers = 0;
  while (numbers < line.size() && !std::isnan(line[numbers].x)) ++numbers;
  EXPECT_EQ(numbers, 34u);  // 40 points, of which i = 3, 10, 17, 24, 31, 38 have no number
  for (std::size_t i = 1; i < numbers; ++i) EXPECT_LE(line[i - 1].x, line[i].x) << i;
  for (std::size_t i = numbers; i < line.size(); ++i) EXPECT_TRUE(std::isnan(line[i].x)) << i;
}

}  // namespace
