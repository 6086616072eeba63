// The ordering of section polylines by x.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/SectionAreaFunctions.h"

namespace {

TEST(SortByX, AscendingWithXThatAreNotNumbersLast) {
  // Enough points for the sort to partition rather than insert; a plain a < b would give no
  // ordering at all once a NaN is among them.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<CRdVec2d> line;
  line.reserve(40);
  for (int i = 0; i < 40; ++i) line.emplace_back(i % 7 == 3 ? nan : (i * 37) % 41, i);
  pavix::detail::sortByX(line);
  std::size_t numbers = 0;
  while (numbers < line.size() && !std::isnan(line[numbers].x)) ++numbers;
  EXPECT_EQ(numbers, 34u);  // 40 points, of which i = 3, 10, 17, 24, 31, 38 have no number
  for (std::size_t i = 1; i < numbers; ++i) EXPECT_LE(line[i - 1].x, line[i].x) << i;
  for (std::size_t i = numbers; i < line.size(); ++i) EXPECT_TRUE(std::isnan(line[i].x)) << i;
}

using Line = std::vector<CRdVec2d>;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PolylineLookupBadInput, NoValueFromNanOrDegenerateLines) {
  struct Case {
    const char* name;
    double x;
    Line line;
  };
  const Case cases[] = {
      {"x not a number", kNan, {{0, 0}, {2, 2}}},
      {"one point", 1, {{1, 1}}},
      {"only a repeated point", 1, {{1, 1}, {1, 1}}},  // in range, but every piece is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double y = 77;
    EXPECT_FALSE(pavix::RoadSectionUtils::GetPolylineYAtX(c.x, &y, c.line, true));
    EXPECT_EQ(y, 77);
  }
  EXPECT_FALSE(pavix::RoadSectionUtils::IsInPolylineXRange(kNan, {{0, 0}, {2, 2}}));
  EXPECT_EQ(pavix::RoadSectionUtils::InterpolateLineY(1, 2, 1, 5, 1), 2);  // |x1 - x2| < 1e-5 gives y1
}

}  // namespace
