// Tests of the stand-in slope subassembly: where its fill and cut slopes meet the ground, and its builder.
#include <gtest/gtest.h>

#include <QObject>
#include <string>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Slope/SlopeSettings.h"
#include "builders/BuilderErrors.h"
#include "builders/SlopeBuilder.h"
#include "sections/RoadScene.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::CRBSlopeSubassemblyObj;
using pavix::ISectionLine;
using quillet::test::RoadScene;

// The road's section at the stake with both slopes' lines.
CRBSectionArr sectionWithSlopes(const RoadScene& scene, double stake) {
  CRBSectionArr sections;
  EXPECT_TRUE(scene.road->Section({stake}, sections));
  for (const CRBSlopeSubassemblyObj* slope : scene.slopes()) slope->Section({stake}, sections);
  return sections;
}

// The code-19 lines beyond the formation edges (|x| > 6 at one end), as (start, end) pairs.
std::vector<std::pair<CRdVec2d, CRdVec2d>> slopeLines(const CRBSection& section) {
  std::vector<std::pair<CRdVec2d, CRdVec2d>> lines;
  for (const auto& line : section.GetLines()) {
    if (!line->HasCode(ISectionLine::EarthworkOutline)) continue;
    const CRdVec2d a(line->StartPoint().x, line->StartPoint().y), b(line->EndPoint().x, line->EndPoint().y);
    if (std::fabs(a.x) > 6.0 + 1e-6 || std::fabs(b.x) > 6.0 + 1e-6) lines.emplace_back(a, b);
  }
  return lines;
}

TEST(CRBSlopeSubassemblyObj, ReachesTheGroundOnBothSides) {
  // Formation edges at (-6, 0) and (6, 0); level ground `depth` from the formation. Toes by hand:
  // fill 1 : 1.5 over 3 m: 6 + 4.5; cut 1 : 1 over 2 m: 6 + 2; with 1 m cut berms every 1 m of
  // height: 6 + 1 + 1 + 1 + 1 + 0.5 for 2.5 m.
  struct Case {
    std::string name;
    double depth;
    pavix::standin::SlopeDesign::SlopeForm cut;
    double reach;
    std::vector<CRdVec2d> rightPath;  // from the edge outwards; empty: no slope lines at all
  };
  const pavix::standin::SlopeDesign::SlopeForm plainCut{1.0, 0.0, 0.0};
  const std::vector<Case> cases = {
      {"fill on level ground", -3.0, plainCut, 100.0, {{6.0, 0.0}, {10.5, -3.0}}},
      {"cut in level ground", 2.0, plainCut, 100.0, {{6.0, 0.0}, {8.0, 2.0}}},
      {"cut with berms",
       2.5,
       {1.0, 1.0, 1.0},
       100.0,
       {{6.0, 0.0}, {7.0, 1.0}, {8.0, 1.0}, {9.0, 2.0}, {10.0, 2.0}, {10.5, 2.5}}},
      {"edge on the ground", 0.0, plainCut, 100.0, {}},
      {"ground out of reach", -3.0, plainCut, 4.0, {}},
      // The terrain ends 60 m out, 54 m beyond the edge; a 1 : 1.5 fill needs 75 m to fall 50 m.
      // The slope runs on to 1 m below every ground point: 1.5 x 51 = 76.5 across.
      {"terrain ends before the slope meets it", -50.0, plainCut, 100.0, {{6.0, 0.0}, {82.5, -51.0}}},
      // The same slope cut at a reach of 60 beyond the edge: x = 66, y = -60 / 1.5 = -40.
      {"terrain ends, slope cut at the reach", -50.0, plainCut, 60.0, {{6.0, 0.0}, {66.0, -40.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    scene.setTerrain([&](double, double) { return RoadScene::kRoadElevation + c.depth; });
    for (CRBSlopeSubassemblyObj* slope : scene.slopes()) {
      pavix::standin::setCut(*slope, c.cut);
      pavix::standin::setReach(*slope, c.reach);
    }
    const CRBSectionArr sections = sectionWithSlopes(scene, 100.0);
    ASSERT_EQ(sections.size(), 1u);
    const auto lines = slopeLines(sections[0]);
    const std::size_t perSide = c.rightPath.empty() ? 0 : c.rightPath.size() - 1;
    ASSERT_EQ(lines.size(), 2 * perSide);
    // The left slope first (the road's children in order), each of its lines run left to right,
    // the mirror image of the right one.
    for (std::size_t k = 0; k < perSide; ++k) {
      SCOPED_TRACE(k);
      const auto& left = lines[k];
      const auto& right = lines[perSide + k];
      EXPECT_NEAR(right.first.x, c.rightPath[k].x, 1e-5);
      EXPECT_NEAR(right.first.y, c.rightPath[k].y, 1e-5);
      EXPECT_NEAR(right.second.x, c.rightPath[k + 1].x, 1e-5);
      EXPECT_NEAR(right.second.y, c.rightPath[k + 1].y, 1e-5);
      EXPECT_NEAR(left.second.x, -c.rightPath[k].x, 1e-5);
      EXPECT_NEAR(left.second.y, c.rightPath[k].y, 1e-5);
      EXPECT_NEAR(left.first.x, -c.rightPath[k + 1].x, 1e-5);
      EXPECT_NEAR(left.first.y, c.rightPath[k + 1].y, 1e-5);
    }
  }
}

TEST(CRBSlopeSubassemblyObj, SharesTheFormationEdgePoint) {
  RoadScene scene;
  scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 3.0; });
  const CRBSectionArr sections = sectionWithSlopes(scene, 100.0);
  const auto& lines = sections[0].GetLines();
  // Formation: two lines from -6 through the axis to 6; then the left slope's line ending at the
  // left edge and the right slope's line starting at the right edge.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2]->EndIndex(), lines[0]->StartIndex());
  EXPECT_EQ(lines[3]->StartIndex(), lines[1]->EndIndex());
}

TEST(CRBSlopeSubassemblyObj, FallsBackToAFixedHeightWithoutGround) {
  // Without ground under the edge the slope is a fill slope of the fallback height: 1 : 1.5 over
  // 2 m reaches 6 + 3.
  enum Terrain { kNone, kWithSurface, kWithoutSurface };
  struct Case {
    std::string name;
    Terrain terrain;  // what is registered under the slopes' terrain identifier
    bool useTerrain;  // the slopes name it (else the null identifier)
    double fallback;
    std::size_t perSide;
  };
  const std::vector<Case> cases = {{"null terrain identifier", kWithSurface, false, 2.0, 1},
                                   {"terrain not registered", kNone, true, 2.0, 1},
                                   {"terrain without surface", kWithoutSurface, true, 2.0, 1},
                                   {"no fallback", kNone, true, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    if (c.terrain == kWithSurface) scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 5.0; });
    if (c.terrain == kWithoutSurface) quillet::builders::registerTerrain(scene.terrainId, nullptr);
    for (CRBSlopeSubassemblyObj* slope : scene.slopes()) {
      if (!c.useTerrain) pavix::standin::setTerrainId(*slope, kNullGuid);
      pavix::standin::setFallbackHeight(*slope, c.fallback);
    }
    const CRBSectionArr sections = sectionWithSlopes(scene, 100.0);
    const auto lines = slopeLines(sections[0]);
    ASSERT_EQ(lines.size(), 2 * c.perSide);
    if (c.perSide == 0) continue;
    EXPECT_NEAR(lines[0].first.x, -9.0, 1e-5);
    EXPECT_NEAR(lines[0].first.y, -2.0, 1e-5);
    EXPECT_NEAR(lines[1].second.x, 9.0, 1e-5);
    EXPECT_NEAR(lines[1].second.y, -2.0, 1e-5);
  }
}

TEST(CRBSlopeSubassemblyObj, AddsOnlyToSectionsWithAFormation) {
  RoadScene scene;
  scene.setTerrain([](double, double) { return RoadScene::kRoadElevation - 3.0; });
  CRBSlopeSubassemblyObj* slope = scene.slopes().front();
  CRBSectionArr sections;
  EXPECT_EQ(slope->Section({100.0}, sections), 0);
  EXPECT_TRUE(sections.empty());  // makes no section of its own
  sections.push_back(CRBSection(100.0));
  EXPECT_EQ(slope->Section({100.0}, sections), 0);
  EXPECT_TRUE(sections[0].GetLines().empty());
  ASSERT_TRUE(scene.road->Section({100.0}, sections));
  EXPECT_EQ(slope->Section({100.0}, sections), 1);
}

TEST(CRBSlopeSubassemblyObj, BelongsToTheNearestRoadAmongItsAncestors) {
  RoadScene scene;
  auto* group = new QObject(scene.road.get());
  auto* deep = new CRBSlopeSubassemblyObj(group);
  EXPECT_EQ(pavix::standin::slopeRoad(*deep), scene.road.get());
  CRBSlopeSubassemblyObj loose;
  EXPECT_EQ(pavix::standin::slopeRoad(loose), nullptr);
  // The road's recursive search finds it after its two direct children.
  const auto slopes = scene.slopes();
  ASSERT_EQ(slopes.size(), 3u);
  EXPECT_EQ(slopes[2], deep);
}

TEST(SlopeBuilder, RejectsFormsThatAreNoSlope) {
  struct Case {
    std::string name;
    quillet::builders::SlopeDescription description;
  };
  std::vector<Case> cases(6);
  cases[0].name = "negative fill ratio";
  cases[0].description.fill.ratio = -1.0;
  cases[1].name = "negative cut berm width";
  cases[1].description.cut.bermWidth = -0.5;
  cases[2].name = "negative berm interval";
  cases[2].description.fill.bermInterval = -2.0;
  cases[3].name = "negative fallback height";
  cases[3].description.fallbackHeight = -1.0;
  cases[4].name = "zero reach";
  cases[4].description.reach = 0.0;
  cases[5].name = "ratio not a number";
  cases[5].description.cut.ratio = std::nan("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    EXPECT_THROW(quillet::builders::addSlope(*scene.road, pavix::standin::SlopeDesign::kLeft, c.description),
                 quillet::builders::BuildError);
    EXPECT_EQ(scene.slopes().size(), 2u);  // nothing added
  }
}

}  // namespace
