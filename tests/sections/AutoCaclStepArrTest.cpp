// The staircase of one ground run: key points, step points by width and by height, the
// staircase with its corners, and the diagnostics of failed projections.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <algorithm>
#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "support/PolylineExpectations.h"

namespace {

using namespace pavix::DigStepHandler;
using Line = std::vector<CRdVec2d>;

using quillet::test::expectPointsNear;

// Collects what the library writes to Qt's debug stream while a test runs.
class DebugCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    messages().clear();
    previous_ = qInstallMessageHandler(&DebugCapture::record);
  }
  void TearDown() override { qInstallMessageHandler(previous_); }

  static std::vector<std::string>& messages() {
    static std::vector<std::string> captured;
    return captured;
  }
  static int countContaining(const std::string& text) {
    int n = 0;
    for (const std::string& m : messages()) n += m.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages().push_back(message.toStdString());
  }
  QtMessageHandler previous_ = nullptr;
};

// The examples: a falling run (0,10)-(5,5) in width mode with width 2, a rising run (0,0)-(6,3)
// in height mode with height 1.
const Line kFalling{{0, 10}, {5, 5}};
const Line kRising{{0, 0}, {6, 3}};

TEST(CalcStepPtsByWidth, StepPointsAtWholeWidthsFromTheIntervalStart) {
  // x = 2 and 4 on the line y = 10 - x, then the end
  expectPointsNear(CalcStepPtsByWidth(kFalling, 2.0), {{0, 10}, {2, 8}, {4, 6}, {5, 5}});
}

TEST(CalcStepPtsByHeight, LevelsAndTheIntervalEndTwice) {
  // levels 1, 2, 3 at x = 2, 4, 6 on y = x / 2; (6,3) again as the interval end and as the last point
  expectPointsNear(CalcStepPtsByHeight(kRising, 1.0), {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {6, 3}, {6, 3}});
}

TEST(AutoCaclStepArr, WidthModeExample) {
  Line stairs{{99, 99}};
  EXPECT_TRUE(AutoCaclStepArr(stairs, kFalling, true, 2.0, 1.0));
  expectPointsNear(stairs, {{0, 10}, {0, 8}, {2, 8}, {2, 6}, {4, 6}, {4, 5}, {5, 5}});
}

TEST(AutoCaclStepArr, HeightModeExample) {
  Line stairs{{99, 99}};
  EXPECT_TRUE(AutoCaclStepArr(stairs, kRising, false, 2.0, 1.0));
  expectPointsNear(stairs, {{0, 0}, {2, 0}, {2, 1}, {4, 1}, {4, 2}, {6, 2}, {6, 3}});
}

TEST(AutoCaclStepArr, StepSizeThatLaysNoBenchGivesNoStaircase) {
  // One riser of the run's full height and one tread of its full width would be no bench: a size
  // of 0, a negative, an infinite one or one that is not a number gives an empty staircase. A
  // size so small that the count of steps overflows an int adds no intermediate step point: the
  // falling run becomes one riser and one tread, the rising run one tread and one riser.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double spacing;
    Line byWidth, byHeight;
  };
  const Case cases[] = {
      {"zero", 0.0, {}, {}},
      {"negative", -2.0, {}, {}},
      {"not a number", nan, {}, {}},
      {"infinite", inf, {}, {}},
      {"so small the count overflows an int", 1e-300, {{0, 10}, {0, 5}, {5, 5}}, {{0, 0}, {6, 0}, {6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line byWidth{{99, 99}};
    EXPECT_TRUE(AutoCaclStepArr(byWidth, kFalling, true, c.spacing, 1.0));
    expectPointsNear(byWidth, c.byWidth);
    Line byHeight{{99, 99}};
    EXPECT_TRUE(AutoCaclStepArr(byHeight, kRising, false, 2.0, c.spacing));
    expectPointsNear(byHeight, c.byHeight);
  }
}

TEST(AutoCaclStepArr, EachStaircasePointOnce) {
  // Step points laid twice (an interval's end in height mode, a last sample on the run's end in
  // width mode) would be cut-step lines of no length.
  struct Case {
    const char* name;
    Line run;
    bool byWidth;
    Line expected;
  };
  const Case cases[] = {
      // levels 2, 1, 0 at x = 2, 4, 6; (6,0) comes three times
      {"height mode on falling ground",
       {{0, 3}, {6, 0}},
       false,
       {{0, 3}, {0, 2}, {2, 2}, {2, 1}, {4, 1}, {4, 0}, {6, 0}}},
      // samples x = 2 and 4, the last one on the end (4,6)
      {"width mode, a whole multiple of the width", {{0, 10}, {4, 6}}, true, {{0, 10}, {0, 8}, {2, 8}, {2, 6}, {4, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line stairs;
    AutoCaclStepArr(stairs, c.run, c.byWidth, 2.0, 1.0);
    expectPointsNear(stairs, c.expected);
  }
}

TEST(AutoCaclStepArr, ALevelPieceAtEitherEndIsNotUndercut) {
  // Height 1. The level piece is kept as a tread at the ground, wherever it lies: a run starting
  // with it does not drop a riser at its start and undercut it with the next tread.
  struct Case {
    const char* name;
    Line run;
    Line expected;  // hand-built: key points (0, 1, 2), levels on the sloped piece, corners below
  };
  const Case cases[] = {
      // level 1 at x = 3, level 2 at the end
      {"level, then rising", {{0, 0}, {2, 0}, {4, 2}}, {{0, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 2}}},
      // level 1 at x = 3, level 0 at the end
      {"level, then falling", {{0, 2}, {2, 2}, {4, 0}}, {{0, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 0}, {4, 0}}},
      // the mirror image of the one before: level 1 at x = 1, level 2 at x = 2 starting the level piece
      {"rising, then level", {{0, 0}, {2, 2}, {4, 2}}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line stairs;
    AutoCaclStepArr(stairs, c.run, false, 0.0, 1.0);
    expectPointsNear(stairs, c.expected);
  }
}

TEST(AutoCaclStepArr, RunOfFewerThanTwoPointsIsItsOwnStaircase) {
  for (const Line& run : {Line{}, Line{{3, 4}}}) {
    Line stairs{{99, 99}};
    EXPECT_TRUE(AutoCaclStepArr(stairs, run, true, 1.0, 1.0));
    EXPECT_EQ(stairs, run);
  }
}

// Elevation of a run sorted by x at x, by linear interpolation.
double groundAt(const Line& run, double x) {
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const CRdVec2d& p = run[i];
    const CRdVec2d& q = run[i + 1];
    if (p.x <= x && x <= q.x) return p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  }
  ADD_FAILURE() << "x " << x << " outside the run";
  return 0.0;
}

TEST(AutoCaclStepArr, StaircaseOfAZigzagLiesBelowTheGround) {
  const Line zigzag{{0, 0}, {4, 3}, {6, 1}, {10, 4}, {12, 2.5}, {15, 5}};
  struct Case {
    const char* name;
    bool byWidth;
    double width, height;
  };
  const Case cases[] = {{"width mode", true, 1.5, 0.0}, {"height mode", false, 0.0, 0.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line stairs;
    AutoCaclStepArr(stairs, zigzag, c.byWidth, c.width, c.height);
    ASSERT_GE(stairs.size(), 2u);
    EXPECT_EQ(stairs.front(), zigzag.front());
    EXPECT_EQ(stairs.back(), zigzag.back());
    for (std::size_t i = 0; i + 1 < stairs.size(); ++i) {
      const CRdVec2d& a = stairs[i];
      const CRdVec2d& b = stairs[i + 1];
      SCOPED_TRACE(i);
      // a tread is horizontal, a riser vertical (within the staircase's 0.001)
      EXPECT_TRUE(std::fabs(a.x - b.x) <= 0.001 || std::fabs(a.y - b.y) <= 0.001);
      EXPECT_LE(a.x, b.x);
      // the piece lies on or below the ground: at both ends and at every ground vertex above it
      EXPECT_LE(a.y, groundAt(zigzag, a.x) + 1e-9);
      EXPECT_LE(b.y, groundAt(zigzag, b.x) + 1e-9);
      for (const CRdVec2d& g : zigzag) {
        if (a.x < g.x && g.x < b.x) {
          EXPECT_LE(a.y + (g.x - a.x) / (b.x - a.x) * (b.y - a.y), g.y + 1e-9);
        }
      }
    }
  }
}

TEST(BuildStepLine, CornersBelowTheGroundBetweenStepPoints) {
  struct Case {
    const char* name;
    Line stepPts;
    Line expected;
  };
  const Case cases[] = {
      {"falling: riser first at the upper point", {{0, 4}, {2, 1}}, {{0, 4}, {0, 1}, {2, 1}}},
      {"rising: tread first at the lower level", {{0, 1}, {2, 4}}, {{0, 1}, {2, 1}, {2, 4}}},
      {"level within 0.001: no corner", {{0, 1}, {2, 1.001}}, {{0, 1}, {2, 1.001}}},
      {"same x within 0.001: no corner", {{0, 1}, {0.001, 4}}, {{0, 1}, {0.001, 4}}},
      {"repeated step points once", {{0, 4}, {0, 4}, {2, 1}, {2, 1}}, {{0, 4}, {0, 1}, {2, 1}}},
      // the corner stays where the point it replaces put it
      {"a last point within 0.001 replaces the one before it",
       {{0, 4}, {2, 1}, {2.0005, 1.0005}},
       {{0, 4}, {0, 1}, {2.0005, 1.0005}}},
      // points of one x in either order: the vertical run (2,1) (2,3) (2,1) collapses to (2,1) twice
      {"a repeat left by a collapsed vertical run", {{0, 1}, {2, 1}, {2, 3}, {2, 1}, {4, 1}}, {{0, 1}, {2, 1}, {4, 1}}},
      {"two points within 0.001 both stay", {{0, 4}, {0.0005, 4.0005}}, {{0, 4}, {0.0005, 4.0005}}},
      {"two equal points once", {{0, 4}, {0, 4}}, {{0, 4}}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointsNear(BuildStepLine(c.stepPts), c.expected);
  }
}

TEST(RemoveVerticalMidPts, CollapsesVerticalRunsOnly) {
  struct Case {
    const char* name;
    Line line;
    Line expected;
  };
  const Case cases[] = {
      {"three with equal x: the middle goes", {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 2}}},
      {"within 0.001 counts as equal", {{0, 0}, {0.001, 1}, {0, 2}}, {{0, 0}, {0, 2}}},
      {"three with equal y stay", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      {"a longer vertical run keeps its ends", {{-1, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 3}, {1, 3}},
       {{-1, 0}, {0, 0}, {0, 3}, {1, 3}}},
      {"two points", {{0, 0}, {0, 1}}, {{0, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line line = c.line;
    RemoveVerticalMidPts(line);
    expectPointsNear(line, c.expected);
  }
}

TEST(KeyIndices, EndsExtremesAndLevelPieces) {
  struct Case {
    const char* name;
    Line points;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"straight", {{0, 0}, {1, 1}, {2, 2}}, {0, 2}},
      {"peak", {{0, 0}, {1, 1}, {2, 0}}, {0, 1, 2}},
      {"level piece in the middle", {{0, 0}, {1, 1}, {2, 1}, {3, 2}}, {0, 1, 2, 3}},
      // i = 1 is an end of the level piece (1, 2); i = 2 too, and the piece (2, 3) is level as well
      {"level run", {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}, {0, 1, 2, 2, 3, 4}},
      // the first piece is tested for level like the others
      {"level first piece", {{0, 2}, {2, 2}, {4, 0}}, {0, 0, 1, 2}},
      {"level last piece", {{0, 0}, {2, 2}, {4, 2}}, {0, 1, 2, 2}},
      {"two level points", {{0, 1}, {3, 1}}, {0, 0, 1, 1}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pavix::detail::keyIndices(c.points), c.expected);
  }
}

TEST(GetInnerPoints, PointsStrictlyBetweenTheEnds) {
  struct Case {
    const char* name;
    Line run;
    Line expected;
  };
  const Case cases[] = {
      {"left to right", {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, {{1, 1}, {2, 0}}},
      {"right to left", {{3, 1}, {2, 0}, {1, 1}, {0, 0}}, {{2, 0}, {1, 1}}},
      {"within 0.001 of an end is not inner", {{0, 0}, {0.001, 1}, {2.999, 1}, {3, 1}}, {}},
      {"repeated point once", {{0, 0}, {1, 1}, {1.0005, 1.0005}, {3, 1}}, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointsNear(GetInnerPoints(c.run), c.expected);
  }
}

using StaircaseDiagnostics = DebugCapture;

TEST_F(StaircaseDiagnostics, WidthSampleOnAVerticalGroundPieceIsReportedAndSkipped) {
  // The vertical piece (2,8)-(2,6) at the sample x = 2: the ground has two points there.
  Line stairs;
  AutoCaclStepArr(stairs, {{0, 10}, {2, 8}, {2, 6}, {6, 2}}, true, 2.0, 0.0);
  EXPECT_EQ(countContaining("GET JIAODIAN ERROR!!!"), 1);
  EXPECT_EQ(stairs.front(), CRdVec2d(0, 10));
  EXPECT_EQ(stairs.back(), CRdVec2d(6, 2));
}

TEST_F(StaircaseDiagnostics, LevelWithoutCrossingIsReportedAndSkipped) {
  // The piece from (2,1) to (2.0000005,3) is vertical within 1e-6, so the level y = 2 meets no
  // piece; y = 1 and y = 3 meet the vertices (2,1) and (2.0000005,3), y = 4 the end.
  Line stairs;
  AutoCaclStepArr(stairs, {{0, 0}, {2, 1}, {2.0000005, 3}, {4, 4}}, false, 0.0, 1.0);
  EXPECT_EQ(countContaining("Error..."), 1);
  EXPECT_EQ(stairs.front(), CRdVec2d(0, 0));
  EXPECT_EQ(stairs.back(), CRdVec2d(4, 4));
}

TEST_F(StaircaseDiagnostics, NoDiagnosticOnAPlainRun) {
  Line stairs;
  AutoCaclStepArr(stairs, kFalling, true, 2.0, 0.0);
  AutoCaclStepArr(stairs, kRising, false, 0.0, 1.0);
  EXPECT_TRUE(messages().empty());
}

using ::testing::UnorderedElementsAreArray;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
const CRdVec2d kSentinel(99, 99);

TEST(AutoCaclStepArrBadInput, DegenerateRunsGiveTheirOwnPoints) {
  struct Case {
    const char* name;
    Line run;
    bool byWidth;
    Line expected;
  };
  // Two equal points: the step points are that point again and again, given once: a staircase of
  // one point and no line. A vertical run: no width divides 0, and no level crosses a vertical
  // piece; the step points are its two ends.
  const Case cases[] = {
      {"two equal points, width mode", {{1, 1}, {1, 1}}, true, {{1, 1}}},
      {"two equal points, height mode", {{1, 1}, {1, 1}}, false, {{1, 1}}},
      {"vertical run, width mode", {{0, 0}, {0, 5}}, true, {{0, 0}, {0, 5}}},
      {"vertical run, height mode", {{0, 0}, {0, 5}}, false, {{0, 0}, {0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line stairs{kSentinel};
    EXPECT_TRUE(pavix::DigStepHandler::AutoCaclStepArr(stairs, c.run, c.byWidth, 1.0, 1.0));
    // Points of equal x may come in either order (the sort is unstable).
    EXPECT_THAT(stairs, UnorderedElementsAreArray(c.expected));
  }
}

TEST(AutoCaclStepArrBadInput, PointWithNanXIsNotGathered) {
  // p.x - f.x > 0.001 fails for a NaN x, so the run is (0,0)-(4,-4) alone. Width 1: samples at
  // x = 1..4; height 1: levels -1..-4, and (4,-4) twice more, removed in the vertical run at x = 4.
  // Both: a riser then a tread per step, the last step point (4,-4) given once.
  const Line expected{{0, 0}, {0, -1}, {1, -1}, {1, -2}, {2, -2}, {2, -3}, {3, -3}, {3, -4}, {4, -4}};
  for (bool byWidth : {true, false}) {
    SCOPED_TRACE(byWidth ? "width mode" : "height mode");
    Line stairs{kSentinel};
    EXPECT_TRUE(pavix::DigStepHandler::AutoCaclStepArr(stairs, {{0, 0}, {kNan, kNan}, {4, -4}}, byWidth, 1.0, 1.0));
    EXPECT_EQ(stairs, expected);
  }
}

// Points of equal x may come in any order, so step points are compared ordered by x, then y.
Line orderedByXThenY(Line points) {
  std::sort(points.begin(), points.end(),
            [](const CRdVec2d& p, const CRdVec2d& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  return points;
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
    expectPointsNear(orderedByXThenY(pavix::DigStepHandler::CalcStepPtsByHeight(c.ground, 1.0)), c.expected, 1e-9);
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
      {"vertex of a short vertical piece",
       {{0, 10}, {2, 8}, {2, 7.9995}, {5, 4.9995}},
       {{0, 10}, {2, 7.9995}, {2, 8}, {2, 8}, {4, 5.9995}, {5, 4.9995}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointsNear(orderedByXThenY(pavix::DigStepHandler::CalcStepPtsByWidth(c.points, 2.0)), c.expected, 1e-9);
  }
}

}  // namespace
