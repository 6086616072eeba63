// Section extraction makes cut steps only when the settings enable them, whatever their other fields.
#include <gtest/gtest.h>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/RoadSectionUtils.h"
#include "sections/RoadScene.h"

namespace {

using pavix::CRBSection;
using pavix::ISectionLine;
using quillet::test::RoadScene;

bool hasCutStepLine(const CRBSection& section) {
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(ISectionLine::CutStepLine)) return true;
  }
  return false;
}

TEST(GetRoadSections, CutStepsOnlyWhenEnabled) {
  struct Case {
    const char* name;
    bool enabled;
    bool stepsAt120;  // the fill of 3 m on ground of slope 0.25, inside the band and the range
  };
  const Case cases[] = {{"enabled", true, true}, {"disabled", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    scene.setTerrain([](double, double x) { return RoadScene::kRoadElevation - 3.0 + 0.25 * x; });
    pavix::SCutStepInfo steps;
    steps.enabled = c.enabled;
    steps.minSlope = 0.2;
    steps.maxSlope = 0.5;
    steps.byWidth = true;
    steps.stepWidth = 2.0;
    steps.startStake = 110.0;
    steps.endStake = 130.0;
    pavix::CRBSectionArr sections;
    ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{100.0, 0}, {120.0, 0}},
                                                       5.0f, steps, sections),
              2);
    for (const CRBSection& s : sections) {
      SCOPED_TRACE(s.Stake());
      EXPECT_EQ(hasCutStepLine(s), c.stepsAt120 && s.Stake() == 120.0);
    }
  }
}

}  // namespace
