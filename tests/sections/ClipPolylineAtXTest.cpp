// Clipping a section polyline at an x, keeping the left or the right part.
#include <gtest/gtest.h>

#include <vector>

#include "Quillet/detail/SectionAreaFunctions.h"

namespace {

using pavix::RoadSectionUtils::ClipPolylineAtX;
using Line = std::vector<CRdVec2d>;

// Zigzag (0,0) (2,2) (4,0) (6,4); interpolated points are hand-computed on the piece that holds x.
const Line kZigzag{{0, 0}, {2, 2}, {4, 0}, {6, 4}};

struct ClipCase {
  const char* name;
  Line line;
  double x;
  bool keepLeft;
  Line expected;
};

const ClipCase kCases[] = {
    {"left of an inner x", kZigzag, 3, true, {{0, 0}, {2, 2}, {3, 1}}},  // (3, 2 + 1/2 * -2)
    {"right of an inner x", kZigzag, 3, false, {{3, 1}, {4, 0}, {6, 4}}},
    {"left at an inner vertex gives it once", kZigzag, 2, true, {{0, 0}, {2, 2}}},
    {"right at an inner vertex gives it once", kZigzag, 2, false, {{2, 2}, {4, 0}, {6, 4}}},
    {"right at the first x drops the first point", kZigzag, 0, false, {{2, 2}, {4, 0}, {6, 4}}},
    {"left at the last x drops the last point", kZigzag, 6, true, {{0, 0}, {2, 2}, {4, 0}}},
    {"right of an x before the line keeps all", kZigzag, -1, false, kZigzag},
    {"left of an x before the line keeps none", kZigzag, -1, true, {}},
    {"right of an x beyond the line keeps none", kZigzag, 7, false, {}},
    {"left of an x beyond the line keeps all", kZigzag, 7, true, kZigzag},
    {"empty line", {}, 3, true, {}},
    {"steep piece", {{0, 0}, {1, 10}, {5, 10}}, 0.5, true, {{0, 0}, {0.5, 5}}},
};

TEST(ClipPolylineAtX, AppendsToADistinctOutput) {
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CRdVec2d sentinel(99, 99);
    Line out{sentinel};
    ClipPolylineAtX(c.line, c.x, c.keepLeft, out);
    Line expected{sentinel};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected);
  }
}

TEST(ClipPolylineAtX, ReplacesTheInputWhenItIsTheOutput) {
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Line line = c.line;
    ClipPolylineAtX(line, c.x, c.keepLeft, line);
    EXPECT_EQ(line, c.expected);
  }
}

TEST(ClipPolylineAtX, BothPartsTogetherGiveTheLineWithTheCutPointTwice) {
  // For an inner x that is not a vertex, left + right is the line with the cut point inserted twice.
  for (double x : {0.5, 3.0, 5.5}) {
    SCOPED_TRACE(x);
    Line left, right;
    ClipPolylineAtX(kZigzag, x, true, left);
    ClipPolylineAtX(kZigzag, x, false, right);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(left.back(), right.front());
    EXPECT_EQ(left.size() + right.size(), kZigzag.size() + 2);
  }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const CRdVec2d kSentinel(99, 99);

TEST(ClipPolylineAtXBadInput, OddLinesFollowTheClippingRule) {
  struct Case {
    const char* name;
    Line line;
    double x;
    bool keepLeft;
    Line expected;
  };
  // Each expected line is the rule worked by hand: points strictly on the kept side, and the cut
  // point only when first x < x < last x, on the first piece with x_k < x <= x_k+1.
  const Case cases[] = {
      {"one point, x right of it, keep left", {{1, 1}}, 2, true, {{1, 1}}},
      {"one point, x on it, keep right", {{1, 1}}, 1, false, {}},
      {"repeated first point", {{0, 0}, {0, 0}, {2, 2}}, 1, true, {{0, 0}, {0, 0}, {1, 1}}},  // 0 + 1/2 * 2
      // The first piece that reaches x = 2 is (0,0)-(2,0), not the vertical (2,0)-(2,5).
      {"vertical piece at x, keep left", {{0, 0}, {2, 0}, {2, 5}, {4, 5}}, 2, true, {{0, 0}, {2, 0}}},
      {"vertical piece at x, keep right", {{0, 0}, {2, 0}, {2, 5}, {4, 5}}, 2, false, {{2, 0}, {4, 5}}},
      // Unsorted: the cut lies on (1,0)-(6,2), the first piece with x_k < 5 <= x_k+1: 0 + 4/5 * 2.
      {"unsorted, x inside the ends", {{0, 0}, {4, 4}, {1, 0}, {6, 2}}, 5, true, {{0, 0}, {4, 4}, {1, 0}, {5, 1.6}}},
      {"unsorted, x beyond the last point", {{0, 0}, {4, 4}, {2, 2}}, 3, true, {{0, 0}, {2, 2}}},
      {"x not a number, keep left", {{0, 0}, {2, 2}}, kNan, true, {}},
      {"x not a number, keep right", {{0, 0}, {2, 2}}, kNan, false, {}},
      {"x at infinity, keep left", {{0, 0}, {2, 2}}, kInf, true, {{0, 0}, {2, 2}}},
      {"x at infinity, keep right", {{0, 0}, {2, 2}}, kInf, false, {}},
      // No piece holds x = 2 (comparisons with NaN fail): no cut point, and nothing read past the line.
      {"NaN vertex between the ends, keep left", {{0, 0}, {kNan, kNan}, {4, 4}}, 2, true, {{0, 0}}},
      {"NaN vertex between the ends, keep right", {{0, 0}, {kNan, kNan}, {4, 4}}, 2, false, {{4, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line out{kSentinel};
    pavix::RoadSectionUtils::ClipPolylineAtX(c.line, c.x, c.keepLeft, out);
    Line expected{kSentinel};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
