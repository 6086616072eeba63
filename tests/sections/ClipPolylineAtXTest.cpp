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

}  // namespace
