// Tests of the main point table: selection by stake range, labels, stakes, coordinates, azimuths.
#include "Quillet/CDrawMainPtTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Axis/StakeCharSetting.h"
#include "Pub/LazyTransCoord.h"
#include "Pub/VelquinSettings.h"
#include "builders/AlignmentBuilder.h"
#include "tables/PlanTableFixture.h"
#include "tables/SentinelRow.h"

namespace {

using namespace quillet::test;
using Rows = lumo::Array<MAINPOINT_STRUCT, lumo::ObjectAllocator<MAINPOINT_STRUCT>>;

using CDrawMainPtTableGetData = PlanTableTest;

TEST_F(CDrawMainPtTableGetData, SymmetricCurveMatchesClosedForm) {
  auto axis = symmetricCurveAxis();
  axis::standin::stakeStyle(*axis).nDecimals = 6;
  const SymmetricCurve c = symmetricCurve();
  const double end = c.HZ + (kCurveTail - c.T);  // the straight after HZ reaches the end point

  Rows rows;
  rows.append(sentinelRow(&MAINPOINT_STRUCT::strAxisName));
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 0.0, 2000.0));
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(text(rows[0].strAxisName), L"sentinel");

  // Stakes and tangent azimuths from the closed form; north is +Y, so heading +X is 90 degrees and
  // a right turn by the transition's deflection b0 = Ls / 2R adds b0.
  const double b0 = c.beta0 / kDegree;
  struct Expected {
    const wchar_t* label;
    double stake;
    double azimuthDegrees;
  };
  const Expected expected[] = {
      {L"QD", 0.0, 90.0},          {L"ZH", c.ZH, 90.0},         {L"HY", c.HY, 90.0 + b0},
      {L"YH", c.YH, 115.0 - b0},   {L"HZ", c.HZ, 115.0},        {L"ZD", end, 115.0},
  };
  for (int i = 0; i < 6; ++i) {
    const Expected& e = expected[i];
    const MAINPOINT_STRUCT& row = rows[i + 1];
    SCOPED_TRACE(e.label);
    EXPECT_EQ(text(row.strAxisName), L"Main");
    EXPECT_EQ(text(row.strPointName), e.label);
    EXPECT_EQ(text(row.strStake), stakeLabel(e.stake, 6));
    EXPECT_EQ(text(row.strAzimuth), fixed(e.azimuthDegrees, 3) + L"°");
  }
  // ZH lies on the first straight, along +X at its stake.
  EXPECT_EQ(text(rows[2].strX), fixed(c.ZH, 3));
  EXPECT_EQ(text(rows[2].strY), L"0.000");
}

TEST_F(CDrawMainPtTableGetData, RangeBoundsIncludeTheTolerance) {
  // The only interesting stake is the start, 0: start - 0.001 and end + 0.001 are exact there.
  const StakeRangeCase cases[] = {
      {"start bound at 0.001 above the stake", 0.001, 50.0, 1},
      {"start bound further above", 0.0011, 50.0, 0},
      {"end bound at 0.001 below the stake", -5.0, -0.001, 1},
      {"end bound further below", -5.0, -0.0011, 0},
      {"empty range far away", 500.0, 600.0, 0},
  };
  auto axis = straightAxis(100.0, 0.0);
  for (const StakeRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    EXPECT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, c.start, c.end));
    ASSERT_EQ(rows.size(), c.rows);
    if (c.rows == 1) {
      EXPECT_EQ(text(rows[0].strPointName), L"QD");
    }
  }
}

TEST_F(CDrawMainPtTableGetData, RangesThatHoldNoStakeMakeNoRow) {
  auto axis = straightAxis(100.0, kPi / 2.0);
  for (const StakeRangeCase& c : kRangesHoldingNothing) {
    SCOPED_TRACE(c.name);
    Rows rows;
    rows.append(sentinelRow(&MAINPOINT_STRUCT::strAxisName));
    EXPECT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, c.start, c.end));
    EXPECT_EQ(rows.size(), 1);
  }
}

TEST_F(CDrawMainPtTableGetData, NoCharacteristicStakesGivesNoRow) {
  CRDAxis empty;
  Rows rows;
  rows.append(sentinelRow(&MAINPOINT_STRUCT::strAxisName));
  EXPECT_TRUE(CDrawMainPtTable::GetData(empty, 3, rows, 0.0, 1000.0));
  EXPECT_EQ(rows.size(), 1);
}

TEST_F(CDrawMainPtTableGetData, StartLabelWinsOnAnAlignmentShorterThanTheTolerance) {
  auto axis = straightAxis(0.0005, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 0.0, 1.0));
  ASSERT_EQ(rows.size(), 2);  // the start and the end, 0.0005 apart
  EXPECT_EQ(text(rows[0].strPointName), L"QD");
  EXPECT_EQ(text(rows[1].strPointName), L"QD");
}

TEST_F(CDrawMainPtTableGetData, LabelsFollowTheCurrentStakeCharacterSet) {
  pavix::standin::setStakeCharSet({L"BEGIN", L"FINISH"});
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 0.0, 100.0));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(text(rows[0].strPointName), L"BEGIN");
  EXPECT_EQ(text(rows[1].strPointName), L"FINISH");
}

TEST_F(CDrawMainPtTableGetData, AzimuthTextFollowsTheAngleFormatOnly) {
  // A straight heading north (+Y, the default north) has azimuth 0; one heading -X has 270.
  struct Case {
    const char* name;
    double direction;
    int format;
    int precision;
    const wchar_t* azimuth;
  };
  const Case cases[] = {
      {"north, degree sign", kPi / 2.0, 0, 3, L"0.000°"},
      {"west, degree sign, precision ignored", kPi, 0, 7, L"270.000°"},
      {"west, other format", kPi, 2, 0, L"270.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::setAngleFormat(c.format, c.precision);
    auto axis = straightAxis(100.0, c.direction);
    Rows rows;
    ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 0.0, 0.0));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0].strAzimuth), c.azimuth);
  }
}

TEST_F(CDrawMainPtTableGetData, CoordinatesAreTransformedWithTheCallersDecimals) {
  // The end of a 100 m straight heading +X is (100, 0); printed with a translation and swapped.
  pavix::standin::setCoordTranslation(1000.0, 2000.0);
  pavix::standin::setCoordSwapXY(true);
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 2, rows, 100.0, 100.0));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(text(rows[0].strX), L"2000.00");
  EXPECT_EQ(text(rows[0].strY), L"1100.00");
  EXPECT_EQ(text(rows[0].strAzimuth), L"90.000°");  // the tangent is not transformed
}

TEST_F(CDrawMainPtTableGetData, SecondCallAppendsAfterTheFirst) {
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 0.0, 0.0));
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 100.0, 100.0));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(text(rows[0].strPointName), L"QD");
  EXPECT_EQ(text(rows[1].strPointName), L"ZD");
}

// A host may leave the output of its coordinate transformation untouched when there is nothing
// to change: the point is transformed in place, so the row still shows it.
TEST_F(CDrawMainPtTableGetData, CoordinatesAreTransformedInPlace) {
  const pavix::standin::ScopedLazyTransCoord lazy;
  auto axis = straightAxis(100.0, 0.0);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 2, rows, 100.0, 100.0));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(text(rows[0].strX), L"100.00");
  EXPECT_EQ(text(rows[0].strY), L"0.00");
}

// The range and the lookups take the alignment's own stake; only the stake cell shows the
// displayed one.
TEST_F(CDrawMainPtTableGetData, RangeAndPointsInTheOwnMeasureStakeDisplayed) {
  auto axis = straightAxis(200.0, 0.0);
  giveDisplayedStakes(*axis);
  Rows rows;
  ASSERT_TRUE(CDrawMainPtTable::GetData(*axis, 3, rows, 150.0, 250.0));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(text(rows[0].strPointName), L"ZD");
  EXPECT_EQ(text(rows[0].strStake), L"K2+600.000");  // 2500 + (200 - 100)
  EXPECT_EQ(text(rows[0].strX), L"200.000");
}

}  // namespace
