// Rows of the widening table: the road of the alignment, which widenings are listed and in what
// order, the full widening value, the lengths and the areas.
#include "Quillet/CDrawWidenTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "PavixCore/HostCallLog.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinSys.h"
#include "Road/CRBRoadObj.h"
#include "Road/RoadSettings.h"
#include "Road/WideningRegionSettings.h"
#include "builders/RoadBuilder.h"
#include "builders/WideningBuilder.h"
#include "support/CommaDecimalLocale.h"
#include "widening/WideningScene.h"

namespace {

using pavix::CRBRoadObj;
using quillet::builders::CurveWidening;
using quillet::builders::LaneLayout;
using quillet::builders::makeTwoLaneScheme;
using quillet::builders::RoadBuilder;
using quillet::builders::WideningBuilder;
using Rows = lumo::Array<ROADWIDEN_STRUCT, lumo::ObjectAllocator<ROADWIDEN_STRUCT>>;

constexpr int kLeft = -1;

// The transition area of the widening table: W/2 sqrt(a^2 - W^2), 0 for a transition shorter than W.
double transitionArea(double a, double w) { return a >= w ? 0.5 * w * std::sqrt(a * a - w * w) : 0.0; }

// `value` rounded half up to three decimals.
double roundedTo3(double value) { return std::floor(value * 1000.0 + 0.5) / 1000.0; }

class WidenTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pavix::standin::ResetHost();
    ROADWIDEN_STRUCT sentinel;
    sentinel.strJDName = L"sentinel";
    rows.append(sentinel);
  }
  void TearDown() override { pavix::standin::ResetHost(); }

  // A registered road on `axis` over its whole length with the two-lane scheme (6 m to either edge).
  std::shared_ptr<CRBRoadObj> roadOn(CRDAxis& axis, const LaneLayout& layout = LaneLayout()) {
    return RoadBuilder(axis).segment(0, axis.AxisLength(), makeTwoLaneScheme(layout)).buildAndRegister();
  }

  // The one row appended after the sentinel.
  const ROADWIDEN_STRUCT& onlyRow() {
    EXPECT_EQ(rows.size(), 2);
    return rows[rows.size() - 1];
  }

  Rows rows;
};

TEST_F(WidenTableTest, FalseWithoutDatabaseOrRoad) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(200);
  pavix::standin::StandinSys::Instance().SetAvailable(false);
  EXPECT_FALSE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 200));
  pavix::standin::StandinSys::Instance().SetAvailable(true);
  EXPECT_FALSE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 200));
  // A road on another alignment does not count.
  const std::unique_ptr<CRDAxis> other = quillet::test::straightAxis(200);
  roadOn(*other);
  EXPECT_FALSE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 200));
  EXPECT_EQ(rows.size(), 1);
  // A road without widenings: true and no row.
  roadOn(*axis);
  EXPECT_TRUE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 200));
  EXPECT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].strJDName.str(), L"sentinel");
}

TEST_F(WidenTableTest, WideningOnALeftCurve) {
  // Straight 100 m, arc R 300 of 200 m to the left, straight 100 m. The widening runs from 80 to
  // 330, its full widening of 1.5 m from 120 to 280 on the arc.
  const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(100, 300, 200, kLeft, 100);
  WideningBuilder(*roadOn(*axis)).widening({80, 120, 280, 330, 1.5}).build();
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 400));
  const ROADWIDEN_STRUCT& row = onlyRow();
  EXPECT_EQ(row.strJDName.str(), L"JD1");
  // The JD stake: the arc's start plus its tangent length 300 tan(200 / 600) = 103.876.
  EXPECT_EQ(row.strStake.str(), L"K0+203.876");
  EXPECT_EQ(row.strRadius.str(), L"300.000");
  EXPECT_EQ(row.strArcLength.str(), L"200.000");
  EXPECT_EQ(row.strFullWiden.str(), L"1.500");
  EXPECT_EQ(row.strStartLength.str(), L"40.000");
  EXPECT_EQ(row.strEndLength.str(), L"50.000");
  EXPECT_EQ(row.strWidenLength.str(), L"250.000");
  // Transitions W/2 sqrt(a^2 - W^2) for a = 40 and 50, and the ring sector of angle 160 / 300
  // between the radii 294 - 1.5 and 294 (the road edge 6 m inside the axis): 302.062 in all.
  const double total = transitionArea(40, 1.5) + transitionArea(50, 1.5) +
                       (160.0 / 300.0) / 2 * (294.0 * 294.0 - 292.5 * 292.5);
  EXPECT_EQ(row.strArea.str(), L"302.062");
  EXPECT_DOUBLE_EQ(row.dArea, roundedTo3(total));
  EXPECT_TRUE(row.strExtra.IsEmpty());
  EXPECT_EQ(rows[0].strJDName.str(), L"sentinel");
}

TEST_F(WidenTableTest, CellsIgnoreACommaDecimalLocale) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(100, 300, 200, kLeft, 100);
  WideningBuilder(*roadOn(*axis)).widening({80, 120, 280, 330, 1.5}).build();
  const quillet::test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 400));
  const ROADWIDEN_STRUCT& row = onlyRow();
  // The same cells as in the "C" locale (WideningOnALeftCurve).
  EXPECT_EQ(row.strFullWiden.str(), L"1.500");
  EXPECT_EQ(row.strRadius.str(), L"300.000");
  EXPECT_EQ(row.strArea.str(), L"302.062");
  EXPECT_DOUBLE_EQ(row.dArea, 302.062);
}

TEST_F(WidenTableTest, EstimateWhenTheStripCannotBeMeasured) {
  // fs = 100, fe = 160 about an arc of R 250 and L 40; the road edge (260.25 m from the axis) lies
  // beyond the arc's centre, so the area is estimated: r1 = (60 - 40) 1.2 = 24,
  // r2 = (62500 - 61901.44) 0.16 / 2 = 47.8848, A0 = 71.8848, without transitions.
  const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(110, 250, 40, kLeft, 100);
  LaneLayout wide;
  wide.softShoulderWidth = 255.0;
  WideningBuilder(*roadOn(*axis, wide)).widening({100, 100, 160, 160, 1.2}).build();
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 4, rows, 0, 250));
  const ROADWIDEN_STRUCT& row = onlyRow();
  EXPECT_EQ(row.strRadius.str(), L"250.0000");
  EXPECT_EQ(row.strArcLength.str(), L"40.0000");
  EXPECT_EQ(row.strArea.str(), L"71.8848");
  EXPECT_DOUBLE_EQ(row.dArea, 71.885);
}

TEST_F(WidenTableTest, RoundedAreaHasThreeDecimalsWhateverTheCellsHave) {
  // On a straight: no JD, no arc; the strip is 10 m x 1.23457 m = 12.3457 m2.
  struct Case {
    int decimals;
    const wchar_t* area;
    const wchar_t* length;
  } cases[] = {{2, L"12.35", L"10.00"}, {4, L"12.3457", L"10.0000"}, {0, L"12", L"10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimals);
    pavix::standin::ResetHost();
    const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(200);
    WideningBuilder(*roadOn(*axis)).widening({50, 50, 60, 60, 1.23457}).build();
    Rows out;
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, c.decimals, out, 0, 200));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].strArea.str(), c.area);
    EXPECT_EQ(out[0].strWidenLength.str(), c.length);
    EXPECT_DOUBLE_EQ(out[0].dArea, 12.346);
    EXPECT_TRUE(out[0].strJDName.IsEmpty());
    EXPECT_TRUE(out[0].strStake.IsEmpty());
    EXPECT_TRUE(out[0].strRadius.IsEmpty());
    EXPECT_TRUE(out[0].strArcLength.IsEmpty());
  }
}

TEST_F(WidenTableTest, TransitionAreas) {
  // On a straight, full widening W = 1.5 from 100 to 200 (area 150); transitions of length a and b.
  // One shorter than W has area 0, continuous with W/2 sqrt(a^2 - W^2) at a = W.
  struct Case {
    const char* name;
    double a;
    double b;
  } cases[] = {
      {"long transitions", 40, 50},
      {"shorter than W and equal to W", 1.0, 1.5},
      {"none", 0, 0},
      {"just longer than W", 1.6, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::ResetHost();
    const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(400);
    WideningBuilder(*roadOn(*axis)).widening({100 - c.a, 100, 200, 200 + c.b, 1.5}).build();
    Rows out;
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 6, out, 0, 400));
    ASSERT_EQ(out.size(), 1);
    const double total = transitionArea(c.a, 1.5) + transitionArea(c.b, 1.5) + 100 * 1.5;
    EXPECT_NEAR(std::stod(std::wstring(out[0].strArea.str())), total, 2e-6);
    EXPECT_DOUBLE_EQ(out[0].dArea, roundedTo3(total));
  }
}

TEST_F(WidenTableTest, FullWideningFromTheFirstSectionThatWidens) {
  struct Case {
    const char* name;
    void (*edit)(pavix::CurveWideningRegion2&);
    const wchar_t* fullWiden;
    double area;  // on the straight, with transitions of 40 m either side
  } cases[] = {
      {"named full widening start", [](pavix::CurveWideningRegion2&) {}, L"1.200",
       2 * transitionArea(40, 1.2) + 100 * 1.2},
      {"entries add up",
       [](pavix::CurveWideningRegion2& r) {
         r.vecSections[1].vecEntries = {{0, 0.7}, {4, 0.5}};
       },
       L"1.200", 2 * transitionArea(40, 1.2) + 100 * 1.2},
      {"named otherwise", [](pavix::CurveWideningRegion2& r) { r.vecSections[1].strName = L"全加宽"; }, L"0.000", 0.0},
      {"an earlier section widens under another name",
       [](pavix::CurveWideningRegion2& r) {
         r.vecSections[0].bHasWiden = true;
       },
       L"0.000", 0.0},
      {"no section widens",
       [](pavix::CurveWideningRegion2& r) {
         for (pavix::SegmentWidenSection& s : r.vecSections) s.bHasWiden = false;
       },
       L"0.000", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::ResetHost();
    const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(400);
    const std::vector<pavix::CRBWideningObj*> added =
        WideningBuilder(*roadOn(*axis)).widening({60, 100, 200, 240, 1.2}).build();
    c.edit(*added[0]->GetRegionDef());
    Rows out;
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, out, 0, 400));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].strFullWiden.str(), c.fullWiden);
    EXPECT_NEAR(out[0].dArea, roundedTo3(c.area), 1e-9);
  }
}

TEST_F(WidenTableTest, OnlyWideningsWithAllSectionsInTheRange) {
  // Table range [100, 300]; the sections of each widening are moved so that one lies at `stake`.
  struct Case {
    const char* name;
    double stake;
    bool listed;
  } cases[] = {
      {"at the end plus 0.001", 300 + 0.001, true},
      {"at the end plus 0.002", 300 + 0.002, false},
      {"at the start minus 0.001", 100 - 0.001, true},
      {"at the start minus 0.002", 100 - 0.002, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::ResetHost();
    const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(400);
    const std::vector<pavix::CRBWideningObj*> added =
        WideningBuilder(*roadOn(*axis)).widening({150, 160, 240, 250, 1.0}).build();
    added[0]->GetRegionDef()->vecSections[c.stake > 200 ? 3 : 0].dStake = c.stake;
    Rows out;
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, out, 100, 300));
    EXPECT_EQ(out.size(), c.listed ? 1 : 0);
  }
}

TEST_F(WidenTableTest, RowsInAscendingMinStakeOfTheLastRoad) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(1000);
  // An earlier road on the same alignment is not used.
  WideningBuilder(*roadOn(*axis)).widening({100, 110, 190, 200, 9.0}).build();
  // Added in descending order; null objects, a null region and failing range getters give no row.
  const std::shared_ptr<CRBRoadObj> road = roadOn(*axis);
  const std::vector<pavix::CRBWideningObj*> added = WideningBuilder(*road)
                                                        .widening({700, 710, 790, 800, 3.0})
                                                        .widening({400, 410, 490, 500, 2.0})
                                                        .widening({100, 110, 190, 200, 1.0})
                                                        .widening({300, 310, 390, 400, 4.0})
                                                        .widening({500, 510, 590, 600, 5.0})
                                                        .widening({600, 610, 690, 700, 6.0})
                                                        .build();
  added[3]->SetRegionDef(nullptr);
  pavix::standin::setWideningRangeFails(*added[4]->GetRegionDef(), true);
  pavix::standin::setFullRangeFails(*added[5]->GetRegionDef(), true);
  pavix::standin::wideningEntries(*road).insert(pavix::standin::wideningEntries(*road).begin(), nullptr);
  pavix::standin::wideningEntries(*road).push_back(nullptr);
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 1, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].strJDName.str(), L"sentinel");
  EXPECT_EQ(rows[1].strFullWiden.str(), L"1.0");
  EXPECT_EQ(rows[2].strFullWiden.str(), L"2.0");
  EXPECT_EQ(rows[3].strFullWiden.str(), L"3.0");
}

TEST_F(WidenTableTest, LengthsFromTheWideningRange) {
  // The host's widening range runs backwards (300 to 100) around a full range of 150 to 250: the
  // transitions are |fs - ws| = 150 and |we - fe| = 150, the whole length we - ws = -200.
  const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(400);
  const std::vector<pavix::CRBWideningObj*> added =
      WideningBuilder(*roadOn(*axis)).widening({100, 150, 250, 300, 1.0}).build();
  pavix::CurveWideningRegion2& region = *added[0]->GetRegionDef();
  pavix::standin::setWideningRange(region, 300, 100);
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 2, rows, 0, 400));
  const ROADWIDEN_STRUCT& row = onlyRow();
  EXPECT_EQ(row.strStartLength.str(), L"150.00");
  EXPECT_EQ(row.strEndLength.str(), L"150.00");
  EXPECT_EQ(row.strWidenLength.str(), L"-200.00");
}

// The road list comes first; the alignment's identifier is read to pick the road from it.
TEST_F(WidenTableTest, TheRoadsAreListedBeforeTheAlignmentIsIdentified) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(100, 300, 200, kLeft, 100);
  WideningBuilder(*roadOn(*axis)).widening({80, 120, 280, 330, 1.5}).build();
  pavix::standin::HostCallRecording recording;
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 400));
  ASSERT_GE(recording.calls().size(), 2u);
  EXPECT_EQ(recording.calls()[0], "IqDatabase::GetObjects");
  EXPECT_EQ(recording.calls()[1], "CRDAxis::ID");
}

// The range test and the geometry take own stakes; the JD stake cell shows the displayed stake:
// a start stake of 1000 and a stake equation at own stake 150 reading 3000 from there on.
TEST_F(WidenTableTest, OwnStakesForTheRangeDisplayedStakeForTheJd) {
  const std::unique_ptr<CRDAxis> axis = quillet::test::lineArcLine(100, 300, 200, kLeft, 100);
  axis::standin::startStake(*axis) = 1000.0;
  axis::standin::stakeEquations(*axis) = {CRDAxis::StakeEquation{150.0, 3000.0}};
  WideningBuilder(*roadOn(*axis)).widening({80, 120, 280, 330, 1.5}).build();
  ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 3, rows, 0, 400));
  const ROADWIDEN_STRUCT& row = onlyRow();
  EXPECT_EQ(row.strJDName.str(), L"JD1");
  // Own JD stake 203.876 (the arc's start plus 300 tan(200 / 600)), displayed 3000 + 53.876.
  EXPECT_EQ(row.strStake.str(), L"K3+053.876");
  EXPECT_EQ(row.strStartLength.str(), L"40.000");
}

TEST_F(WidenTableTest, AMinStakeThatIsNotANumberKeepsTheOthersAscending) {
  // Four widenings on a straight, each identified by its full widening W; the one with W = 9 has
  // a MinStake() that is not a number (its widening range still comes from the region). The
  // others must come out by MinStake() ascending, 100, 200, 300, and the one without a number
  // after them. Given in the order 300, 100, NaN, 200, a plain "<" left 200 behind the NaN.
  struct Case {
    const char* name;
    std::vector<int> order;  // indices into `widenings`, the order the road lists them in
  } cases[] = {
      {"the NaN between", {2, 0, 3, 1}},
      {"the NaN first", {3, 2, 1, 0}},
      {"the NaN last", {1, 2, 0, 3}},
  };
  const quillet::builders::CurveWidening widenings[] = {
      {100, 110, 190, 200, 1.0}, {200, 210, 290, 300, 2.0}, {300, 310, 390, 400, 3.0}, {500, 510, 590, 600, 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::ResetHost();
    const std::unique_ptr<CRDAxis> axis = quillet::test::straightAxis(1000);
    const std::shared_ptr<pavix::CRBRoadObj> road =
        RoadBuilder(*axis).segment(0, 1000, makeTwoLaneScheme()).buildAndRegister();
    WideningBuilder builder(*road);
    for (const int i : c.order) builder.widening(widenings[i]);
    for (pavix::CRBWideningObj* added : builder.build()) {
      if (added->MaxStake() == 600) added->SetStakes(std::numeric_limits<double>::quiet_NaN(), 600);
    }
    Rows listed;
    ROADWIDEN_STRUCT sentinel;
    sentinel.strFullWiden = L"sentinel";
    listed.append(sentinel);
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 1, listed, 0, 1000));
    ASSERT_EQ(listed.size(), 5);
    const wchar_t* const expected[] = {L"sentinel", L"1.0", L"2.0", L"3.0", L"9.0"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(listed[i].strFullWiden.str(), expected[i]) << "row " << i;
  }
}

}  // namespace
