// Rows of the superelevation table: the road of the alignment, the sections in range, and each band
// value in the cell of its kind and side.
#include "Quillet/CDrawSuperElevTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "PavixCore/HostCallLog.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinSys.h"
#include "Road/RoadSettings.h"
#include "builders/RoadBuilder.h"
#include "tables/SentinelRow.h"

namespace {

using pavix::CRBRoadObj;
using pavix::CRDBandDef;
using pavix::CRDBandScheme;
using pavix::RoadCenterPos;
using pavix::SuperElevationBandValue;
using pavix::standin::StandinDatabase;
using quillet::builders::makeFourLaneScheme;
using quillet::builders::makeTwoLaneScheme;
using quillet::builders::RoadBuilder;
using quillet::builders::SuperelevationPoint;
using quillet::test::sentinelRow;
using Rows = lumo::Array<SUPERELEV_STRUCT, lumo::ObjectAllocator<SUPERELEV_STRUCT>>;

constexpr _GUID kAxisId = {0x3e1, 0x42, 0x77, {1, 1, 2, 3, 5, 8, 13, 21}};
constexpr _GUID kOtherAxisId = {0x3e1, 0x42, 0x77, {1, 1, 2, 3, 5, 8, 13, 22}};

// The ten cells by name, so a case lists only the cells it expects filled; every other cell must
// be empty.
struct Cells {
  std::wstring leftKind0, leftKind5, rightKind0, rightKind5, leftKind4, leftKind2, rightKind4, rightKind2;
};

void expectBandCells(const SUPERELEV_STRUCT& row, const Cells& cells) {
  EXPECT_EQ(row.strLeftKind0.str(), cells.leftKind0);
  EXPECT_EQ(row.strLeftKind5.str(), cells.leftKind5);
  EXPECT_EQ(row.strRightKind0.str(), cells.rightKind0);
  EXPECT_EQ(row.strRightKind5.str(), cells.rightKind5);
  EXPECT_EQ(row.strLeftKind4.str(), cells.leftKind4);
  EXPECT_EQ(row.strLeftKind2.str(), cells.leftKind2);
  EXPECT_EQ(row.strRightKind4.str(), cells.rightKind4);
  EXPECT_EQ(row.strRightKind2.str(), cells.rightKind2);
}

class SuperElevTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pavix::standin::ResetHost();
    axis::standin::axisId(axis) = kAxisId;
    rows.append(sentinelRow(&SUPERELEV_STRUCT::strStake));
  }
  void TearDown() override { pavix::standin::ResetHost(); }

  // A road on `axis` over [0, 1000] with one band scheme and one superelevation object.
  std::shared_ptr<CRBRoadObj> registerRoad(std::shared_ptr<CRDBandScheme> scheme,
                                           const std::vector<SuperelevationPoint>& sections) {
    return RoadBuilder(axis).segment(0, 1000, std::move(scheme)).superelevation(sections).buildAndRegister();
  }

  CRDAxis axis;
  Rows rows;
};

TEST_F(SuperElevTableTest, TheOutputIsEmptiedWhateverTheResult) {
  pavix::standin::StandinSys::Instance().SetAvailable(false);
  EXPECT_FALSE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  EXPECT_EQ(rows.size(), 0);

  pavix::standin::StandinSys::Instance().SetAvailable(true);
  rows.append(sentinelRow(&SUPERELEV_STRUCT::strStake));
  EXPECT_FALSE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));  // no road at all
  EXPECT_EQ(rows.size(), 0);

  CRDAxis other;
  axis::standin::axisId(other) = kOtherAxisId;
  RoadBuilder(other).segment(0, 1000, makeTwoLaneScheme()).superelevation({{10, L"x", {}}}).buildAndRegister();
  rows.append(sentinelRow(&SUPERELEV_STRUCT::strStake));
  EXPECT_FALSE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));  // a road on another alignment only
  EXPECT_EQ(rows.size(), 0);

  registerRoad(makeTwoLaneScheme(), {});
  rows.append(sentinelRow(&SUPERELEV_STRUCT::strStake));
  EXPECT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));  // a road without sections
  EXPECT_EQ(rows.size(), 0);
}

TEST_F(SuperElevTableTest, BandValuesGoToTheCellOfTheirKindAndSide) {
  struct Case {
    const char* name;
    std::shared_ptr<CRDBandScheme> scheme;
    std::vector<SuperElevationBandValue> values;
    Cells cells;
  };
  const Case cases[] = {
      // Two lanes: 0 soft, 1 hard, 2 carriageway holding the axis, 3 hard, 4 soft.
      {"two lanes, crown",
       makeTwoLaneScheme(),
       {{0, -4}, {1, -2}, {2, -2}, {2, -2.5}, {3, -2}, {4, -4}},
       {L"-2.000", L"", L"-2.500", L"", L"-4.000", L"-2.000", L"-4.000", L"-2.000"}},
      // The axis band's first value goes left, its second right, whatever the other bands between.
      {"two lanes, superelevated, axis values apart",
       makeTwoLaneScheme(),
       {{2, 6}, {4, -6}, {2, -6}},
       {L"6.000", L"", L"-6.000", L"", L"", L"", L"-6.000", L""}},
      // Four lanes: 0 soft, 1 hard, 2 carriageway, 3 median holding the axis, 4 carriageway, 5 hard, 6 soft.
      {"four lanes, median at the axis in both cells",
       makeFourLaneScheme(),
       {{2, -2}, {3, 1.5}, {4, 2}},
       {L"-2.000", L"1.500", L"2.000", L"1.500", L"", L"", L"", L""}},
      // A later value for a filled cell replaces it; a band without definition leaves nothing.
      {"later value replaces, unknown band skipped",
       makeFourLaneScheme(),
       {{0, -3}, {0, -5}, {9, 7}, {-1, 7}},
       {L"", L"", L"", L"", L"-5.000", L"", L"", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::ResetHost();
    // The values go straight into the region: the builder would refuse the bands without definition.
    const auto road = registerRoad(c.scheme, {{200, L"HY", {}}});
    for (const SuperElevationBandValue& value : c.values) {
      road->GetSuperelevations()[0]->GetRegionDef()->vecSections[0].vecBandValues.append(value);
    }
    ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].strStake.str(), L"K0+200.000");
    EXPECT_EQ(rows[0].strLabel.str(), L"HY");
    expectBandCells(rows[0], c.cells);
  }
}

TEST_F(SuperElevTableTest, KindsOtherThanZeroTwoFourAndFiveLeaveNoTrace) {
  // Bands of kinds 1, 3, 6 and 7 on both sides of a kind-1 axis band, and one carriageway far right.
  const auto scheme = std::make_shared<CRDBandScheme>(
      std::vector<CRDBandDef>{CRDBandDef(pavix::kKerb, 0.2, 0), CRDBandDef(pavix::kFootway, 2, 2),
                              CRDBandDef(pavix::kMarginalStrip, 0.5, -2), CRDBandDef(pavix::kVerge, 1, 0),
                              CRDBandDef(pavix::kCarriageway, 3.5, -2)},
      2, RoadCenterPos::kInside, 0.25);
  registerRoad(scheme, {{300, L"", {{0, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {4, -2}}}});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 2, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  // Only band 4, a carriageway right of the axis band, is listed.
  expectBandCells(rows[0], {L"", L"", L"-2.00", L"", L"", L"", L"", L""});
}

TEST_F(SuperElevTableTest, SectionsInRangeInTheRoadsOrder) {
  const auto road = registerRoad(makeTwoLaneScheme(), {{100, L"a", {}}, {250.0011, L"c", {}}});
  // Within one object the sections' own order counts too: b comes after a although it lies before.
  road->GetSuperelevations()[0]->GetRegionDef()->vecSections.append({99.9991, L"b", {}});
  // A second object whose sections lie before the first object's: listed after them, unsorted.
  pavix::standin::addSuperelevation(
      *road, std::make_unique<pavix::CRBSuperelevationObj>(std::make_shared<pavix::SuperElevationRegion>()));
  road->GetSuperelevations()[1]->GetRegionDef()->vecSections.append({50, L"d", {}});
  road->GetSuperelevations()[1]->GetRegionDef()->vecSections.append({250.0009, L"e", {}});
  // A null object and an object without region definition are passed over.
  pavix::standin::superelevationEntries(*road).insert(pavix::standin::superelevationEntries(*road).begin(), nullptr);
  pavix::standin::addSuperelevation(*road, std::make_unique<pavix::CRBSuperelevationObj>());
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 100, 250));
  // 99.9991 and 250.0009 lie within 0.001 of the range; 50 and 250.0011 do not.
  std::vector<std::wstring> labels;
  for (const SUPERELEV_STRUCT& row : rows) labels.push_back(row.strLabel.str());
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"a", L"b", L"e"}));
}

TEST_F(SuperElevTableTest, TheFirstRoadOnTheAlignmentIsUsed) {
  registerRoad(makeTwoLaneScheme(), {{10, L"first road", {}}});
  registerRoad(makeTwoLaneScheme(), {{10, L"second road", {}}});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].strLabel.str(), L"first road");
}

TEST_F(SuperElevTableTest, NullAndForeignEntriesOfTheRoadListArePassedOver) {
  StandinDatabase::Instance().AddAs("pavix::CRBRoadObj", nullptr);
  StandinDatabase::Instance().AddAs("pavix::CRBRoadObj", std::make_shared<pavix::RBDbObject>());
  registerRoad(makeTwoLaneScheme(), {{10, L"the road", {}}});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].strLabel.str(), L"the road");
}

TEST_F(SuperElevTableTest, TheSegmentInForceDecidesTheBandsKinds) {
  // Band 2 is the axis carriageway of the two-lane scheme and a carriageway left of the median in
  // the four-lane one.
  const auto road = RoadBuilder(axis)
                        .segment(0, 100, makeTwoLaneScheme())
                        .segment(100, 200, makeFourLaneScheme())
                        .segment(300, 400, makeTwoLaneScheme())
                        .superelevation({{100, L"boundary", {{2, 3}, {2, -3}}}, {150, L"four lanes", {{2, 3}, {2, -3}}}})
                        .buildAndRegister();
  auto region = road->GetSuperelevations()[0]->GetRegionDef();
  region->vecSections.append({250, L"in no segment", {{2, 1}}});
  region->vecSections.append({350, L"first in a segment without band scheme", {{2, 1}}});
  // Listed first: a null segment, and one without band scheme over [340, 360].
  pavix::CRBRoadSegmentObj* noScheme =
      pavix::standin::addSegment(*road, std::make_unique<pavix::CRBRoadSegmentObj>(340, 360, nullptr));
  std::vector<pavix::CRBRoadSegmentObj*>& segments = pavix::standin::segmentEntries(*road);
  segments.pop_back();
  segments.insert(segments.begin(), {nullptr, noScheme});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 2);
  SCOPED_TRACE("at 100 the first listed segment, the two-lane one: the axis band's two values");
  expectBandCells(rows[0], {L"3.000", L"", L"-3.000", L"", L"", L"", L"", L""});
  SCOPED_TRACE("at 150 four lanes: both values left of the median, the second replacing the first");
  expectBandCells(rows[1], {L"-3.000", L"", L"", L"", L"", L"", L"", L""});
}

TEST_F(SuperElevTableTest, StakeTextComesFromTheRoadsAlignmentOrElseTheCallers) {
  CRDAxis roadAxis;
  axis::standin::axisId(roadAxis) = kAxisId;
  axis::standin::startStake(roadAxis) = 2000;  // displays 2000 + stake
  axis::standin::startStake(axis) = 1000;      // displays 1000 + stake
  const auto road =
      RoadBuilder(roadAxis).segment(0, 1000, makeTwoLaneScheme()).superelevation({{50, L"", {}}}).buildAndRegister();
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].strStake.str(), L"K2+050.000");

  pavix::standin::setRoadAxis(*road, nullptr);  // keeps the alignment's identifier
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].strStake.str(), L"K1+050.000");
}

// Each section starts afresh: the first value for the axis band of every section goes left.
TEST_F(SuperElevTableTest, TheAxisBandsFirstValueGoesLeftInEverySection) {
  registerRoad(makeTwoLaneScheme(), {{100, L"a", {{2, -2}}}, {200, L"b", {{2, 3}}}});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 1, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 2);
  expectBandCells(rows[0], {L"-2.0", L"", L"", L"", L"", L"", L"", L""});
  expectBandCells(rows[1], {L"3.0", L"", L"", L"", L"", L"", L"", L""});
}

// A kind-5 band beside the axis band fills only the cell of its side; only at the axis does it
// fill both.
TEST_F(SuperElevTableTest, AKindFiveBandOffTheAxisFillsOnlyItsSide) {
  const auto scheme = std::make_shared<CRDBandScheme>(
      std::vector<CRDBandDef>{CRDBandDef(pavix::kMedian, 1, 0), CRDBandDef(pavix::kCarriageway, 7, -2),
                              CRDBandDef(pavix::kMedian, 1, 0)},
      1, RoadCenterPos::kInside, 3.5);
  registerRoad(scheme, {{100, L"left", {{0, 1.5}}}, {200, L"right", {{2, 2.5}}}});
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 1, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 2);
  expectBandCells(rows[0], {L"", L"1.5", L"", L"", L"", L"", L"", L""});
  expectBandCells(rows[1], {L"", L"", L"", L"2.5", L"", L"", L"", L""});
}

// The road is found before the alignment's identifier is read, and the road's alignment is asked
// for each row, after the row's axis band: nothing of it is asked when no row results.
TEST_F(SuperElevTableTest, HostCallsOfTheRoadAndItsAlignmentInOrder) {
  registerRoad(makeTwoLaneScheme(), {{100, L"a", {}}, {200, L"b", {}}, {900, L"out of range", {}}});
  {
    pavix::standin::HostCallRecording recording;
    ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 0, 800));
    const std::vector<std::string> expected = {
        "IqDatabase::GetObjects",    "CRDAxis::ID",      "CRBRoadObj::GetSuperelevations",
        "CRDBandScheme::GetAxisPos", "CRBRoadObj::Axis", "CRDBandScheme::GetAxisPos",
        "CRBRoadObj::Axis",
    };
    EXPECT_EQ(recording.calls(), expected);
  }
  pavix::standin::HostCallRecording recording;
  ASSERT_TRUE(CDrawSuperElevTable::GetData(axis, 3, rows, 950, 1000));
  EXPECT_EQ(rows.size(), 0);
  const std::vector<std::string> expected = {"IqDatabase::GetObjects", "CRDAxis::ID", "CRBRoadObj::GetSuperelevations"};
  EXPECT_EQ(recording.calls(), expected);
}

}  // namespace
