// The widening builder: four sections on the inside band of the curve, and the descriptions it refuses.
#include "builders/WideningBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "builders/BuilderErrors.h"
#include "builders/RoadBuilder.h"
#include "widening/WideningScene.h"

namespace {

using quillet::builders::BuildError;
using quillet::builders::CurveWidening;
using quillet::builders::makeTwoLaneScheme;
using quillet::builders::RoadBuilder;
using quillet::builders::WideningBuilder;

// Each case builds a road over a line-arc-line alignment, adds one widening, then reads it back
// from the road and checks its ranges and its four sections. Only the turn differs, so the band
// index must follow from the side the curve bends to.
TEST(WideningBuilder, FourSectionsOnTheInsideBand) {
  // The two-lane scheme has bands 0 (left edge) to 4 (right edge).
  struct Case {
    const char* name;
    int turn;
    int band;
  } cases[] = {{"left curve", -1, 0}, {"right curve", 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arc covers stakes 100 to 300. The full range 120 to 280 lies on it, while the widening
    // starts at 80 and ends at 330 on the straights.
    const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(100, 300, 200, c.turn, 100);
    const std::shared_ptr<pavix::CRBRoadObj> road = RoadBuilder(*axis).segment(0, 400, makeTwoLaneScheme()).build();
    const auto added = WideningBuilder(*road).widening({80, 120, 280, 330, 1.5}).build();
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(road->GetWidenings().size(), 1u);
    EXPECT_EQ(road->GetWidenings()[0], added[0]);
    EXPECT_EQ(added[0]->MinStake(), 80);
    EXPECT_EQ(added[0]->MaxStake(), 330);
    const pavix::CurveWideningRegion2& region = *added[0]->GetRegionDef();
    double ws = 0, we = 0, fs = 0, fe = 0;
    ASSERT_TRUE(region.WideningRange(ws, we));
    ASSERT_TRUE(region.GetFullRange(fs, fe));
    EXPECT_EQ(ws, 80);
    EXPECT_EQ(we, 330);
    EXPECT_EQ(fs, 120);
    EXPECT_EQ(fe, 280);
    struct Expected {
      double stake;
      const wchar_t* name;
      // The outer sections still hold a band entry, but with zero widening, so they must not count
      // as widened.
      bool widens;
      double widen;
    } expected[] = {{80, L"加宽开始", false, 0.0},
                    {120, L"全加宽开始", true, 1.5},
                    {280, L"全加宽结束", true, 1.5},
                    {330, L"加宽结束", false, 0.0}};
    // Stops the test here on a wrong count, since the loop indexes four sections.
    ASSERT_EQ(region.vecSections.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const pavix::SegmentWidenSection& s = region.vecSections[i];
      EXPECT_EQ(s.dStake, expected[i].stake);
      EXPECT_EQ(s.strName.str(), expected[i].name);
      EXPECT_EQ(s.IsHasWiden(), expected[i].widens);
      ASSERT_EQ(s.vecEntries.size(), 1);
      EXPECT_EQ(s.vecEntries[0].nBandIndex, c.band);
      EXPECT_EQ(s.vecEntries[0].dWiden, expected[i].widen);
    }
  }
}

TEST(WideningBuilder, RefusesWhatIsNoCurveWidening) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(400);
  const std::shared_ptr<pavix::CRBRoadObj> road = RoadBuilder(*axis).segment(0, 200, makeTwoLaneScheme()).build();
  // NaN compares false with every number, so a plain check for descending stakes would not catch
  // it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last row is in order and has a positive width, but its middle, near 325, lies past the
  // road's only segment, which ends at 200.
  struct Case {
    const char* name;
    CurveWidening widening;
  } cases[] = {
      {"stakes out of order", {100, 90, 150, 160, 1.0}},
      {"full range backwards", {80, 150, 100, 160, 1.0}},
      {"no widening", {80, 100, 150, 160, 0.0}},
      {"not finite", {80, nan, 150, 160, 1.0}},
      {"no band scheme in the middle", {280, 300, 350, 360, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A widening with ordered stakes is queued ahead of the bad one, so the empty list also shows
    // that a refused build leaves nothing behind from the earlier entry.
    EXPECT_THROW(WideningBuilder(*road).widening({10, 20, 30, 40, 1.0}).widening(c.widening).build(), BuildError);
    EXPECT_TRUE(road->GetWidenings().empty());
  }
  pavix::CRBRoadObj noAlignment;
  EXPECT_THROW(WideningBuilder(noAlignment).widening({10, 20, 30, 40, 1.0}).build(), BuildError);
}

}  // namespace
