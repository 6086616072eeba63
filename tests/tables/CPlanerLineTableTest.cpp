// Tests of the line, curve and turning-angle table and of its degrees-minutes-seconds text.
#include "Quillet/CPlanerLineTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Quillet/detail/TableCells.h"
#include "builders/AlignmentBuilder.h"
#include "tables/PlanTableFixture.h"
#include "tables/SentinelRow.h"

namespace {

using namespace quillet::test;
using Rows = lumo::Array<PLANERLINE_STRUCT, lumo::ObjectAllocator<PLANERLINE_STRUCT>>;

const wchar_t kClockwise[] = L"顺时针";
const wchar_t kCounterClockwise[] = L"逆时针";

TEST(AngleToDmsString, TruncatesDegreesAndMinutesAndRoundsSeconds) {
  struct Case {
    const char* name;
    double degrees;
    const wchar_t* text;
  };
  // Hand calculations: D and M truncated, S = (m - M) * 60 rounded, halves up, 60 carried.
  const Case cases[] = {
      {"zero", 0.0, L"0°0′0″"},
      {"a tenth of a microdegree short of 30", 29.9999999, L"30°0′0″"},  // S = 59.99964 -> 60, carried twice
      {"half a degree", 30.5, L"30°30′0″"},
      {"within half a second of 360", 359.99999, L"360°0′0″"},  // S = 59.964 -> 60
      {"5.05 held as 5.04999...", 5.05, L"5°3′0″"},  // m = 2.99999..., S -> 60, carried
      {"the usual kind", 123.4566667, L"123°27′24″"},  // m = 27.400002, S = 24.0001
      {"a half second goes up", 0.03125, L"0°1′53″"},  // m = 1.875 exactly, S = 52.5 exactly
      {"seconds rounded up", 61.35211024345884, L"61°21′8″"},  // S = 7.597
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(quillet::detail::AngleToDmsString(c.degrees)), c.text);
  }
}

TEST(AngleToDmsString, NoTextForAnAngleThatIsNotFinite) {
  for (double degrees : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
    SCOPED_TRACE(degrees);
    EXPECT_EQ(text(quillet::detail::AngleToDmsString(degrees)), L"");
  }
}

// A unit laid out by hand from the origin heading +X, its elements end to end on the X axis (the
// table prints the stored start points; the lookups are not used).
CCurveData handUnit(int kind, int turn, const std::vector<CElement>& elements) {
  CCurveData unit;
  unit.nKind = kind;
  unit.nCurveType = kind == 0 ? 0 : 1;
  unit.nTurn = turn;
  unit.dStartDir = 0.0;
  double x = 0.0;
  for (CElement e : elements) {
    e.ptStart = OdGePoint3d(x, 0.0, 0.0);
    x += e.dLength;
    e.ptEnd = OdGePoint3d(x, 0.0, 0.0);
    unit.arrElements.append(e);
  }
  return unit;
}

CElement element(short kind, double length, double radius, double a = 0.0) {
  CElement e;
  e.nType = kind;
  e.dLength = length;
  e.dRadius = radius;
  e.dA = a;
  if (kind == CElement::kArc) e.dStartRadius = e.dEndRadius = radius;
  if (kind == CElement::kTransition) e.dEndRadius = radius;
  return e;
}

std::vector<double> stakesOf(const CPlanerLineTable& table) {
  return std::vector<double>(table.m_arrElementStakes.begin(), table.m_arrElementStakes.end());
}

using CPlanerLineTableGetData = PlanTableTest;

TEST_F(CPlanerLineTableGetData, SymmetricCurveListsItsFiveElements) {
  auto axis = symmetricCurveAxis();
  const SymmetricCurve c = symmetricCurve();
  const TransitionShift s = transitionShift(kCurveRadius, kCurveLs);
  const double end = c.HZ + (kCurveTail - c.T);
  // The HY point is the clothoid's end, to the right of +X; HZ lies T beyond the JD on the
  // outgoing tangent.
  const double hyX = c.ZH + s.x;
  const double hyY = -s.y;
  const double hzX = kCurveJdStake + c.T * std::cos(-kCurveAlpha);
  const double hzY = c.T * std::sin(-kCurveAlpha);
  // Azimuths: 90 degrees along +X; the transition turns by b0 = 0.1 rad = 5.7295780 degrees, so
  // the arc starts at 95.7295780 (43.77468 minutes, seconds 46.48 -> 46) and ends at
  // 115 - 5.7295780 = 109.2704220 (16.22532 minutes, seconds 13.52 -> 14).
  struct Expected {
    const wchar_t* kind;
    double from;
    double to;
    double x;
    double y;
    const wchar_t* azimuth;
    const wchar_t* radius;
    const wchar_t* spiral;
  };
  const Expected expected[] = {
      {L"直线", 0.0, c.ZH, 0.0, 0.0, L"90°0′0″", L"", L""},
      {L"缓和曲线", c.ZH, c.HY, c.ZH, 0.0, L"90°0′0″", L"300.000", L"134.164"},  // A = sqrt(300 * 60)
      {L"圆曲线", c.HY, c.YH, hyX, hyY, L"95°43′46″", L"300.000", L""},
      {L"缓和曲线", c.YH, c.HZ, 0.0, 0.0, L"109°16′14″", L"300.000", L"134.164"},
      {L"直线", c.HZ, end, hzX, hzY, L"115°0′0″", L"", L""},
  };

  CPlanerLineTable table;
  Rows rows;
  ASSERT_TRUE(table.GetData(*axis, 3, rows, 0.0, 2000.0));
  ASSERT_EQ(rows.size(), 5);
  for (int i = 0; i < 5; ++i) {
    const Expected& e = expected[i];
    const PLANERLINE_STRUCT& row = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(text(row.strType), e.kind);
    EXPECT_EQ(text(row.strStartStake), stakeLabel(e.from, 3));
    EXPECT_EQ(text(row.strEndStake), stakeLabel(e.to, 3));
    if (i != 3) {  // the YH point has no simple closed form here
      EXPECT_EQ(text(row.strX), fixed(e.x, 3));
      EXPECT_EQ(text(row.strY), fixed(e.y, 3));
    }
    EXPECT_EQ(text(row.strAzimuth), e.azimuth);
    EXPECT_EQ(text(row.strRadius), e.radius);
    EXPECT_EQ(text(row.strSpiralParam), e.spiral);
    EXPECT_EQ(text(row.strLength), fixed(e.to - e.from, 3));
    EXPECT_EQ(text(row.strTurn), kClockwise);  // a right turn; the straights carry the text too
  }
  const std::vector<double> stakes = stakesOf(table);
  const double expectedStakes[] = {0.0, c.ZH, c.HY, c.YH, c.HZ};
  ASSERT_EQ(stakes.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(stakes[i], expectedStakes[i], 1e-6) << i;
}

TEST_F(CPlanerLineTableGetData, PartialRangeKeepsTheDirectionsOfSkippedElements) {
  // Only the elements starting at HY and YH begin inside (ZH + 1 - 0.01, YH + 1 + 0.01).
  auto axis = symmetricCurveAxis();
  const SymmetricCurve c = symmetricCurve();
  CPlanerLineTable table;
  Rows rows;
  ASSERT_TRUE(table.GetData(*axis, 3, rows, c.ZH + 1.0, c.YH + 1.0));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(text(rows[0].strType), L"圆曲线");
  EXPECT_EQ(text(rows[0].strAzimuth), L"95°43′46″");  // as in the whole table
  EXPECT_EQ(text(rows[1].strAzimuth), L"109°16′14″");
  EXPECT_EQ(stakesOf(table).size(), 2u);
}

TEST_F(CPlanerLineTableGetData, StartStakeMustLieStrictlyInsideTheWidenedRange) {
  // One straight starting at 0: the widened bounds 0.01 - 0.01 and -0.01 + 0.01 are exactly 0.
  const StakeRangeCase cases[] = {
      {"start bound exactly at the stake", 0.01, 50.0, 0},
      {"starts 0.005 before the range", 0.005, 50.0, 1},
      {"end bound exactly at the stake", -5.0, -0.01, 0},
      {"end bound 0.005 short of the stake", -5.0, -0.005, 1},
  };
  auto axis = straightAxis(100.0, 0.0);
  for (const StakeRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlanerLineTable table;
    Rows rows;
    EXPECT_TRUE(table.GetData(*axis, 3, rows, c.start, c.end));
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(static_cast<int>(stakesOf(table).size()), c.rows);
  }
}

TEST_F(CPlanerLineTableGetData, RangesThatHoldNoStakeMakeNoRow) {
  auto axis = straightAxis(100.0, kPi / 2.0);
  for (const StakeRangeCase& c : kRangesHoldingNothing) {
    SCOPED_TRACE(c.name);
    CPlanerLineTable table;
    Rows rows;
    rows.append(sentinelRow(&PLANERLINE_STRUCT::strStartStake));
    EXPECT_TRUE(table.GetData(*axis, 3, rows, c.start, c.end));
    EXPECT_EQ(rows.size(), 1);
  }
}

TEST_F(CPlanerLineTableGetData, NoCurveUnitsChangesNothing) {
  CRDAxis empty;
  CPlanerLineTable table;
  table.m_arrElementStakes.append(-1.0);
  Rows rows;
  rows.append(PLANERLINE_STRUCT());
  EXPECT_FALSE(table.GetData(empty, 3, rows, 0.0, 1000.0));
  EXPECT_EQ(rows.size(), 1);
  EXPECT_EQ(stakesOf(table), std::vector<double>{-1.0});
}

TEST_F(CPlanerLineTableGetData, ElementStakesGrowOverCalls) {
  auto axis = straightAxis(100.0, 0.0);
  CPlanerLineTable table;
  Rows rows;
  ASSERT_TRUE(table.GetData(*axis, 3, rows, 0.0, 100.0));
  ASSERT_TRUE(table.GetData(*axis, 3, rows, 0.0, 100.0));
  EXPECT_EQ(rows.size(), 2);
  EXPECT_EQ(stakesOf(table), (std::vector<double>{0.0, 0.0}));
}

TEST_F(CPlanerLineTableGetData, LastElementOfAKindSevenUnitTurnsTheOtherWay) {
  // Two left-turning arcs (R 100, 50 m: 0.5 rad each). The second starts at azimuth
  // 90 - 28.6479 = 61.3521 degrees (61°21′7.6″) either way; only its turn text differs.
  struct Case {
    const char* name;
    int kind;
    const wchar_t* secondTurn;
  };
  const Case cases[] = {
      {"kind 7 reverses the last element", 7, kClockwise},
      {"kind 1 keeps the unit's turn", 1, kCounterClockwise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRDAxis axis;
    axis::standin::curveUnits(axis).append(
        handUnit(c.kind, -1, {element(CElement::kArc, 50.0, 100.0), element(CElement::kArc, 50.0, 100.0)}));
    CPlanerLineTable table;
    Rows rows;
    ASSERT_TRUE(table.GetData(axis, 3, rows, 0.0, 100.0));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(text(rows[0].strTurn), kCounterClockwise);
    EXPECT_EQ(text(rows[1].strTurn), c.secondTurn);
    EXPECT_EQ(text(rows[1].strAzimuth), L"61°21′8″");
  }
}

TEST_F(CPlanerLineTableGetData, CellsFollowTheElementKind) {
  CRDAxis axis;
  axis::standin::stakeStyle(axis).nDecimals = 4;
  axis::standin::curveUnits(axis).append(handUnit(1, 1,
                                                  {
                                                      element(CElement::kLine, 10.0, CElement::kInfiniteRadius),
                                                      element(CElement::kLine, 0.0005, CElement::kInfiniteRadius),
                                                      element(CElement::kLine, 0.001, CElement::kInfiniteRadius),
                                                      element(CElement::kArc, 20.0, 100000.0),
                                                      element(CElement::kTransition, 30.0, 100000.0, 1732.05),
                                                      element(CElement::kTransition, 30.0, 99999.5, 1732.05),
                                                      element(5, 40.0, 250.0),
                                                  }));
  struct Expected {
    const wchar_t* start;
    const wchar_t* radius;
    const wchar_t* spiral;
    const wchar_t* kind;
  };
  // The element of 0.0005 m makes no row and does not move the stakes after it; one of exactly
  // 0.001 m is listed and does.
  const Expected expected[] = {
      {L"K0+000.0000", L"", L"", L"直线"},
      {L"K0+010.0000", L"", L"", L"直线"},
      {L"K0+010.0010", L"100000.000", L"", L"圆曲线"},  // an arc always shows its radius
      {L"K0+030.0010", L"", L"1732.050", L"缓和曲线"},  // a transition from 100000 on does not
      {L"K0+060.0010", L"99999.500", L"1732.050", L"缓和曲线"},
      {L"K0+090.0010", L"", L"", L""},  // an unknown kind has no kind text
  };
  CPlanerLineTable table;
  Rows rows;
  ASSERT_TRUE(table.GetData(axis, 3, rows, 0.0, 200.0));
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(text(rows[1].strLength), L"0.001");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(rows[i].strStartStake), expected[i].start);
    EXPECT_EQ(text(rows[i].strRadius), expected[i].radius);
    EXPECT_EQ(text(rows[i].strSpiralParam), expected[i].spiral);
    EXPECT_EQ(text(rows[i].strType), expected[i].kind);
  }
}

// The range and the element stake list are in the alignment's own measure; only the stake cells
// show the displayed stake (a start stake of 1000 and a stake equation at 100 reading 2500).
TEST_F(CPlanerLineTableGetData, RangeAndStakeListInTheOwnMeasureCellsDisplayed) {
  auto axis = axisOfElements(0.0, {quillet::builders::lineElement(100), quillet::builders::arcElement(1000, 100, 1),
                                   quillet::builders::lineElement(100)});
  giveDisplayedStakes(*axis);
  CPlanerLineTable table;
  Rows rows;
  ASSERT_TRUE(table.GetData(*axis, 3, rows, 150.0, 300.0));
  ASSERT_EQ(rows.size(), 1);  // the straight from own stake 200
  EXPECT_EQ(text(rows[0].strStartStake), L"K2+600.000");
  EXPECT_EQ(text(rows[0].strEndStake), L"K2+700.000");
  EXPECT_EQ(stakesOf(table), std::vector<double>{200.0});
}

}  // namespace
