// The cut steps of one section: its earthwork outline, its fill segments in the slope band, and
// the staircase of each run.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Quillet/DigStepHandler.h"
#include "builders/SectionBuilder.h"
#include "support/PolylineExpectations.h"

namespace {

using pavix::CRBSection;
using pavix::ISectionLine;
using pavix::SCutStepInfo;
using pavix::DigStepHandler::DealStakeCutStep;
using pavix::DigStepHandler::GetAllCubicLines;
using quillet::builders::buildSection;
using Line = std::vector<CRdVec2d>;
using Lines = std::vector<Line>;

using quillet::test::expectLinesNear;
using quillet::test::expectPointsNear;

int countCode(const CRBSection& section, ISectionLine::ECode code) {
  int n = 0;
  for (const auto& line : section.GetLines()) n += line && line->HasCode(code) ? 1 : 0;
  return n;
}

// Points (-6,0) (-3,3) (3,3) (6,0) (-3,8) (0,9); lines are added by index.
CRBSection outlinePoints() {
  CRBSection section;
  section.GetPoints() = {{-6, 0}, {-3, 3}, {3, 3}, {6, 0}, {-3, 8}, {0, 9}};
  return section;
}

TEST(GetAllCubicLines, OutlineFromTheCode19Lines) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> lines;  // code 19, added in this order
    Line expected;
  };
  const Case cases[] = {
      {"sorted by start x, joints once", {{2, 3}, {0, 1}, {1, 2}}, {{-6, 0}, {-3, 3}, {3, 3}, {6, 0}}},
      {"vertical line left out", {{0, 1}, {1, 4}, {1, 2}}, {{-6, 0}, {-3, 3}, {3, 3}}},
      {"index outside the point list dropped", {{0, 1}, {1, 17}, {-1, 2}}, {{-6, 0}, {-3, 3}, {3, 3}}},
      {"repeat that is not adjacent stays", {{0, 1}, {1, 0}}, {{-6, 0}, {-3, 3}, {-6, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = outlinePoints();
    section.GetLines().push_back(nullptr);
    section.AddLineByIndex(5, 3, {ISectionLine::GroundLine});  // not part of the outline
    for (const auto& [s, e] : c.lines) section.AddLineByIndex(s, e, {ISectionLine::EarthworkOutline});
    Line outline{{99, 99}};  // sentinel: replaced on success
    EXPECT_TRUE(GetAllCubicLines(section, outline));
    EXPECT_EQ(outline, c.expected);
  }
}

TEST(GetAllCubicLines, NoUsablePointLeavesTheOutput) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> lines;
  };
  const Case cases[] = {
      {"no outline line", {}}, {"vertical lines only", {{1, 4}, {4, 1}}}, {"indices outside", {{7, 8}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = outlinePoints();
    for (const auto& [s, e] : c.lines) section.AddLineByIndex(s, e, {ISectionLine::EarthworkOutline});
    Line outline{{99, 99}};
    EXPECT_FALSE(GetAllCubicLines(section, outline));
    EXPECT_EQ(outline, (Line{{99, 99}}));
  }
}

// Ground y = x / 2 under an embankment at y = 6 from x = -6 to 6: one fill segment (-6,-3)-(6,3)
// of slope 0.5, inside the band 0.2..1.0.
const Line kSlopedGround{{-10, -5}, {10, 5}};
const Line kHighOutline{{-6, 6}, {6, 6}};
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SCutStepInfo settings(bool byWidth, double width, double height) {
  SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.2;
  info.maxSlope = 1.0;
  info.byWidth = byWidth;
  info.stepWidth = width;
  info.stepHeight = height;
  return info;
}

TEST(DealStakeCutStep, OneStaircasePerRun) {
  struct Case {
    const char* name;
    Line ground;
    SCutStepInfo info;
    Lines expected;  // hand-built: step points, then a corner below the ground between each pair
  };
  const Case cases[] = {
      // step points x = -2, 2, 6 on the ground
      {"width 4", kSlopedGround, settings(true, 4, 0),
       {{{-6, -3}, {-2, -3}, {-2, -1}, {2, -1}, {2, 1}, {6, 1}, {6, 3}}}},
      // levels -1.5, 0, 1.5, 3 at x = -3, 0, 3, 6
      {"height 1.5", kSlopedGround, settings(false, 0, 1.5),
       {{{-6, -3}, {-3, -3}, {-3, -1.5}, {0, -1.5}, {0, 0}, {3, 0}, {3, 1.5}, {6, 1.5}, {6, 3}}}},
      // the level middle piece (-2,-1)-(2,-1) is flatter than the band: two runs of one step each
      {"flat middle piece", {{-10, -5}, {-2, -1}, {2, -1}, {10, 3}}, settings(true, 4, 0),
       {{{-6, -3}, {-2, -3}, {-2, -1}}, {{2, -1}, {6, -1}, {6, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection({100, kHighOutline, c.ground, {{{-1, -9}, {1, -9}}}});
    Lines steps{{{99, 99}}};  // appended to, not cleared
    EXPECT_TRUE(DealStakeCutStep(c.info, section, steps));
    Lines expected{{{99, 99}}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expectLinesNear(steps, expected);
    EXPECT_EQ(countCode(section, ISectionLine::CutStepLine), 0);  // cleared, and none added
  }
}

TEST(DealStakeCutStep, NoStepsWhenNothingQualifies) {
  struct Case {
    const char* name;
    quillet::builders::SectionDescription description;
    SCutStepInfo info;
  };
  const Case cases[] = {
      {"outline lines all vertical", {100, {{-6, 0}, {-6.002, 6}}, kSlopedGround, {}}, settings(true, 4, 0)},
      {"ground above the outline", {100, {{-6, -8}, {6, -8}}, kSlopedGround, {}}, settings(true, 4, 0)},
      {"ground steeper than the band", {100, kHighOutline, {{-10, -20}, {10, 20}}, {}}, settings(true, 4, 0)},
      {"no ground line", {100, kHighOutline, {}, {}}, settings(true, 4, 0)},
      // a run in the band, but a step size of its mode that lays no bench
      {"step width 0", {100, kHighOutline, kSlopedGround, {}}, settings(true, 0, 1)},
      {"step width infinite", {100, kHighOutline, kSlopedGround, {}}, settings(true, kInfinity, 1)},
      {"step height negative", {100, kHighOutline, kSlopedGround, {}}, settings(false, 4, -1)},
      {"step height not a number", {100, kHighOutline, kSlopedGround, {}}, settings(false, 4, kNaN)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection(c.description);
    section.AddLine({-1, -9}, {1, -9}, {ISectionLine::CutStepLine});
    Lines steps{{{99, 99}}};
    EXPECT_FALSE(DealStakeCutStep(c.info, section, steps));
    EXPECT_EQ(steps, (Lines{{{99, 99}}}));
    EXPECT_EQ(countCode(section, ISectionLine::CutStepLine), 0);  // cleared all the same
  }
}

TEST(DealStakeCutStep, EmptySectionIsLeftAlone) {
  CRBSection section;
  section.GetLines().push_back(nullptr);
  Lines steps{{{99, 99}}};
  EXPECT_FALSE(DealStakeCutStep(settings(true, 4, 0), section, steps));
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(section.GetLines().size(), 1u);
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
  expectPointsNear(steps[1], {{-6, -2.2}, {-6, -3.4}, {-2, -3.4}, {-2, -4.6}, {2, -4.6}, {2, -5.8}, {6, -5.8}}, 1e-9);
}

}  // namespace
