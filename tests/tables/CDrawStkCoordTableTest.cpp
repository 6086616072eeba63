// Tests of the stake coordinate table: the caller's stakes in order, offset points, azimuths.
#include "Quillet/CDrawStkCoordTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Pub/LazyTransCoord.h"
#include "Pub/VelquinSettings.h"
#include "builders/AlignmentBuilder.h"
#include "tables/PlanTableFixture.h"
#include "tables/SentinelRow.h"

namespace {

using namespace quillet::test;
using Rows = lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>>;
using Stakes = lumo::Array<double, lumo::MemoryAllocator<double>>;

constexpr double kRadius = 100.0;

std::vector<std::wstring> stakeTexts(const Rows& rows) {
  std::vector<std::wstring> out;
  for (const ZZZBB_STRUCT& row : rows) out.push_back(text(row.strStake));
  return out;
}

using CDrawStkCoordTableGetData = PlanTableTest;

TEST_F(CDrawStkCoordTableGetData, OffsetPointsOnAnArcLieOnConcentricCircles) {
  // A right-turning arc from the origin heading +X has its centre C = (0, -R). At stake s the
  // alignment point is C + R (sin t, cos t), t = s / R, and the point d to the right (towards the
  // centre) is C + (R - d)(sin t, cos t); the tangent azimuth is 90 degrees + t whatever d is.
  struct Case {
    const char* name;
    double stake;
    double offset;
  };
  const Case cases[] = {
      {"on the alignment", 50.0, 0.0},
      {"5 m to the right", 50.0, 5.0},
      {"5 m to the left", 50.0, -5.0},
      {"at the arc's end, 2.5 m right", 100.0, 2.5},
  };
  auto axis = axisOfElements(0.0, {quillet::builders::arcElement(kRadius, 100.0, 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = c.stake / kRadius;
    const double r = kRadius - c.offset;
    Rows rows;
    rows.append(sentinelRow(&ZZZBB_STRUCT::strStake));
    ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{c.stake}, c.offset, 4, rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(text(rows[0].strStake), L"sentinel");
    EXPECT_EQ(text(rows[1].strStake), stakeLabel(c.stake, 3));
    EXPECT_EQ(text(rows[1].strX), fixed(r * std::sin(t), 4));
    EXPECT_EQ(text(rows[1].strY), fixed(-kRadius + r * std::cos(t), 4));
    EXPECT_EQ(text(rows[1].strAzimuth), fixed(90.0 + t / kDegree, 3) + L"°");
  }
}

TEST_F(CDrawStkCoordTableGetData, PositiveOffsetOnANorthboundTangentLiesTowardsPlusX) {
  auto axis = straightAxis(100.0, kPi / 2.0);
  Rows rows;
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{40.0}, 5.0, 3, rows));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(text(rows[0].strX), L"5.000");   // (0, 40) moved 5 towards +X
  EXPECT_EQ(text(rows[0].strY), L"40.000");
  EXPECT_EQ(text(rows[0].strAzimuth), L"0.000°");  // heading north
}

TEST_F(CDrawStkCoordTableGetData, StakesKeepTheCallersOrderInsideTheWidenedRange) {
  const double start = 10.0;
  const double end = 20.0;
  struct Case {
    const char* name;
    std::vector<double> stakes;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {"empty list", {}, {}},
      {"none in range", {5.0, 25.0}, {}},
      {"descending and repeated", {18.0, 12.0, 18.0}, {L"K0+018.000", L"K0+012.000", L"K0+018.000"}},
      {"bounds widened by 0.001", {start - 0.001, start - 0.0011, end + 0.001, end + 0.0011},
       {L"K0+009.999", L"K0+020.001"}},
  };
  auto axis = straightAxis(100.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stakes stakes;
    for (double s : c.stakes) stakes.append(s);
    Rows rows;
    EXPECT_TRUE(CDrawStkCoordTable::GetData(*axis, start, end, stakes, 0.0, 3, rows));
    EXPECT_EQ(stakeTexts(rows), c.listed);
  }
}

TEST_F(CDrawStkCoordTableGetData, StakeOffTheAlignmentShowsNoPoint) {
  // The alignment ends at 100; 150 lies in the range but has no point, so its row carries only
  // the stake, and the next row its own point and direction.
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 200.0, Stakes{150.0, 60.0}, 0.0, 3, rows));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(text(rows[0].strStake), L"K0+150.000");
  EXPECT_EQ(text(rows[0].strX), L"");
  EXPECT_EQ(text(rows[0].strY), L"");
  EXPECT_EQ(text(rows[0].strAzimuth), L"");
  EXPECT_EQ(text(rows[1].strX), L"60.000");
  EXPECT_EQ(text(rows[1].strAzimuth), L"90.000°");
}

TEST_F(CDrawStkCoordTableGetData, RangesThatHoldNoStakeMakeNoRow) {
  auto axis = straightAxis(100.0, kPi / 2.0);
  for (const StakeRangeCase& c : kRangesHoldingNothing) {
    SCOPED_TRACE(c.name);
    Rows rows;
    rows.append(sentinelRow(&ZZZBB_STRUCT::strStake));
    EXPECT_TRUE(CDrawStkCoordTable::GetData(*axis, c.start, c.end, Stakes{40.0}, 0.0, 3, rows));
    EXPECT_EQ(rows.size(), 1);
  }
}

TEST_F(CDrawStkCoordTableGetData, DecimalsOutsideTheUsualCountsFormatAsTheHostSays) {
  // Northbound straight: stake 40 lies at (0, 40). The host's number text takes a negative count
  // as 0 decimals.
  struct Case {
    const char* name;
    int decimals;
    const wchar_t* y;
  };
  const Case cases[] = {
      {"negative", -1, L"40"},
      {"very negative", std::numeric_limits<int>::min(), L"40"},
      {"many", 17, L"40.00000000000000000"},
  };
  auto axis = straightAxis(100.0, kPi / 2.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{40.0}, 0.0, c.decimals, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0].strY), c.y);
  }
}

TEST_F(CDrawStkCoordTableGetData, OtherAngleFormatPrintsTheBareNumber) {
  pavix::standin::setAngleFormat(1, 6);
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{10.0}, 0.0, 3, rows));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(text(rows[0].strAzimuth), L"90.000");
}

TEST_F(CDrawStkCoordTableGetData, SecondCallAppendsAfterTheFirst) {
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{10.0}, 0.0, 3, rows));
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{20.0}, 0.0, 3, rows));
  EXPECT_EQ(stakeTexts(rows), (std::vector<std::wstring>{L"K0+010.000", L"K0+020.000"}));
}

// The tangent is normalised before the offset is laid across it, whatever its length; and the
// offset point is transformed in place, so a host that leaves the output of an identity
// transformation untouched still shows it.
TEST_F(CDrawStkCoordTableGetData, OffsetPointsFromTangentsOfAnyLengthTransformedInPlace) {
  struct Case {
    const char* name;
    double tangentLength;
  };
  const Case cases[] = {{"a long tangent", 3.0}, {"a short tangent", 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto axis = straightAxis(100.0, kPi / 2.0);
    axis::standin::tangentLength(*axis) = c.tangentLength;
    const pavix::standin::ScopedLazyTransCoord lazy;
    Rows rows;
    ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{40.0}, 5.0, 3, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0].strX), L"5.000");  // (0, 40) moved 5 towards +X
    EXPECT_EQ(text(rows[0].strY), L"40.000");
    EXPECT_EQ(text(rows[0].strAzimuth), L"0.000°");
  }
}

// The listed stakes are own stakes for the range and the lookup; only the stake cell shows the
// displayed one, on either side of the stake equation.
TEST_F(CDrawStkCoordTableGetData, StakesInTheOwnMeasureDisplayed) {
  auto axis = straightAxis(200.0, 0.0);
  giveDisplayedStakes(*axis);
  Rows rows;
  ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 160.0, Stakes{50.0, 150.0, 170.0}, 0.0, 1, rows));
  ASSERT_EQ(stakeTexts(rows), (std::vector<std::wstring>{L"K1+050.000", L"K2+550.000"}));
  EXPECT_EQ(text(rows[0].strX), L"50.0");
  EXPECT_EQ(text(rows[1].strX), L"150.0");
}

}  // namespace
