// Rules of the cut steps that the other cut-step tests leave open: a level of fixed step height
// that meets the ground more than once, and an outline whose lines do not all run left to right.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "builders/SectionBuilder.h"

namespace {

using pavix::ISectionLine;
using Line = std::vector<CRdVec2d>;

// Points of equal x may come in any order, so step points are compared ordered by x, then y.
Line orderedByXThenY(Line points) {
  std::sort(points.begin(), points.end(),
            [](const CRdVec2d& p, const CRdVec2d& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  return points;
}

void expectPointsNear(const Line& actual, const Line& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
  }
}

TEST(CalcStepPtsByHeight, LevelMeetingTheGroundSeveralTimes) {
  // Both grounds rise over a riser at x = 2 (which the horizontal projection never reports) to a
  // crest at (4, 4), the key points being 0, the crest and the end; height 1. Hand walk of the levels
  // (lastX starts at the interval's first x):
  struct Case {
    const char* name;
    Line ground;
    Line expected;
  };
  const Case cases[] = {
      // Rising interval: level 1 meets the ground once, at x = 2; level 2 not at all; level 3 at
      // x = 2 (not beyond lastX = 2) and x = 4 + 4 x (1 / 1.5) = 20/3 on the far flank, so x is
      // min(20/3, crest x 4) = 4; level 4 meets at x = 4 twice, not beyond lastX = 4: skipped. The
      // falling interval's level 3 meets at x = 2 and 20/3, and takes 20/3.
      {"nearest crossing beyond the interval end is held at the end",
       {{0, 0}, {2, 1}, {2, 3}, {4, 4}, {8, 2.5}},
       {{0, 0}, {2, 1}, {4, 3}, {4, 4}, {4, 4}, {20.0 / 3.0, 3}, {8, 2.5}, {8, 2.5}}},
      // Rising interval: level 1 meets at x = 2 and 7, takes 2; level 2 meets only the far flank,
      // at x = 6, which is taken as it is; levels 3 and 4 meet nothing beyond lastX = 6. Falling
      // interval, lastX from 4: levels 3, 2, 1, 0 at x = 5, 6, 7, 8.
      {"a single crossing is taken as it is",
       {{0, 0}, {2, 1}, {2, 3}, {4, 4}, {8, 0}},
       {{0, 0}, {2, 1}, {4, 4}, {4, 4}, {5, 3}, {6, 2}, {6, 2}, {7, 1}, {8, 0}, {8, 0}, {8, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointsNear(orderedByXThenY(pavix::DigStepHandler::CalcStepPtsByHeight(c.ground, 1.0)), c.expected);
  }
}

TEST(CalcStepPtsByWidth, SampleOnAnInnerGroundVertexGivesItsStepPoint) {
  // Width 2. The sample x = 2 falls on the vertex (2,8), which is no key point: the vertical line
  // meets the ground there in points the same within 0.001, which are one step point.
  struct Case {
    const char* name;
    Line points;
    Line expected;
  };
  const Case cases[] = {
      // straight: no key point inside; samples x = 2, 4
      {"vertex of two collinear pieces", {{0, 10}, {2, 8}, {5, 5}}, {{0, 10}, {2, 8}, {4, 6}, {5, 5}}},
      // a vertical piece 0.0005 long at x = 2 (its ends a level piece, keys 0 1 2 3): x = 2 meets
      // (2,8) and (2,7.9995); x = 4 meets (4,5.9995) on the last piece
      {"vertex of a short vertical piece", {{0, 10}, {2, 8}, {2, 7.9995}, {5, 4.9995}},
       {{0, 10}, {2, 7.9995}, {2, 8}, {2, 8}, {4, 5.9995}, {5, 4.9995}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointsNear(orderedByXThenY(pavix::DigStepHandler::CalcStepPtsByWidth(c.points, 2.0)), c.expected);
  }
}

TEST(DealStakeCutStep, OutlineLineStoredRightToLeftIsSortedByX) {
  // Outline (-6,0) (-3,2) (3,2) (6,0), its first line stored from (-3,2) to (-6,0); ground from
  // (-10,-1) to (10,-7), slope 0.3, entirely below the outline.
  pavix::CRBSection section;
  section.GetPoints() = {{-6, 0}, {-3, 2}, {3, 2}, {6, 0}};
  section.AddLineByIndex(1, 0, {ISectionLine::EarthworkOutline});
  section.AddLineByIndex(1, 2, {ISectionLine::EarthworkOutline});
  section.AddLineByIndex(2, 3, {ISectionLine::EarthworkOutline});
  quillet::builders::addPolyline(section, {{-10, -1}, {10, -7}}, ISectionLine::GroundLine);
  pavix::SCutStepInfo info;
  info.minSlope = 0.2;
  info.maxSlope = 0.5;
  info.byWidth = true;
  info.stepWidth = 4.0;
  std::vector<Line> steps{{{99, 99}}};
  ASSERT_TRUE(pavix::DigStepHandler::DealStakeCutStep(info, section, steps));
  ASSERT_EQ(steps.size(), 2u);
  // The run is the ground under the whole outline, x = -6 to 6 (y = -1 - 0.3 (x + 10)): step
  // points at x = -6, -2, 2, 6, the end (6, -5.8) given once; falling ground, riser first.
  expectPointsNear(steps[1], {{-6, -2.2},
                              {-6, -3.4},
                              {-2, -3.4},
                              {-2, -4.6},
                              {2, -4.6},
                              {2, -5.8},
                              {6, -5.8}});
}

}  // namespace
