// Typical sections of the stand-in road measured by the add-in: ditches, pavement layers, slopes by
// side and by height, side limits. Every case is a straight level road 7.5 m wide with level
// bands, so that each expected area is a sum of rectangles, trapezoids and triangles by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/StandinSectionCodes.h"
#include "Quillet/RoadSectionUtils.h"
#include "Road/RoadSettings.h"
#include "Slope/SlopeSettings.h"
#include "sections/RoadScene.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::CRBSlopeSubassemblyObj;
using pavix::ISectionLine;
using quillet::test::RoadScene;
using quillet::test::RoadSceneOptions;
using Roadside = pavix::standin::SlopeDesign::Roadside;
using Ditch = pavix::standin::SlopeDesign::Ditch;

constexpr double kStake = 100.0;
constexpr double kAreaTolerance = 2e-3;  // m2: the areas are stored as floats of the float outline

struct Measured {
  double fill = -1.0;
  double cut = -1.0;
  CRBSection section;
};

RoadSceneOptions sevenAndAHalf() {
  RoadSceneOptions options;
  options.formationWidth = 7.5;
  return options;
}

// The section at kStake as the host makes and measures it.
Measured measure(const RoadScene& scene) {
  CRBSectionArr sections;
  EXPECT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{kStake, 0}}, 5.0f,
                                                     pavix::SCutStepInfo{}, sections),
            1);
  Measured m;
  if (sections.size() != 1) return m;
  EXPECT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(sections[0], false));
  m.fill = sections[0].GetFillArea(ISectionLine::EarthworkOutline).value_or(-1.0f);
  m.cut = sections[0].GetDigArea(ISectionLine::EarthworkOutline).value_or(-1.0f);
  m.section = sections[0];
  return m;
}

// The end of the outline on the right: the code-19 point of largest x, the lowest there.
CRdVec2d rightCatchPoint(const CRBSection& section) {
  CRdVec2d best(-1e9, 0.0);
  for (const auto& line : section.GetLines()) {
    if (!line->HasCode(ISectionLine::EarthworkOutline)) continue;
    for (const pavix::SectionPoint& p : {line->StartPoint(), line->EndPoint()})
      if (p.x > best.x || (p.x == best.x && p.y < best.y)) best = CRdVec2d(p.x, p.y);
  }
  return best;
}

Ditch plainDitch(Ditch::Where where) {
  Ditch ditch;
  ditch.where = where;  // foreslope 4, bottom 0.6 wide, 0.6 deep, backslope 1 by default
  return ditch;
}

TEST(TypicalSection, PinnedCasesOnFlatGround) {
  struct Case {
    std::string name;
    double groundBelowGrade;  // m; 0: the road lies on the ground
    Roadside left;
    Roadside right;
    std::vector<double> layers;
    double fill;
    double cut;
  };
  Roadside ditchAlways;
  ditchAlways.hasDitch = true;
  ditchAlways.ditch = plainDitch(Ditch::kAlways);
  Roadside ratio15;
  ratio15.fill.ratio = 1.5;
  Roadside ratio20;
  ratio20.fill.ratio = 2.0;
  Roadside byHeight;
  byHeight.fill.stages = {{1.5, 8.0}, {1.75, 0.0}};
  byHeight.fill.bermWidth = 2.0;
  Roadside limited = ratio15;
  limited.hasLimit = true;
  limited.limit = 10.0;
  const std::vector<Case> cases = {
      // Each ditch 0.6 deep: 2.4 + 0.6 + 0.6 = 3.6 wide at the top, 0.6 at the bottom.
      {"ditches at ground level", 0.0, ditchAlways, ditchAlways, {}, 0.0, 2.0 * 0.6 * (3.6 + 0.6) / 2.0},
      // The box dug for 0.2 + 0.3 m of pavement under the 7.5 m carriageway.
      {"pavement box", 0.0, Roadside(), Roadside(), {0.2, 0.3}, 0.0, 7.5 * 0.5},
      // 7.5 x 2 under the road, triangles 3 x 2 / 2 and 4 x 2 / 2 beside it.
      {"left and right slopes differ", 2.0, ratio15, ratio20, {}, 15.0 + 3.0 + 4.0, 0.0},
      // Per side 12 x 6 under the first 8 m, 2 x 2 under the berm, 3.5 x 2 / 2 under the last part.
      {"slopes by height with a berm", 10.0, byHeight, byHeight, {}, 75.0 + 2.0 * 79.5, 0.0},
      // Left: 3.75 x 10 + 15 x 10 / 2. Right: closed at 10 m, 6.25 / 1.5 below the edge, so
      // 10 - 4.1667 = 5.8333 above the ground: 37.5 + 6.25 x (10 + 5.8333) / 2.
      {"right limit", 10.0, ratio15, limited, {}, 112.5 + 37.5 + 6.25 * (10.0 + 10.0 - 6.25 / 1.5) / 2.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene(sevenAndAHalf());
    scene.setTerrain([&](double, double) { return RoadScene::kRoadElevation - c.groundBelowGrade; });
    pavix::standin::Pavement pavement;
    pavement.layers = c.layers;
    pavement.bandKinds = {pavix::kCarriageway};
    pavix::standin::setPavement(*scene.road, pavement);
    pavix::standin::setRoadside(*scene.slopes()[0], c.left);
    pavix::standin::setRoadside(*scene.slopes()[1], c.right);
    const Measured m = measure(scene);
    EXPECT_NEAR(m.fill, c.fill, kAreaTolerance);
    EXPECT_NEAR(m.cut, c.cut, kAreaTolerance);
  }
}

TEST(TypicalSection, PavementLayerAreas) {
  // Layers 0.2 and 0.3 thick over the 7.5 m carriageway, the road on the ground. With edges 1 : m
  // a layer between depths a and b is (b - a) x 7.5 - m (b^2 - a^2) (both edges drawn in by m per
  // metre of depth), and the box dug for it is the sum of the layers.
  struct Case {
    const char* name;
    double edgeRatio;
    double top;
    double bottom;
  };
  const Case cases[] = {
      {"vertical edges", 0.0, 0.2 * 7.5, 0.3 * 7.5},
      {"edges 1 : 1", 1.0, 0.2 * 7.5 - 0.04, 0.3 * 7.5 - (0.25 - 0.04)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene(sevenAndAHalf());
    scene.setTerrain([](double, double) { return RoadScene::kRoadElevation; });
    pavix::standin::setPavement(*scene.road, {{0.2, 0.3}, {pavix::kCarriageway}, c.edgeRatio});
    const Measured m = measure(scene);
    const auto top = m.section.GetFillArea(pavix::standin::layerAreaCode(0));
    const auto bottom = m.section.GetFillArea(pavix::standin::layerAreaCode(1));
    ASSERT_TRUE(top && bottom);
    EXPECT_NEAR(*top, c.top, 1e-5);
    EXPECT_NEAR(*bottom, c.bottom, 1e-5);
    EXPECT_FALSE(m.section.GetFillArea(pavix::standin::layerAreaCode(2)).has_value());
    EXPECT_NEAR(m.cut, c.top + c.bottom, kAreaTolerance);
    EXPECT_NEAR(m.fill, 0.0, kAreaTolerance);
  }
}

TEST(TypicalSection, DitchFollowsItsOwnBottomGrade) {
  // The bottom grade falls from 99.0 at stake 50 to 98.6 at stake 250; at stake 100 it lies at
  // 98.9, 1.1 below the road edge at 100: the ditch is 4 x 1.1 + 0.6 + 1.1 = 6.1 wide at the top.
  // Outside the grade's stakes the ditch keeps its depth of 0.6.
  struct Case {
    const char* name;
    double gradeFrom;
    double gradeTo;
    double cut;
  };
  const Case cases[] = {
      {"on the grade", 50.0, 250.0, 2.0 * 1.1 * (6.1 + 0.6) / 2.0},
      {"beyond the grade", 150.0, 350.0, 2.0 * 0.6 * (3.6 + 0.6) / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene(sevenAndAHalf());
    scene.setTerrain([](double, double) { return RoadScene::kRoadElevation; });
    Roadside side;
    side.hasDitch = true;
    side.ditch = plainDitch(Ditch::kInCut);
    const double fall = 0.4 / 200.0;
    side.ditch.bottom = {{c.gradeFrom, 99.0 - (c.gradeFrom - 50.0) * fall},
                         {c.gradeTo, 99.0 - (c.gradeTo - 50.0) * fall}};
    for (CRBSlopeSubassemblyObj* slope : scene.slopes()) pavix::standin::setRoadside(*slope, side);
    const Measured m = measure(scene);
    EXPECT_NEAR(m.cut, c.cut, kAreaTolerance);
    EXPECT_NEAR(m.fill, 0.0, kAreaTolerance);
  }
}

TEST(TypicalSection, DitchAtTheToeOfAFill) {
  // A 2 m embankment with 1 : 1.5 slopes: toe 3 m out at 6.75. The ditch goes on down 1 : 4 to
  // 0.6 below the toe (at 9.15), 0.6 of bottom, and 1 : 1 back up to the ground at 10.35.
  RoadScene scene(sevenAndAHalf());
  scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 2.0; });
  Roadside side;
  side.fill.ratio = 1.5;
  side.hasDitch = true;
  side.ditch = plainDitch(Ditch::kInFill);
  for (CRBSlopeSubassemblyObj* slope : scene.slopes()) pavix::standin::setRoadside(*slope, side);
  const Measured m = measure(scene);
  EXPECT_NEAR(m.fill, 15.0 + 2.0 * 3.0, kAreaTolerance);
  EXPECT_NEAR(m.cut, 2.0 * 0.6 * (3.6 + 0.6) / 2.0, kAreaTolerance);
  const CRdVec2d end = rightCatchPoint(m.section);
  EXPECT_NEAR(end.x, 10.35, 1e-4);
  EXPECT_NEAR(end.y, -2.0, 1e-4);
  int ditchLines = 0;
  for (const auto& line : m.section.GetLines()) ditchLines += line->HasCode(pavix::standin::kDitchCode) ? 1 : 0;
  EXPECT_EQ(ditchLines, 2 * 3);  // foreslope, bottom, backslope on each side
}

TEST(TypicalSection, NoToeDitchWhereTheGroundFallsAwayFaster) {
  // The ground falls 1 : 2 to the right through 1 m below the right edge (3.75, 0): the 1 : 1.5
  // fill slope meets it where -(x - 3.75) / 1.5 = -1 - 0.5 (x - 3.75), at x = 9.75, y = -4. A
  // 1 : 4 foreslope from there would stay above the falling ground: the side ends at the toe.
  RoadScene scene(sevenAndAHalf());
  scene.setTerrain([](double, double offset) { return RoadScene::kRoadElevation - 1.0 - 0.5 * (offset - 3.75); });
  Roadside side;
  side.fill.ratio = 1.5;
  side.hasDitch = true;
  side.ditch = plainDitch(Ditch::kInFill);
  pavix::standin::setRoadside(*scene.slopes()[1], side);
  const Measured m = measure(scene);
  const CRdVec2d end = rightCatchPoint(m.section);
  EXPECT_NEAR(end.x, 9.75, 1e-4);
  EXPECT_NEAR(end.y, -4.0, 1e-4);
  for (const auto& line : m.section.GetLines()) EXPECT_FALSE(line->HasCode(pavix::standin::kDitchCode));
}

TEST(TypicalSection, SideMeetsTheGroundInsideTheDitch) {
  // The ground falls to the right as a plane through 0.1 m above the right edge (3.75, 0); the
  // ditch starts at the edge, 1 : 4 down to (6.15, -0.6), 0.6 of bottom, then 1 : 1 up.
  struct Case {
    const char* name;
    double fall;   // of the ground per metre to the right
    CRdVec2d end;  // where the side meets the ground, by hand
  };
  const Case cases[] = {
      // On the backslope: -0.6 + (x - 6.75) = 0.1 - 0.1 (x - 3.75) gives x = 7.825 / 1.1.
      {"on the backslope", 0.1, {7.825 / 1.1, -0.6 + 7.825 / 1.1 - 6.75}},
      // On the foreslope: -0.25 u = 0.1 - 0.5 u gives u = 0.4.
      {"on the foreslope", 0.5, {3.75 + 0.4, -0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene(sevenAndAHalf());
    scene.setTerrain([&](double, double offset) { return RoadScene::kRoadElevation + 0.1 - c.fall * (offset - 3.75); });
    Roadside side;
    side.hasDitch = true;
    side.ditch = plainDitch(Ditch::kInCut);
    pavix::standin::setRoadside(*scene.slopes()[1], side);
    const Measured m = measure(scene);
    const CRdVec2d end = rightCatchPoint(m.section);
    EXPECT_NEAR(end.x, c.end.x, 1e-4);
    EXPECT_NEAR(end.y, c.end.y, 1e-4);
  }
}

TEST(TypicalSection, StretchesOfTheRoadsideByStake) {
  // A limit of 5 m only over stakes 80 to 120: at stake 100 a 2 m embankment's right slope is
  // closed at 5 m (1.25 m out, 2 - 1.25 / 1.5 above the ground), at stake 200 it runs to its toe.
  RoadScene scene(sevenAndAHalf());
  scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 2.0; });
  Roadside limited;
  limited.hasLimit = true;
  limited.limit = 5.0;
  pavix::standin::addStretch(*scene.slopes()[1], 80.0, 120.0, limited);
  CRBSectionArr sections;
  ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{100.0, 0}, {200.0, 0}}, 5.0f,
                                                     pavix::SCutStepInfo{}, sections),
            2);
  const CRdVec2d limitedEnd = rightCatchPoint(sections[0]);
  EXPECT_NEAR(limitedEnd.x, 5.0, 1e-5);
  EXPECT_NEAR(limitedEnd.y, -2.0, 1e-5);  // closed down to the ground
  ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(sections[0], false));
  EXPECT_NEAR(*sections[0].GetFillArea(ISectionLine::EarthworkOutline),
              15.0 + 3.0 + 1.25 * (2.0 + 2.0 - 1.25 / 1.5) / 2.0, kAreaTolerance);
  const CRdVec2d freeEnd = rightCatchPoint(sections[1]);
  EXPECT_NEAR(freeEnd.x, 3.75 + 3.0, 1e-5);
}

}  // namespace
