// Roads from the builder: band scheme layouts, segments, superelevation and what the road reads from them.
#include "builders/RoadBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinSys.h"
#include "Profile/CProfiles.h"
#include "Profile/DesignElevation.h"
#include "Profile/ProfileRegistry.h"
#include "Road/GetBandScheme.h"
#include "Road/RoadDesign.h"
#include "Road/RoadSettings.h"
#include "builders/BuilderErrors.h"
#include "builders/ProfileBuilder.h"

namespace {

using pavix::CRBRoadObj;
using pavix::SuperElevationBandValue;
using quillet::builders::BuildError;
using quillet::builders::LaneLayout;
using quillet::builders::makeFourLaneScheme;
using quillet::builders::makeTwoLaneScheme;
using quillet::builders::RoadBuilder;
using quillet::builders::SuperelevationPoint;

// Builds roads through RoadBuilder on one alignment and checks what they then report: band
// layouts, the scheme at a stake, cross slopes, the design profile and the errors for input that
// makes no road. The builder calls chain, and the road comes out of build() or buildAndRegister()
// at the end; the latter also lists it in the database. Roads and profiles are registered in
// stores shared by the tests, so the fixture empties those around each one.
constexpr _GUID kAxisId = {0x5e, 0x11, 0x22, {0, 1, 2, 3, 4, 5, 6, 7}};

class RoadBuilderTest : public ::testing::Test {
 protected:
  // A profile left under kAxisId by an earlier test would make the first lookup in the design
  // profile test non-null, so the stores are emptied before a test as well as after it.
  void SetUp() override {
    pavix::standin::ResetHost();
    pavix::standin::resetProfileRegistry();
    axis::standin::axisId(axis) = kAxisId;
  }
  void TearDown() override {
    pavix::standin::ResetHost();
    pavix::standin::resetProfileRegistry();
  }

  // The road hands back the address of this very object from Axis(), so it must live as long as
  // the roads built on it are used.
  CRDAxis axis;
};

struct LayoutCase {
  const char* name;
  std::shared_ptr<pavix::CRDBandScheme> scheme;
  // Read together with the widths, 4 is a soft shoulder, 2 a hard shoulder, 0 a carriageway of two
  // lanes (2 * 3.75 = 7.5) and 5 the median.
  std::vector<int> kinds;
  std::vector<double> widths;
  // Counted from 0: the undivided carriageway is band 2 of five, the median band 3 of seven.
  int axisBand;
  double halfWidth;  // to the outer edge of either outermost band
};

TEST_F(RoadBuilderTest, UsualCrossSections) {
  const LaneLayout layout;  // lanes 3.75, hard shoulders 1.5, soft shoulders 0.75, median 2
  const LayoutCase cases[] = {
      // 3.75 + 1.5 + 0.75
      {"two lanes", makeTwoLaneScheme(layout), {4, 2, 0, 2, 4}, {0.75, 1.5, 7.5, 1.5, 0.75}, 2, 6.0},
      // 1 + 7.5 + 1.5 + 0.75
      {"four lanes", makeFourLaneScheme(layout), {4, 2, 0, 5, 0, 2, 4}, {0.75, 1.5, 7.5, 2, 7.5, 1.5, 0.75}, 3, 10.75},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<pavix::CRDBandDef>& bands = c.scheme->GetBandArray();
    // The loop indexes the expected lists by the number of actual bands, so a difference in size
    // has to end the test here.
    ASSERT_EQ(bands.size(), c.kinds.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].GetKind(), c.kinds[i]) << "band " << i;
      EXPECT_DOUBLE_EQ(bands[i].GetWidth(), c.widths[i]) << "band " << i;
    }
    pavix::RoadCenterPos::PosType pos;
    double offset = 0;
    EXPECT_EQ(c.scheme->GetAxisPos(pos, offset), c.axisBand);
    // The axis runs down the middle of its band and the layouts are symmetric, so the first and
    // the last band must give the same distance.
    EXPECT_DOUBLE_EQ(c.scheme->GetHalfWidth(0, true), c.halfWidth);
    EXPECT_DOUBLE_EQ(c.scheme->GetHalfWidth(static_cast<int>(bands.size()) - 1, true), c.halfWidth);
  }
}

TEST_F(RoadBuilderTest, BuildsTheRoadOnItsAlignmentAndRegistersIt) {
  auto two = makeTwoLaneScheme();
  auto four = makeFourLaneScheme();
  // The two entries for band 2 are its left and right halves. Stake 20 lies in the first segment,
  // so the band index is one of the two-lane scheme.
  const std::shared_ptr<CRBRoadObj> road = RoadBuilder(axis)
                                               .segment(0, 100, two)
                                               .segment(100, 300, four)
                                               .superelevation({{20, L"ZH", {{2, -2.0}, {2, -2.0}}}})
                                               .buildAndRegister();
  EXPECT_EQ(road->Axis(), &axis);
  EXPECT_TRUE(road->AxisId() == kAxisId);
  ASSERT_EQ(road->GetSegments().size(), 2u);
  ASSERT_EQ(road->GetSuperelevations().size(), 1u);
  const auto region = road->GetSuperelevations()[0]->GetRegionDef();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->vecSections.size(), 1);
  EXPECT_TRUE(region->vecSections[0].strText == CZelString(L"ZH"));

  std::vector<std::shared_ptr<pavix::RBDbObject>> listed;
  // A count of exactly 1 relies on the emptied database. The listed object is the returned road
  // itself, not a copy.
  EXPECT_EQ(pavix::standin::StandinDatabase::Instance().GetObjects("pavix::CRBRoadObj", listed), 1);
  EXPECT_EQ(listed[0], road);
}

TEST_F(RoadBuilderTest, TheBandSchemeOfTheFirstSegmentHoldingTheStake) {
  auto two = makeTwoLaneScheme();
  auto four = makeFourLaneScheme();
  const std::shared_ptr<CRBRoadObj> road = RoadBuilder(axis).segment(0, 100, two).segment(100, 300, four).build();
  // A null entry goes in front of the real segments, so every lookup below has to step over it
  // before it finds a scheme.
  pavix::standin::segmentEntries(*road).insert(pavix::standin::segmentEntries(*road).begin(), nullptr);
  struct Case {
    const char* name;
    double stake;
    pavix::CRDBandScheme* scheme;
  };
  // Both ends of a segment belong to it, so stake 100 lies in [0, 100] and in [100, 300], and the
  // order of the segments decides. Stakes outside all segments give null.
  const Case cases[] = {
      {"first segment", 50, two.get()},     {"shared boundary: the earlier segment", 100, two.get()},
      {"second segment", 100.5, four.get()}, {"end of the last segment", 300, four.get()},
      {"past every segment", 300.5, nullptr}, {"before every segment", -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Schemes are compared by address: the road must share the scheme it was given.
    EXPECT_EQ(pavix::GetBandScheme(road.get(), c.stake), c.scheme);
  }
  EXPECT_EQ(pavix::GetBandScheme(nullptr, 50), nullptr);
}

TEST_F(RoadBuilderTest, CrossSlopesComeFromSuperelevationElseFromTheBand) {
  const std::shared_ptr<CRBRoadObj> road =
      RoadBuilder(axis)
          .segment(0, 400, makeTwoLaneScheme())
          .superelevation({{100, L"a", {{2, -2.0}, {2, -2.0}, {4, -4.0}}}, {200, L"b", {{2, 4.0}, {2, -4.0}, {4, 0.0}}}})
          .build();
  struct Case {
    const char* name;
    double stake;
    int band;
    bool right;
    double slope;
  };
  // Stake 150 is halfway between the sections at 100 and 200, stake 125 a quarter of the way.
  // Where no section applies, the band's own slope counts: -4 for band 4, -2 for band 1. Index 9
  // is beyond the five bands and gives 0.
  const Case cases[] = {
      {"left half of the axis band, between sections", 150, 2, false, 1.0},  // -2 + (4 - -2) / 2
      {"right half of the axis band", 150, 2, true, -3.0},                   // -2 + (-4 - -2) / 2
      {"at a section", 200, 2, false, 4.0},
      {"outer band, between sections", 125, 4, true, -3.0},  // -4 + 4 / 4
      {"before the first section: the band's own", 50, 4, true, -4.0},
      {"band without superelevation: its own", 150, 1, false, -2.0},
      {"no band there", 150, 9, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(pavix::standin::bandCrossSlope(*road, c.stake, c.band, c.right), c.slope);
  }
}

TEST_F(RoadBuilderTest, ReadsTheDesignProfileOfItsAlignment) {
  const std::shared_ptr<CRBRoadObj> road = RoadBuilder(axis).segment(0, 100, makeTwoLaneScheme()).build();
  EXPECT_EQ(pavix::standin::roadDesignProfile(*road), nullptr);
  quillet::builders::registerDesignProfile(kAxisId, {{0, 10}, {100, 11}});
  // The road was built before the profile was registered and still finds it, so the lookup by
  // alignment identifier happens on each request, not in build().
  ASSERT_NE(pavix::standin::roadDesignProfile(*road), nullptr);
  double z = 0;
  ASSERT_TRUE(pavix::standin::designElevationAt(*pavix::standin::roadDesignProfile(*road), 50, z));
  // Stake 50 is halfway between elevations 10 and 11.
  EXPECT_DOUBLE_EQ(z, 10.5);
}

struct RefusedRoad {
  const char* name;
  std::vector<std::pair<double, double>> segments;
  std::vector<SuperelevationPoint> sections;
  // A part of the message is enough. Segments and sections are numbered from 1 in it, but bands
  // from 0, so band 5 is the first one missing from a scheme of 5.
  const char* mentions;
};

TEST_F(RoadBuilderTest, RefusesWhatIsNoRoad) {
  // Each row breaks one rule. Segments may touch, as at stake 100 in the tests above, but a start
  // at 90 reaches back into the segment that ends at 100.
  const RefusedRoad cases[] = {
      {"stop before start", {{0, 100}, {200, 150}}, {}, "road segment 2: stop stake"},
      {"overlapping segments", {{0, 100}, {90, 150}}, {}, "road segment 2: start stake"},
      {"section out of order", {{0, 100}}, {{50, L"", {}}, {40, L"", {}}}, "section 2 (stake 40): out of stake order"},
      {"section in no segment", {{0, 100}}, {{120, L"", {}}}, "section 1 (stake 120): no road segment"},
      {"band the scheme lacks", {{0, 100}}, {{50, L"", {{5, 1.0}}}}, "band 5 is not in the band scheme of 5 bands"},
  };
  for (const RefusedRoad& c : cases) {
    SCOPED_TRACE(c.name);
    RoadBuilder builder(axis);
    for (const auto& s : c.segments) builder.segment(s.first, s.second, makeTwoLaneScheme());
    if (!c.sections.empty()) builder.superelevation(c.sections);
    try {
      builder.build();
      // Reached only when build() returns, which is the failure here.
      ADD_FAILURE() << "no BuildError";
    } catch (const BuildError& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
  try {
    // The table gives every segment a valid scheme, so the null one needs its own check. The whole
    // chain is inside the try: the error may come from segment() or from build().
    RoadBuilder(axis).segment(0, 100, nullptr).build();
    ADD_FAILURE() << "no BuildError";
  } catch (const BuildError& error) {
    EXPECT_NE(std::string(error.what()).find("road segment 1: it has no band scheme"), std::string::npos);
  }
}

}  // namespace
