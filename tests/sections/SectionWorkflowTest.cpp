// End-to-end tests of the section work: extraction with slopes, ground and cut steps, then the areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "PavixCore/CRBSectionArr.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"
#include "sections/RoadScene.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::ISectionLine;
using quillet::test::RoadScene;

constexpr double kWidth = 12.0;  // formation width b of the scene
constexpr double kFillRatio = 1.5;
constexpr double kCutRatio = 1.0;

// Area of a simple polygon by the shoelace formula, as a positive number.
double polygonArea(const std::vector<CRdVec2d>& corners) {
  double twice = 0.0;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const CRdVec2d& p = corners[k];
    const CRdVec2d& q = corners[(k + 1) % corners.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2.0;
}

// The earthwork of a level formation of width b on planar ground y = d + s x (section
// coordinates; d < 0: ground below the formation, fill; d > 0: cut), with side slopes 1 : m. The
// toes solve slope line = ground line: for fill, (x + b/2)/m = d + s x on the left and
// -(x - b/2)/m = d + s x on the right; for cut, -(x + b/2)/m and (x - b/2)/m.
double earthworkArea(double d, double s, double m) {
  const double half = kWidth / 2.0;
  const double h = std::fabs(d);
  const double xl = d < 0.0 ? -(m * h + half) / (1.0 - m * s) : -(m * h + half) / (1.0 + m * s);
  const double xr = d < 0.0 ? (m * h + half) / (1.0 + m * s) : (m * h + half) / (1.0 - m * s);
  return polygonArea({{xl, d + s * xl}, {-half, 0.0}, {half, 0.0}, {xr, d + s * xr}});
}

int linesWithCode(const CRBSection& section, ISectionLine::ECode code) {
  int count = 0;
  for (const auto& line : section.GetLines()) count += line && line->HasCode(code) ? 1 : 0;
  return count;
}

// The ground's elevation at x, linear between its points; NaN outside.
double groundAt(const std::vector<CRdVec2d>& ground, double x) {
  for (std::size_t k = 0; k + 1 < ground.size(); ++k) {
    const CRdVec2d& p = ground[k];
    const CRdVec2d& q = ground[k + 1];
    if (p.x <= x && x <= q.x) return q.x == p.x ? p.y : p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  }
  return std::nan("");
}

// The leftmost and rightmost ends of the section's code-19 lines.
void outlineEnds(const CRBSection& section, CRdVec2d& left, CRdVec2d& right) {
  bool any = false;
  for (const auto& line : section.GetLines()) {
    if (!line || !line->HasCode(ISectionLine::EarthworkOutline)) continue;
    for (const pavix::SectionPoint& p : {line->StartPoint(), line->EndPoint()}) {
      if (!any || p.x < left.x) left = {p.x, p.y};
      if (!any || p.x > right.x) right = {p.x, p.y};
      any = true;
    }
  }
}

void expectOutlineMeetsGround(const CRBSection& section) {
  std::vector<CRdVec2d> ground;
  ASSERT_TRUE(section.GetSurfaceLine(ground));
  CRdVec2d left{1e9, 1e9}, right{-1e9, -1e9};
  outlineEnds(section, left, right);
  EXPECT_NEAR(groundAt(ground, left.x), left.y, 1e-3);
  EXPECT_NEAR(groundAt(ground, right.x), right.y, 1e-3);
}

TEST(SectionWorkflow, EarthworkOnPlanarGroundHasTheClosedFormArea) {
  // Fill 3 m high, cut 2 m deep at the axis, on ground level or tilted across; b = 12, fill
  // 1 : 1.5, cut 1 : 1. On level ground the fill is (b + m h) h = (12 + 4.5) 3 = 49.5 and the cut
  // (12 + 2) 2 = 28; tilted, the shoelace of the formation edges and the toes.
  struct Case {
    std::string name;
    double depth;  // ground at the axis, relative to the formation
    double slope;  // ground rise per metre to the right
    double heading;
    double fill;
    double cut;
  };
  const std::vector<Case> cases = {
      {"fill on level ground", -3.0, 0.0, 0.0, 49.5, 0.0},
      {"fill on ground rising right", -3.0, 0.1, 0.0, earthworkArea(-3.0, 0.1, kFillRatio), 0.0},
      {"fill on ground rising left", -3.0, -0.1, 0.0, earthworkArea(-3.0, 0.1, kFillRatio), 0.0},  // mirror image
      {"fill, alignment heading north-east", -3.0, 0.1, 0.7853981633974483, earthworkArea(-3.0, 0.1, kFillRatio), 0.0},
      {"cut in level ground", 2.0, 0.0, 0.0, 0.0, 28.0},
      {"cut in ground rising right", 2.0, 0.2, 0.0, 0.0, earthworkArea(2.0, 0.2, kCutRatio)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene::Options options;
    options.heading = c.heading;
    RoadScene scene(options);
    scene.setTerrain([&](double, double x) { return RoadScene::kRoadElevation + c.depth + c.slope * x; });
    CRBSectionArr sections;
    ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{100.0, 0}, {250.0, 0}},
                                                       5.0f, pavix::SCutStepInfo{}, sections),
              2);
    ASSERT_EQ(pavix::RoadSectionUtils::CalcSectionsArea(sections, false), 2);
    for (const CRBSection& s : sections) {
      SCOPED_TRACE(s.Stake());
      expectOutlineMeetsGround(s);
      ASSERT_TRUE(s.GetFillArea(ISectionLine::EarthworkOutline).has_value());
      ASSERT_TRUE(s.GetDigArea(ISectionLine::EarthworkOutline).has_value());
      EXPECT_NEAR(*s.GetFillArea(ISectionLine::EarthworkOutline), c.fill, 1e-3);
      EXPECT_NEAR(*s.GetDigArea(ISectionLine::EarthworkOutline), c.cut, 1e-3);
      EXPECT_FALSE(s.GetDigArea(ISectionLine::CutStepLine).has_value());
    }
  }
}

TEST(SectionWorkflow, CutStepsOnlyInRangeOnSlopingGroundUnderTheFill) {
  // Fill 3 m high. The ground rises 1 : 4 to the right up to stake 130 and is level from stake 135
  // on (5 m grid nodes, so the sections at 100, 120, 140 and 160 lie on planar ground). Steps are
  // wanted for ground slopes in [0.2, 0.5] between stakes 150 and 110 (given in reverse order).
  RoadScene scene;
  scene.setTerrain([](double stake, double x) {
    const double slope = stake <= 130.0 ? 0.25 : 0.0;
    return RoadScene::kRoadElevation - 3.0 + slope * x;
  });
  pavix::SCutStepInfo steps;
  steps.enabled = true;
  steps.minSlope = 0.2;
  steps.maxSlope = 0.5;
  steps.byWidth = true;
  steps.stepWidth = 2.0;
  steps.startStake = 150.0;
  steps.endStake = 110.0;
  CRBSectionArr sections;
  ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId,
                                                     {{100.0, 0}, {120.0, 0}, {140.0, 0}, {160.0, 0}}, 5.0f, steps,
                                                     sections),
            4);
  for (const CRBSection& s : sections) {
    SCOPED_TRACE(s.Stake());
    EXPECT_GT(linesWithCode(s, ISectionLine::GroundLine), 0);
    EXPECT_GT(linesWithCode(s, ISectionLine::EarthworkOutline), 0);
    expectOutlineMeetsGround(s);
    // In range and on ground of slope 0.25: only stake 120 (100 is out of range, 140 level).
    EXPECT_EQ(linesWithCode(s, ISectionLine::CutStepLine) > 0, s.Stake() == 120.0);
  }
  ASSERT_EQ(pavix::RoadSectionUtils::CalcSectionsArea(sections, true), 4);

  // Stake 120: toes at x = -10.5 / (1 - 0.375) = -16.8 and 10.5 / 1.375 = 7.6364; the staircase on
  // the ground between them has treads of 2 m, each cutting a triangle 2 x 0.5 / 2 = 0.5 below the
  // ground, twelve of them, and a last tread of r = 24.4364 - 24 cutting r x 0.25 r / 2.
  const double r = 10.5 / 1.375 + 16.8 - 24.0;
  const double stepArea = 12 * 0.5 + 0.125 * r * r;
  const double slopedFill = earthworkArea(-3.0, 0.25, kFillRatio);
  struct Expected {
    double stake;
    double fill;
    double cut;
    bool hasStepArea;
  };
  const std::vector<Expected> expected = {{100.0, slopedFill, 0.0, false},
                                          {120.0, slopedFill + stepArea, stepArea, true},
                                          {140.0, 49.5, 0.0, false},
                                          {160.0, 49.5, 0.0, false}};
  ASSERT_EQ(sections.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CRBSection& s = sections[i];
    SCOPED_TRACE(s.Stake());
    EXPECT_DOUBLE_EQ(s.Stake(), expected[i].stake);
    ASSERT_TRUE(s.GetFillArea(ISectionLine::EarthworkOutline).has_value());
    EXPECT_NEAR(*s.GetFillArea(ISectionLine::EarthworkOutline), expected[i].fill, 1e-3);
    EXPECT_NEAR(*s.GetDigArea(ISectionLine::EarthworkOutline), expected[i].cut, 1e-3);
    ASSERT_EQ(s.GetDigArea(ISectionLine::CutStepLine).has_value(), expected[i].hasStepArea);
    if (expected[i].hasStepArea) {
      EXPECT_NEAR(*s.GetDigArea(ISectionLine::CutStepLine), stepArea, 1e-3);
    }
  }
}

TEST(SectionWorkflow, BermsBreakTheFillSlope) {
  // Fill 5 m high on level ground, 1 : 1.5 with a 2 m berm after every 3 m of height: each side
  // runs 4.5 across for 3 m, 2 level, then 3 across for the last 2 m. The fill is the trapezoid
  // without berms plus, on each side, the strip the berm pushes out below it: (b + m h) h = 97.5
  // and 2 x (2 m wide x 2 m high) = 8.
  RoadScene::Options options;
  options.fill = {1.5, 2.0, 3.0};
  RoadScene scene(options);
  scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 5.0; });
  CRBSectionArr sections;
  ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{100.0, 0}}, 5.0f,
                                                     pavix::SCutStepInfo{}, sections),
            1);
  CRdVec2d left{1e9, 1e9}, right{-1e9, -1e9};
  outlineEnds(sections[0], left, right);
  EXPECT_NEAR(left.x, -(6.0 + 4.5 + 2.0 + 3.0), 1e-4);  // the toe
  EXPECT_NEAR(right.x, 6.0 + 4.5 + 2.0 + 3.0, 1e-4);
  ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(sections[0], false));
  EXPECT_NEAR(*sections[0].GetFillArea(ISectionLine::EarthworkOutline), (12.0 + 1.5 * 5.0) * 5.0 + 8.0, 1e-3);
}

using Line = std::vector<CRdVec2d>;
using Lines = std::vector<Line>;
using quillet::builders::buildSection;
const CRdVec2d kSentinel(99, 99);

// Sections that give no outline or no ground: the area, the outline and the cut steps all fail
// and leave their outputs as they were.
class UnusableSection : public ::testing::Test {
 protected:
  static pavix::CRBSection withNullLines() {
    pavix::CRBSection section;
    section.GetLines().push_back(nullptr);
    section.GetLines().push_back(nullptr);
    return section;
  }
  static pavix::CRBSection outlineOutsideThePoints() {
    pavix::CRBSection section = buildSection({0, {}, {{-9, 0}, {9, 0}}, {}});
    const int past = static_cast<int>(section.GetPoints().size());
    section.AddLineByIndex(-1, past, {ISectionLine::EarthworkOutline});
    section.AddLineByIndex(past + 5, -7, {ISectionLine::EarthworkOutline});
    return section;
  }
};

TEST_F(UnusableSection, EveryFunctionFailsAndLeavesItsOutputs) {
  struct Case {
    const char* name;
    pavix::CRBSection section;
  };
  const Case cases[] = {
      {"no lines", pavix::CRBSection(100)},
      {"only null lines", withNullLines()},
      {"only a ground line", buildSection({0, {}, {{-9, 0}, {9, 0}}, {}})},
      {"outline indices outside the point list", outlineOutsideThePoints()},
  };
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.0;
  info.maxSlope = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::CRBSection section = c.section;
    EXPECT_FALSE(pavix::RoadSectionUtils::CalcSectionArea(section, true));
    EXPECT_FALSE(section.GetFillArea(ISectionLine::EarthworkOutline));
    EXPECT_FALSE(section.GetDigArea(ISectionLine::EarthworkOutline));
    EXPECT_FALSE(section.GetDigArea(ISectionLine::CutStepLine));

    Line outline{kSentinel};
    EXPECT_FALSE(pavix::DigStepHandler::GetAllCubicLines(section, outline));
    EXPECT_EQ(outline, Line{kSentinel});

    Lines steps{{kSentinel}};
    EXPECT_FALSE(pavix::DigStepHandler::DealStakeCutStep(info, section, steps));
    EXPECT_EQ(steps, Lines{{kSentinel}});
  }
}

}  // namespace
