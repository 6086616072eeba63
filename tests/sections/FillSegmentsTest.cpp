// The fill segments of a ground line under an earthwork outline, their ring areas, and the slope
// filter that splits them into runs.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>

#include <vector>

#include <gmock/gmock.h>
#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "support/PolylineExpectations.h"

namespace {

using namespace pavix::DigStepHandler;
using Line = std::vector<CRdVec2d>;
using Lines = std::vector<Line>;

using quillet::test::expectLinesNear;

const Line kFlatGround{{0, 0}, {10, 0}};

TEST(CalcClosedArea, NegativeWhenTheFirstLineRunsBelowTheSecond) {
  struct Case {
    const char* name;
    Line a, b;
    double expected;
  };
  const Case cases[] = {
      {"piece (2,0)-(8,0) under (2,5)-(8,5)", {{2, 0}, {8, 0}}, {{2, 5}, {8, 5}}, -30.0},    // 6 x 5
      {"ground (0,0)-(10,0) under (-1,5)-(11,5)", kFlatGround, {{-1, 5}, {11, 5}}, -55.0},  // (10 + 12) / 2 x 5
      {"above: positive", {{2, 5}, {8, 5}}, {{2, 0}, {8, 0}}, 30.0},
      {"closed already", {{0, 0}, {4, 0}}, {{0, 0}, {4, 3}}, -6.0},  // triangle 4 x 3 / 2
      {"fewer than four ring points", {{0, 0}}, {{1, 1}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(CalcClosedArea(c.a, c.b), c.expected);
  }
}

TEST(GetAllFillSegments, PiecesOfGroundBelowTheOutline) {
  struct Case {
    const char* name;
    Line ground, outline;
    Lines expected;
  };
  const Case cases[] = {
      {"outline above, never met", kFlatGround, {{2, 5}, {8, 5}}, {{{2, 0}, {8, 0}}}},
      // the ground's ends lie exactly at the outline's ends, where the pieces are cut: they stay
      {"outline over exactly the ground's extent", kFlatGround, {{0, 5}, {10, 5}}, {kFlatGround}},
      {"the same with an inner ground point",
       {{0, 0}, {5, 0}, {10, 0}},
       {{0, 5}, {10, 5}},
       {{{0, 0}, {5, 0}, {10, 0}}}},
      // y = 5 - 5 (x - 2) / 8 starts on the outline at the crossing x = 2: the piece keeps it
      {"ground starting at a crossing", {{2, 5}, {10, 0}}, {{0, 5}, {10, 5}}, {{{2, 5}, {10, 0}}}},
      {"outline wider than the ground", kFlatGround, {{-1, 5}, {11, 5}}, {kFlatGround}},
      {"ground above the outline", {{0, 6}, {10, 6}}, {{2, 5}, {8, 5}}, {}},
      // y = x meets y = 5 at x = 5: below on [2, 5], above on [5, 8]
      {"crossing once", {{0, 0}, {10, 10}}, {{2, 5}, {8, 5}}, {{{2, 2}, {5, 5}}}},
      // a hump above y = 2 between x = 3 and x = 7 (y = 5 - |x - 5| * 1.5): fill on both sides
      {"crossing twice", {{0, -2.5}, {5, 5}, {10, -2.5}}, {{1, 2}, {9, 2}}, {{{1, -1}, {3, 2}}, {{7, 2}, {9, -1}}}},
      {"empty ground", {}, {{2, 5}, {8, 5}}, {}},
      {"empty outline", kFlatGround, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments{{{99, 99}}};  // sentinel: the output is cleared first
    GetAllFillSegments(c.ground, c.outline, segments);
    expectLinesNear(segments, c.expected);
  }
}

TEST(GetAllFillSegments, CoordinateBeyondFloatRangeThrows) {
  Lines segments;
  EXPECT_THROW(GetAllFillSegments({{0, 0}, {1e39, 0}}, {{2, 5}, {8, 5}}, segments), boost::numeric::positive_overflow);
  EXPECT_THROW(GetAllFillSegments(kFlatGround, {{2, -1e39}, {8, 5}}, segments), boost::numeric::negative_overflow);
}

TEST(FilterStepSegments, RunsOfPiecesWithinTheSlopeBand) {
  struct Case {
    const char* name;
    Lines segments;
    double minSlope, maxSlope;
    Lines expected;
  };
  const Case cases[] = {
      {"all inside: one run", {{{0, 0}, {2, 1}, {4, 1.8}}}, 0.3, 0.6, {{{0, 0}, {2, 1}, {4, 1.8}}}},  // 0.5, 0.4
      {"flat middle piece: two runs", {{{0, 0}, {2, 1}, {4, 1.2}, {6, 2.2}}}, 0.3, 0.6,
       {{{0, 0}, {2, 1}}, {{4, 1.2}, {6, 2.2}}}},  // 0.5, 0.1, 0.5
      {"slope equal to the band's ends is inside", {{{0, 0}, {1, 0.2}, {2, 1.2}}}, 0.2, 1.0,
       {{{0, 0}, {1, 0.2}, {2, 1.2}}}},
      {"falling slope counts by size", {{{0, 2}, {2, 1}}}, 0.3, 0.6, {{{0, 2}, {2, 1}}}},
      {"vertical piece is outside", {{{0, 0}, {2, 1}, {2, 3}, {4, 4}}}, 0.3, 0.6,
       {{{0, 0}, {2, 1}}, {{2, 3}, {4, 4}}}},
      {"steeper than the band", {{{0, 0}, {1, 2}}}, 0.3, 0.6, {}},
      {"repeated point within 0.001 once", {{{0, 0}, {2, 1}, {2.0005, 1.00025}, {4, 2}}}, 0.3, 0.6,
       {{{0, 0}, {2, 1}, {4, 2}}}},
      {"one-point segment skipped", {{{1, 1}}, {{0, 0}, {2, 1}}}, 0.3, 0.6, {{{0, 0}, {2, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments = c.segments;
    FilterStepSegments(segments, c.minSlope, c.maxSlope);
    expectLinesNear(segments, c.expected);
  }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const CRdVec2d kSentinel(99, 99);

TEST(GetAllFillSegmentsBadInput, OddLinesGiveTheSegmentsOfTheRule) {
  struct Case {
    const char* name;
    Line ground;
    Line outline;
    Lines expected;
  };
  const Case cases[] = {
      // Ring (5,0) (10,5) (0,5) (5,0): 1/2 [15 * -5 + 10 * 0 + 5 * 5] = -25 < 0, a fill segment.
      {"one-point ground under the outline", {{5, 0}}, {{0, 5}, {10, 5}}, {{{5, 0}}}},
      // Clipping at 5 on both sides keeps nothing; the ring of (5,5) alone has area 0.
      {"one-point outline", {{0, 0}, {10, 0}}, {{5, 5}}, {}},
      {"repeated ground points", {{0, 0}, {0, 0}, {10, 0}, {10, 0}}, {{2, 5}, {8, 5}}, {{{2, 0}, {8, 0}}}},
      // Split at 2, 5 (the crossing on the vertical piece) and 8. (2,0)-(5,0) under (2,5): ring area
      // 1/2 [7 * 0 + 7 * -5 + 4 * 5] = -7.5. From 5 the clip cuts on the first piece that reaches
      // x = 5, (0,0)-(5,0), so that piece is (5,0)-(8,6) against (8,5): area 1.5 > 0, not fill.
      {"vertical ground piece under the outline",
       {{0, 0}, {5, 0}, {5, 10}, {10, 10}},
       {{2, 5}, {8, 5}},
       {{{2, 0}, {5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments{{kSentinel}};
    pavix::DigStepHandler::GetAllFillSegments(c.ground, c.outline, segments);
    EXPECT_EQ(segments, c.expected);
  }
}

TEST(GetAllFillSegmentsBadInput, NanCoordinatesThrowNothingAndClearTheOutput) {
  struct Case {
    const char* name;
    Line ground;
    Line outline;
  };
  const Case cases[] = {
      {"NaN ground point", {{0, 0}, {kNan, kNan}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN ground elevation", {{0, 0}, {5, kNan}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN first ground x", {{kNan, 0}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN outline point", {{0, 0}, {10, 0}}, {{2, 5}, {kNan, 5}, {8, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRdVec2d stale(-1e30, -1e30);
    Lines segments{{stale}};
    EXPECT_NO_THROW(pavix::DigStepHandler::GetAllFillSegments(c.ground, c.outline, segments));
    for (const Line& segment : segments) EXPECT_THAT(segment, ::testing::Not(::testing::Contains(stale)));
  }
}

TEST(FilterStepSegmentsBadInput, PiecesWithoutAFiniteSlopeEndTheRun) {
  struct Case {
    const char* name;
    Lines segments;
    double minSlope;
    double maxSlope;
    Lines expected;
  };
  const Case cases[] = {
      // The repeated point makes a piece of 0/0: not a number, outside the band.
      {"repeated point splits the run",
       {{{0, 0}, {1, 0.3}, {1, 0.3}, {2, 0.6}}},
       0.2,
       0.4,
       {{{0, 0}, {1, 0.3}}, {{1, 0.3}, {2, 0.6}}}},
      {"NaN point: both its pieces outside", {{{0, 0}, {1, kNan}, {2, 0.6}}}, 0.2, 0.4, {}},
      {"infinite elevation: infinite slope", {{{0, 0}, {1, kInf}}}, 0.2, 0.4, {}},
      {"inverted band holds no slope", {{{0, 0}, {1, 0.3}}}, 0.4, 0.2, {}},
      {"empty segments", {{}, {}}, 0.2, 0.4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments = c.segments;
    pavix::DigStepHandler::FilterStepSegments(segments, c.minSlope, c.maxSlope);
    EXPECT_EQ(segments, c.expected);
  }
}

}  // namespace
