// The area that cut-step lines enclose against the ground, and the polyline helpers it rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Quillet/detail/SectionAreaFunctions.h"
#include "builders/SectionBuilder.h"

namespace {

using namespace pavix::RoadSectionUtils;
using Line = std::vector<CRdVec2d>;

const Line kFlat{{-9, 0}, {9, 0}};
const Line kRidge{{-10, 0}, {0, 1}, {10, 0}};

TEST(CalcStepLineArea, SplitsTheAreaAboveAndBelowTheGround) {
  struct Case {
    const char* name;
    CRdVec2d a, b;
    Line ground;
    double above, below;  // hand calculation
  };
  const Case cases[] = {
      {"tread below", {-2, -1}, {2, -1}, kFlat, 0, 4},  // 4 x 1
      {"tread above", {-2, 1}, {2, 1}, kFlat, 4, 0},
      {"crossing at x = 0", {-2, -1}, {2, 1}, kFlat, 1, 1},                 // two triangles 2 x 1 / 2
      {"ground vertex under the line", {-2, -1}, {2, -1}, kRidge, 0, 7.6},  // 4 + 2 x (0.8 + 1) / 2 x 2
      {"starting on the ground", {-2, 0}, {2, -2}, kFlat, 0, 4},            // triangle 4 x 2 / 2
      {"within 0.001 of the ground counts as on it", {-2, -0.0005}, {2, -2}, kFlat, 0, 4},
      // only the ground's extent (0..4) is measured
      {"line wider than the ground", {-2, -1}, {6, -1}, {{0, 0}, {4, 0}}, 0, 4},
      // The ground has two elevations at x = 2 (0 and 3); the higher one counts, so the tread at
      // y = 1 lies 2 below the ground over 3 m: 2 x 3.
      {"ground riser under the start", {2, 1}, {5, 1}, {{0, 0}, {2, 0}, {2, 3}, {5, 3}}, 0, 6},
      // The same at the end: the ground is 3 and 0 at x = 3, the higher one counts: 2 x 3.
      {"ground riser under the end", {0, 1}, {3, 1}, {{0, 3}, {3, 3}, {3, 0}, {5, 0}}, 0, 6},
      // Starting on the ground (d1 = 0) and rising above it: the triangle 4 x 2 / 2 lies above.
      {"leaving the ground upwards", {0, 0}, {4, 2}, {{0, 0}, {4, 0}}, 4, 0},
      // Coming down onto the ground (d2 = 0) from above: the triangle 4 x 2 / 2 lies above.
      {"landing on the ground from above", {0, 2}, {4, 0}, {{0, 0}, {4, 0}}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double above = 100.0, below = 200.0;  // totals are added to
    CalcStepLineArea(c.a, c.b, c.ground, &above, &below);
    EXPECT_NEAR(above, 100.0 + c.above, 1e-12);
    EXPECT_NEAR(below, 200.0 + c.below, 1e-12);
  }
}

TEST(CalcStepLineArea, ShortGroundSetsBothTotalsToZero) {
  double above = 100.0, below = 200.0;
  CalcStepLineArea({-2, -1}, {2, -1}, {{0, 0}}, &above, &below);
  EXPECT_EQ(above, 0.0);
  EXPECT_EQ(below, 0.0);
}

TEST(CalcCutStepArea, SumsTheTreadsBelowTheGround) {
  using quillet::builders::buildSection;
  struct Case {
    const char* name;
    pavix::CRBSection section;
    bool result;
    double added;
  };
  const Case cases[] = {
      {"riser skipped, tread counted", buildSection({0, {}, kFlat, {{{-2, 0}, {-2, -1}, {2, -1}}}}), true, 4},
      {"two staircases", buildSection({0, {}, kFlat, {{{-2, -1}, {2, -1}}, {{3, -0.5}, {5, -0.5}}}}), true, 5},
      {"risers only", buildSection({0, {}, kFlat, {{{-2, 0}, {-2, -1}}}}), true, 0},
      {"no cut-step line", buildSection({0, {{-4, 3}, {4, 3}}, kFlat, {}}), false, 0},
      {"no ground line", buildSection({0, {}, {}, {{{-2, -1}, {2, -1}}}}), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double total = 1.0;  // only added to
    EXPECT_EQ(CalcCutStepArea(c.section, &total), c.result);
    EXPECT_NEAR(total, 1.0 + c.added, 1e-12);
  }
}

TEST(CalcFillDigArea, WritesOnlyTheSideItMeasures) {
  struct Case {
    const char* name;
    Line ground, design;
    double fill, cut;
  };
  const Case cases[] = {
      {"ground below", {{0, 0}, {4, 0}}, {{0, 2}, {4, 2}}, 8, -9},  // 4 x 2; cut keeps its sentinel
      {"ground above", {{0, 2}, {4, 2}}, {{0, 0}, {4, 0}}, -7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double fill = -7.0, cut = -9.0;
    CalcFillDigArea(c.ground, c.design, &fill, &cut);
    EXPECT_DOUBLE_EQ(fill, c.fill);
    EXPECT_DOUBLE_EQ(cut, c.cut);
  }
}

TEST(CalcFillDigArea, NothingToMeasureIsAFillOfPositiveZero) {
  // An empty ring has area 0; the fill must not come out as -0 (printed "-0.00" on a drawing).
  double fill = -7.0, cut = -9.0;
  CalcFillDigArea({}, {{1, 1}}, &fill, &cut);
  EXPECT_EQ(fill, 0.0);
  EXPECT_FALSE(std::signbit(fill));
  EXPECT_EQ(cut, -9.0);
}

TEST(GetPolylineYAtX, ElevationAtAnX) {
  const Line peak{{0, 0}, {2, 2}, {4, 0}};
  const Line cliff{{0, 0}, {2, 0}, {2, 3}, {4, 3}};
  struct Case {
    const char* name;
    Line line;
    double x;
    bool highest;
    bool found;
    double y;
  };
  const Case cases[] = {
      {"inside a piece", peak, 1, true, true, 1},
      {"shared vertex gives one value", peak, 2, false, true, 2},
      {"cliff, highest", cliff, 2, true, true, 3},
      {"cliff, lowest", cliff, 2, false, true, 0},
      // within 0.001 beyond the end the last piece is extended: 2 x (4 - 4.0005) / 2
      {"just beyond the end", peak, 4.0005, true, true, -0.0005},
      {"outside", peak, 5, true, false, 99},
      {"one point", {{0, 0}}, 0, true, false, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double y = 99.0;
    EXPECT_EQ(GetPolylineYAtX(c.x, &y, c.line, c.highest), c.found);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

TEST(IsInPolylineXRange, RisingPiecesWidenedBy0001) {
  struct Case {
    const char* name;
    Line line;
    double x;
    bool expected;
  };
  const Case cases[] = {
      {"inside", {{0, 0}, {2, 2}}, 1, true},
      {"at the widened start", {{0, 0}, {2, 2}}, -0.001, true},
      {"before it", {{0, 0}, {2, 2}}, -0.0011, false},
      {"at the widened end", {{0, 0}, {2, 2}}, 2.001, true},
      {"a piece running right to left holds nothing", {{2, 0}, {0, 0}}, 1, false},
      {"one point", {{0, 0}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsInPolylineXRange(c.x, c.line), c.expected);
  }
}

TEST(InterpolateLineY, LinearThroughTwoPoints) {
  EXPECT_DOUBLE_EQ(InterpolateLineY(0, 0, 2, 4, 1), 2);            // midpoint
  EXPECT_DOUBLE_EQ(InterpolateLineY(0, 0, 2, 4, 3), 6);            // extended beyond the points
  EXPECT_DOUBLE_EQ(InterpolateLineY(1, 5, 1.000001, 9, 7), 5);     // |x1 - x2| < 1e-5: y1
}

TEST(CalcStepLineAreaBadInput, VerticalStepLineAddsNothing) {
  // a.x = b.x: the profile is (1,0) twice, a pair of zero width.
  double above = 0;
  double below = 0;
  pavix::RoadSectionUtils::CalcStepLineArea({1, -1}, {1, -3}, {{-2, 0}, {2, 0}}, &above, &below);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 0);
}

}  // namespace
