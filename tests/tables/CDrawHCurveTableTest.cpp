// Tests of the horizontal curve table: JD rows of built curves against their closed forms, the
// start and end rows, partial ranges, the host's two-JD units laid out by hand, and the element
// cells and row of each unit kind on units laid out by hand after a 100 m straight.
#include "Quillet/CDrawHCurveTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Pub/VelquinSettings.h"
#include "builders/AlignmentBuilder.h"
#include "tables/HandLaidCurveUnits.h"
#include "tables/PlanTableFixture.h"

namespace {

using namespace quillet::test;
using quillet::builders::AlignmentDesign;
using quillet::builders::IntersectionPoint;
using Rows = lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>>;
using Cells = std::map<int, std::wstring>;

// Every cell of `row` is the one given in `expected`, and every other cell is empty.
void expectCells(const PQX_STRUCT& row, const Cells& expected) {
  for (int n = 1; n <= PQX_STRUCT::kCellCount; ++n) {
    const auto it = expected.find(n);
    EXPECT_EQ(text(row.cell(n)), it == expected.end() ? std::wstring() : it->second) << "cell " << n;
  }
}

std::vector<std::wstring> names(const Rows& rows) {
  std::vector<std::wstring> out;
  for (const PQX_STRUCT& row : rows) out.push_back(text(row.cell(1)));
  return out;
}

std::wstring lines(std::initializer_list<std::wstring> values) {
  std::wstring out;
  for (const std::wstring& v : values) out += (out.empty() ? L"" : L"\n") + v;
  return out;
}

using CDrawHCurveTableGetData = PlanTableTest;

TEST_F(CDrawHCurveTableGetData, SymmetricCurveMatchesClosedForm) {
  auto axis = symmetricCurveAxis();
  axis::standin::stakeStyle(*axis).nDecimals = 6;
  const SymmetricCurve c = symmetricCurve();
  const auto number = [](double v) { return fixed(v, 6); };
  const auto stake = [](double s) { return stakeLabel(s, 6); };
  const OdGePoint3d end = along(OdGePoint3d(kCurveJdStake, 0.0, 0.0), kCurveTail, -kCurveAlpha);

  Rows rows;
  PQX_STRUCT sentinel;
  sentinel.cell(1) = L"sentinel";
  rows.append(sentinel);
  ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 6, rows, 0.0, 5000.0));
  // The plain units at the start and the end give no JD rows of their own.
  ASSERT_EQ(names(rows), (std::vector<std::wstring>{L"sentinel", L"QD", L"JD1", L"ZD"}));
  {
    SCOPED_TRACE("start row");
    expectCells(rows[1], {{1, L"QD"}, {2, stake(0.0)}, {3, number(0.0)}, {4, number(0.0)}, {24, L"90.000°"}});
  }
  {
    SCOPED_TRACE("JD row");
    expectCells(rows[2], {
                             {1, L"JD1"},
                             {2, stake(kCurveJdStake)},  // ZH + T
                             {3, number(kCurveJdStake)},
                             {4, number(0.0)},
                             {6, L"25.000°"},  // a right turn
                             {7, number(kCurveRadius)},
                             {8, number(std::sqrt(kCurveRadius * kCurveLs))},
                             {9, number(kCurveLs)},
                             {10, number(c.T)},
                             {11, number(c.L)},
                             {12, number(c.E)},
                             {13, number(2.0 * c.T - c.L)},
                             {14, stake(c.ZH)},
                             {15, stake(c.HY)},
                             {16, stake(c.QZ)},
                             {17, stake(c.YH)},
                             {20, stake(c.YH)},
                             {21, stake(c.HZ)},
                             {22, number(c.ZH)},  // the straight from the start to ZH
                             {23, number(kCurveJdStake)},
                             {24, L"115.000°"},  // heading 25 degrees right of +X
                         });
  }
  {
    SCOPED_TRACE("end row");
    expectCells(rows[3], {{1, L"ZD"},
                          {2, stake(c.HZ + kCurveTail - c.T)},
                          {3, number(end.x)},
                          {4, number(end.y)},
                          {22, number(kCurveTail - c.T)},
                          {23, number(kCurveTail)}});
  }
}

TEST_F(CDrawHCurveTableGetData, UnequalTransitionsShowTwoTangentsAndTwoParameters) {
  // Closed form with transitions Ls1 != Ls2 (shifts p1, p2 and offsets q1, q2):
  //   T1 = (R + p1) tan(a/2) + q1 - (p1 - p2) / sin a,  T2 = (R + p2) tan(a/2) + q2 + (p1 - p2) / sin a,
  //   L = R (a - b1 - b2) + Ls1 + Ls2.
  const double ls1 = 40.0;
  const double ls2 = 80.0;
  AlignmentDesign design;
  design.jds = {IntersectionPoint{OdGePoint3d(kCurveJdStake, 0.0, 0.0), kCurveRadius, ls1, ls2}};
  design.end = along(OdGePoint3d(kCurveJdStake, 0.0, 0.0), kCurveTail, -kCurveAlpha);
  auto axis = quillet::builders::buildAlignment(design);
  const TransitionShift s1 = transitionShift(kCurveRadius, ls1);
  const TransitionShift s2 = transitionShift(kCurveRadius, ls2);
  const double half = std::tan(kCurveAlpha / 2.0);
  const double shift = (s1.p - s2.p) / std::sin(kCurveAlpha);
  const double t1 = (kCurveRadius + s1.p) * half + s1.q - shift;
  const double t2 = (kCurveRadius + s2.p) * half + s2.q + shift;
  const double length = kCurveRadius * (kCurveAlpha - s1.beta0 - s2.beta0) + ls1 + ls2;

  Rows rows;
  ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 4, rows, 0.0, 5000.0));
  ASSERT_EQ(rows.size(), 3);
  const PQX_STRUCT& jd = rows[1];
  EXPECT_EQ(text(jd.cell(8)), lines({fixed(std::sqrt(kCurveRadius * ls1), 4), fixed(std::sqrt(kCurveRadius * ls2), 4)}));
  EXPECT_EQ(text(jd.cell(9)), lines({L"40.0000", L"80.0000"}));
  EXPECT_EQ(text(jd.cell(10)), lines({fixed(t1, 4), fixed(t2, 4)}));
  EXPECT_EQ(text(jd.cell(11)), fixed(length, 4));
  EXPECT_EQ(text(jd.cell(13)), fixed(t1 + t2 - length, 4));
}

// Two curves: JD1 (600, 0) turning 25 degrees right with R 300, Ls 60; JD2 800 m on, turning
// 30 degrees left with R 400, Ls 80; 600 m on to the end. The first JD is number 3.
class TwoCurves : public PlanTableTest {
 protected:
  TwoCurves() : first(symmetricCurve()), second(kSecondAlpha, 400.0, 80.0, first.HZ + kBetween - first.T) {
    AlignmentDesign design;
    design.startInterIndex = 3;
    const OdGePoint3d jd1(kCurveJdStake, 0.0, 0.0);
    const OdGePoint3d jd2 = along(jd1, kBetween, -kCurveAlpha);
    design.jds = {IntersectionPoint{jd1, kCurveRadius, kCurveLs, kCurveLs}, IntersectionPoint{jd2, 400.0, 80.0, 80.0}};
    design.end = along(jd2, kCurveTail, kSecondAlpha - kCurveAlpha);
    axis = quillet::builders::buildAlignment(design);
  }

  static constexpr double kSecondAlpha = 30.0 * kDegree;
  static constexpr double kBetween = 800.0;
  SymmetricCurve first;
  SymmetricCurve second;
  std::unique_ptr<CRDAxis> axis;
};

TEST_F(TwoCurves, RangeSelectsRowsAndKeepsWholeAlignmentValues) {
  Rows whole;
  ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 3, whole, 0.0, 5000.0));
  ASSERT_EQ(names(whole), (std::vector<std::wstring>{L"QD", L"JD3", L"JD4", L"ZD"}));
  // The straight between the curves runs from HZ1 to ZH2: the JD distance less both tangents.
  EXPECT_EQ(text(whole[2].cell(22)), fixed(kBetween - first.T - second.T, 3));
  EXPECT_EQ(text(whole[2].cell(23)), L"800.000");
  EXPECT_EQ(text(whole[2].cell(5)), L"30.000°");  // a left turn
  EXPECT_EQ(text(whole[2].cell(6)), L"");

  struct Case {
    const char* name;
    double start;
    double end;
    std::vector<std::wstring> names;
    int firstWholeRow;
  };
  const Case cases[] = {
      {"first unit excluded: no start row", first.ZH + 1.0, 5000.0, {L"JD3", L"JD4", L"ZD"}, 1},
      {"last unit excluded: no end row", 0.0, second.HZ - 1.0, {L"QD", L"JD3", L"JD4"}, 0},
      {"only the second curve", second.ZH + 1.0, second.HZ - 1.0, {L"JD4"}, 2},
      {"nothing in range", 9000.0, 9500.0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 3, rows, c.start, c.end));
    ASSERT_EQ(names(rows), c.names);
    // Each listed row reads as in the table of the whole alignment, numbering and distances too.
    for (int i = 0; i < rows.size(); ++i) {
      for (int n = 1; n <= PQX_STRUCT::kCellCount; ++n) {
        EXPECT_EQ(text(rows[i].cell(n)), text(whole[c.firstWholeRow + i].cell(n))) << "row " << i << " cell " << n;
      }
    }
  }
}

TEST_F(TwoCurves, AngleCellsFollowTheAngleFormat) {
  pavix::standin::setAngleFormat(3, 8);
  Rows rows;
  ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 3, rows, 0.0, 5000.0));
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(text(rows[0].cell(24)), L"90.000");
  EXPECT_EQ(text(rows[1].cell(6)), L"25.000");
  EXPECT_EQ(text(rows[2].cell(5)), L"30.000");
  EXPECT_EQ(text(rows[2].cell(24)), L"85.000");  // 115 - 30
}

// ---- units laid out by hand ----

// A 100 m straight along +X to the origin, then two left arcs of R 100 and 50 m (0.5 rad each)
// about two JDs: J1 where the first arc's end tangents meet, J2 the same for the second arc.
// Tangent of each arc t = 100 tan(0.25) = 25.534192; one 1 rad arc has T = 100 tan(0.5) = 54.630249.
class TwoJdUnit : public PlanTableTest {
 protected:
  TwoJdUnit() {
    const OdGePoint3d o(0.0, 0.0, 0.0);
    j1 = along(o, kT, 0.0);
    mid = along(j1, kT, 0.5);
    j2 = along(mid, kT, 0.5);
    end = along(j2, kT, 1.0);
    unit.nTurn = -1;
    unit.dStartDir = 0.0;
    unit.dAlpha = 0.5;
    unit.dBeta = 0.6;
    unit.ptJD = along(o, 100.0 * std::tan(0.5), 0.0);
    unit.ptJ1 = j1;
    unit.ptJ2 = j2;
    unit.arrElements.append(arc(100.0, 50.0, o, mid));
    unit.arrElements.append(arc(100.0, 50.0, mid, end));
  }

  Rows table(const CCurveData& curve, int decimals) {
    axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(-100.0, 0.0, 0.0), 100.0));
    axis::standin::curveUnits(axis).append(curve);
    Rows rows;
    EXPECT_TRUE(CDrawHCurveTable::GetData(axis, decimals, rows, 0.0, 1000.0));
    return rows;
  }

  static constexpr double kT = 25.534192122103626;
  OdGePoint3d j1, mid, j2, end;
  CCurveData unit;
  CRDAxis axis;
};

TEST_F(TwoJdUnit, CurveTypesSevenAndEightGiveOneRowPerJd) {
  struct Case {
    const char* name;
    int curveType;
    int secondRowAngleCell;
  };
  // Row 2 turns against the unit for curve type 7 (cell 6, right), with it for type 8 (cell 5).
  const Case cases[] = {{"curve type 7", 7, 6}, {"curve type 8", 8, 5}};
  const std::wstring t = fixed(kT, 3);
  const std::wstring difference = fixed(2.0 * kT - 50.0, 3);  // |a + b - L| with a = b = t
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axis = CRDAxis();
    unit.nCurveType = c.curveType;
    const Rows rows = table(unit, 3);
    ASSERT_EQ(names(rows), (std::vector<std::wstring>{L"QD", L"JD1", L"JD2", L"ZD"}));
    {
      SCOPED_TRACE("row of J1");
      expectCells(rows[1], {
                               {1, L"JD1"},
                               {2, L"K0+154.630"},  // 100 + T of the whole 1 rad arc
                               {3, fixed(j1.x, 3)},
                               {4, fixed(j1.y, 3)},
                               {5, L"28.648°"},  // alpha, 0.5 rad, on the left
                               {8, L"0.000"},
                               {9, L"50.000"},
                               {10, t},  // from J1 to both ends of the first arc
                               {11, L"50.000"},
                               {13, difference},
                               {14, L"K0+100.000"},
                               {15, L"K0+150.000"},
                               {22, L"100.000"},
                               {23, fixed(100.0 + kT, 3)},
                               {24, L"61.352°"},  // the tangent J1-J2 heads 0.5 rad: 90 - 28.648
                           });
    }
    {
      SCOPED_TRACE("row of J2");
      Cells cells = {
          {1, L"JD2"},
          {2, L"K0+145.370"},  // 100 + 100 - T
          {3, fixed(j2.x, 3)},
          {4, fixed(j2.y, 3)},
          {c.secondRowAngleCell, L"34.377°"},  // beta, 0.6 rad
          {8, L"0.000"},
          {9, L"50.000"},
          {10, t},
          {11, L"50.000"},
          {13, difference},
          {14, L"K0+150.000"},
          {15, L"K0+200.000"},
          {22, L"100.000"},  // kept from the first row
          {23, fixed(2.0 * kT, 3)},
          {24, L"32.704°"},  // D = 1 rad: 90 - 57.296
      };
      expectCells(rows[2], cells);
    }
  }
}

TEST_F(TwoJdUnit, SecondRowOfCoincidentJdsHasNoJdDistance) {
  unit.nCurveType = 7;
  unit.ptJ2 = unit.ptJ1;
  const Rows rows = table(unit, 3);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(text(rows[1].cell(23)), fixed(100.0 + kT, 3));
  EXPECT_EQ(text(rows[2].cell(23)), L"");
  // No tangent between the JDs: the start direction 0 turned left by alpha, 0.5 rad: 90 - 28.648.
  EXPECT_EQ(text(rows[1].cell(24)), L"61.352°");
}

TEST_F(TwoJdUnit, KindTwoGivesOneRowForBothJds) {
  unit.nKind = 2;
  unit.nCurveType = 1;
  axis::standin::startInterIndex(axis) = 5;
  const Rows rows = table(unit, 2);
  ASSERT_EQ(names(rows), (std::vector<std::wstring>{L"QD", L"JD5\nJD6", L"ZD"}));
  // The tangents from J1 and J2 are the unit's T less |JD - J1| and |JD - J2|, both t here, and
  // d = |J1 - J2| = 2t; the elements run 100 m from stake 100.
  const double d = 2.0 * kT;
  expectCells(rows[1], {
                           {1, L"JD5\nJD6"},
                           {2, lines({stakeLabel(100.0 + kT, 3), stakeLabel(100.0 + kT + d, 3)})},
                           {3, lines({fixed(j1.x, 2), fixed(j2.x, 2)})},
                           {4, lines({fixed(j1.y, 2), fixed(j2.y, 2)})},
                           {5, L"28.648°\n34.377°"},  // alpha and beta in the left-turn cell
                           {7, L"100.00\n100.00"},
                           {10, lines({fixed(kT, 2), fixed(d, 2), fixed(kT, 2)})},
                           {11, L"100.00"},
                           {12, lines({fixed(100.0 / std::cos(0.5) - 100.0, 2), fixed(100.0 / std::cos(0.5) - 100.0, 2)})},
                           {13, fixed(4.0 * kT - 100.0, 2)},  // |t + t + 2t - 100|
                           {15, L"K0+100.000"},
                           {16, L"K0+125.000"},
                           {17, L"K0+150.000"},
                           {18, L"K0+150.000"},
                           {19, L"K0+175.000"},
                           {20, L"K0+200.000"},
                           {22, L"100.00"},
                           {23, lines({fixed(100.0 + kT, 3), fixed(d, 3)})},  // always three decimals
                           {24, L"32.704°"},
                       });
}

// A unit whose turning angle is its own deflection shows it on the side of its own turn, also
// past a half turn, where the directions before and after it would read as a turn the other way.
TEST_F(CDrawHCurveTableGetData, DeflectionsBeyondAHalfTurnStayOnTheSideOfTheTurn) {
  {
    SCOPED_TRACE("a left hairpin: straight 100, arc R 50 of 175 m to the left, straight 100");
    quillet::builders::ElementDesign design;
    design.elements = {quillet::builders::lineElement(100), quillet::builders::arcElement(50, 175, -1),
                       quillet::builders::lineElement(100)};
    const auto axis = quillet::builders::buildAlignmentFromElements(design);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 3, rows, 0.0, 1000.0));
    ASSERT_EQ(names(rows), (std::vector<std::wstring>{L"QD", L"JD1", L"ZD"}));
    EXPECT_EQ(text(rows[1].cell(5)), L"200.535°");  // 175 / 50 = 3.5 rad
    EXPECT_EQ(text(rows[1].cell(6)), L"");
  }
  {
    SCOPED_TRACE("a two-JD unit of two left arcs of 1.7 rad each");
    CCurveData unit;
    unit.nKind = 2;
    unit.nCurveType = 1;
    unit.nTurn = -1;
    unit.dAlpha = 1.7;
    unit.dBeta = 1.7;
    const OdGePoint3d o(100.0, 0.0, 0.0);
    unit.ptJD = unit.ptJ1 = unit.ptJ2 = o;
    unit.arrElements.append(arc(100.0, 170.0, o));
    unit.arrElements.append(arc(100.0, 170.0, o));
    CRDAxis axis = straightThen(unit);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(text(rows[1].cell(5)), L"97.403°\n97.403°");  // 1.7 rad each
    EXPECT_EQ(text(rows[1].cell(6)), L"");
  }
}

TEST_F(CDrawHCurveTableGetData, TransitionsEqualWithinTheToleranceShowOnce) {
  // Transition, arc and transition laid out by hand; only the parameters and lengths are read.
  // An arc of 0.001 m counts for nothing: no second arc, and no stake moves.
  struct Case {
    const char* name;
    double secondA;
    double secondLs;
    const wchar_t* a;
    const wchar_t* ls;
  };
  const Case cases[] = {
      {"parameters and lengths equal within 0.001", 100.0009, 50.0009, L"100.000", L"50.000"},
      // One parameter, but a longer entry than exit transition: both lengths are shown.
      {"equal parameters, different lengths", 100.0, 70.0, L"100.000\n100.000", L"50.000\n70.000"},
      {"different parameters", 100.002, 70.0, L"100.000\n100.002", L"50.000\n70.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveData curve;
    curve.nKind = 1;
    curve.nCurveType = 1;
    curve.dAlpha = 0.3;
    curve.arrElements.append(transitionCElement(CElement::kInfiniteRadius, 200.0, 50.0, 100.0));
    curve.arrElements.append(arc(200.0, 0.001));
    curve.arrElements.append(arc(200.0, 30.0));
    curve.arrElements.append(transitionCElement(200.0, CElement::kInfiniteRadius, c.secondLs, c.secondA));
    CRDAxis axis = straightThen(curve);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
    ASSERT_EQ(rows.size(), 3);
    const PQX_STRUCT& jd = rows[1];
    EXPECT_EQ(text(jd.cell(8)), c.a);
    EXPECT_EQ(text(jd.cell(9)), c.ls);
    EXPECT_EQ(text(jd.cell(7)), L"200.000");
    EXPECT_EQ(text(jd.cell(11)), fixed(80.0 + c.secondLs, 3));  // 50 + 30 + Ls2; the 0.001 m arc is left out
    EXPECT_EQ(text(jd.cell(14)), L"K0+100.000");
    EXPECT_EQ(text(jd.cell(15)), L"K0+150.000");
    EXPECT_EQ(text(jd.cell(16)), L"K0+165.000");
    EXPECT_EQ(text(jd.cell(17)), L"K0+180.000");
    EXPECT_EQ(text(jd.cell(18)), L"");
    EXPECT_EQ(text(jd.cell(20)), L"K0+180.000");
    EXPECT_EQ(text(jd.cell(21)), stakeLabel(180.0 + c.secondLs, 3));
  }
}

TEST_F(CDrawHCurveTableGetData, CurveTypeDecidesTurningAngleJdStakeAndExternal) {
  // A right-turning transition (50 m to R 200: 0.125 rad), arc (30 m: 0.15 rad) and transition
  // (70 m: 0.175 rad) after a straight heading +X: the directions turn by 0.45 rad = 25.783
  // degrees, while the unit's own alpha is set to 0.3 rad = 17.189 degrees.
  struct Case {
    const char* name;
    int curveType;
    const wchar_t* angle;
    bool jdStake;
    bool external;
  };
  const Case cases[] = {
      {"common curve: alpha", 1, L"17.189°", true, true},
      {"curve type 12: no JD stake, no external distance", 12, L"17.189°", false, false},
      {"curve type 3: the change of direction", 3, L"25.783°", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveData curve;
    curve.nKind = 1;
    curve.nCurveType = c.curveType;
    curve.dAlpha = 0.3;
    curve.arrElements.append(transitionCElement(CElement::kInfiniteRadius, 200.0, 50.0, 100.0));
    curve.arrElements.append(arc(200.0, 30.0));
    curve.arrElements.append(transitionCElement(200.0, CElement::kInfiniteRadius, 70.0, 118.32));
    curve.arrElements[0].ptStart = OdGePoint3d(100.0, 0.0, 0.0);
    CRDAxis axis = straightThen(curve);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
    ASSERT_EQ(rows.size(), 3);
    const PQX_STRUCT& jd = rows[1];
    EXPECT_EQ(text(jd.cell(5)), L"");
    EXPECT_EQ(text(jd.cell(6)), c.angle);
    EXPECT_EQ(jd.cell(2).IsEmpty(), !c.jdStake);
    EXPECT_EQ(jd.cell(12).IsEmpty(), !c.external);
    EXPECT_EQ(text(jd.cell(7)), L"200.000");
    EXPECT_EQ(text(jd.cell(24)), fixed(90.0 + 0.45 / kDegree, 3) + L"°");
  }
}

TEST_F(CDrawHCurveTableGetData, PlainTurningPointNeedsAChangeOfDirection) {
  // A straight heading +X (direction 0), then a plain unit heading `direction`.
  struct Case {
    const char* name;
    double direction;
    std::vector<std::wstring> names;
    const wchar_t* leftAngle;
  };
  const Case cases[] = {
      {"0.0005 rad to the left is no turn", 0.0005, {L"QD", L"ZD"}, L""},
      {"0.0005 rad to the right, written below 2 pi, is no turn either", 2.0 * kPi - 0.0005, {L"QD", L"ZD"}, L""},
      {"0.01 rad to the left is a JD", 0.01, {L"QD", L"JD1", L"ZD"}, L"0.573°"},  // 0.01 rad in degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRDAxis axis;
    axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(), 100.0));
    CCurveData turned = straightUnit(OdGePoint3d(100.0, 0.0, 0.0), 100.0);
    turned.dStartDir = c.direction;
    axis::standin::curveUnits(axis).append(turned);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
    ASSERT_EQ(names(rows), c.names);
    if (rows.size() == 3) {
      EXPECT_EQ(text(rows[1].cell(5)), c.leftAngle);
      EXPECT_EQ(text(rows[1].cell(2)), L"K0+100.000");
    }
  }
}

TEST_F(CDrawHCurveTableGetData, NoCurveUnitsGivesFalse) {
  CRDAxis empty;
  Rows rows;
  rows.append(PQX_STRUCT());
  EXPECT_FALSE(CDrawHCurveTable::GetData(empty, 3, rows, 0.0, 1000.0));
  EXPECT_EQ(rows.size(), 1);
}

TEST_F(CDrawHCurveTableGetData, UnitWithoutElementsGivesNoRow) {
  CRDAxis axis;
  CCurveData hollow;
  hollow.nKind = 1;
  hollow.nCurveType = 1;
  axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(), 100.0));
  axis::standin::curveUnits(axis).append(hollow);
  axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(100.0, 0.0, 0.0), 50.0));
  Rows rows;
  ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
  EXPECT_EQ(names(rows), (std::vector<std::wstring>{L"QD", L"ZD"}));
  EXPECT_EQ(text(rows[1].cell(3)), L"150.000");
}

// A 100 m straight, a curve unit over [100, 200] (kind 1 about a 100 m straight element, so the
// direction stays +X) and a 100 m straight over [200, 300]: JD1 and the end row.
CRDAxis straightCurveStraight() {
  CCurveData curve = straightUnit(OdGePoint3d(100.0, 0.0, 0.0), 100.0);
  curve.nKind = 1;
  curve.nCurveType = 1;
  CRDAxis axis = straightThen(curve);
  axis::standin::curveUnits(axis).append(straightUnit(OdGePoint3d(200.0, 0.0, 0.0), 100.0));
  return axis;
}

// A unit is in range unless it starts more than 0.001 after the range's end or ends more than
// 0.001 before its start; a unit exactly 0.001 out still counts.
TEST_F(CDrawHCurveTableGetData, UnitsWithinTheToleranceOfTheRangeEndsAreInRange) {
  struct Case {
    const char* name;
    double start;
    double end;
    std::vector<std::wstring> names;
  };
  const Case cases[] = {
      {"the curve starts 0.001 after the range's end", 0.0, 99.999, {L"QD", L"JD1"}},
      {"the curve starts 0.0011 after the range's end", 0.0, 99.9989, {L"QD"}},
      {"the curve ends 0.001 before the range's start", 200.001, 1000.0, {L"JD1", L"ZD"}},
      {"the curve ends 0.0011 before the range's start", 200.0011, 1000.0, {L"ZD"}},
  };
  CRDAxis axis = straightCurveStraight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, c.start, c.end));
    EXPECT_EQ(names(rows), c.names);
  }
}

// The first unit heads 0.3 rad and a curve type 3 turns it by 0.2 rad to the left: the start
// row's azimuth is that of its start direction, and the turn is measured from it.
TEST_F(CDrawHCurveTableGetData, TheStartDirectionIsTheFirstTurnsReference) {
  CCurveData curve;
  curve.nKind = 1;
  curve.nCurveType = 3;
  curve.nTurn = -1;
  curve.dStartDir = 0.3;
  curve.arrElements.append(arc(100.0, 20.0));
  CRDAxis axis;
  axis::standin::curveUnits(axis).append(curve);
  CCurveData after = straightUnit(along(OdGePoint3d(), 20.0, 0.4), 100.0);
  after.dStartDir = 0.5;
  axis::standin::curveUnits(axis).append(after);
  Rows rows;
  ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
  ASSERT_EQ(names(rows), (std::vector<std::wstring>{L"QD", L"JD1", L"ZD"}));
  EXPECT_EQ(text(rows[0].cell(24)), fixed(90.0 - 0.3 / kDegree, 3) + L"°");  // 72.811
  EXPECT_EQ(text(rows[1].cell(5)), fixed(0.2 / kDegree, 3) + L"°");          // 11.459, left
  EXPECT_EQ(text(rows[1].cell(24)), fixed(90.0 - 0.5 / kDegree, 3) + L"°");  // D = 0.5 rad
}

// Every element moves the running stake, whatever its kind: the arc after a 30 m straight and a
// 10 m element of another kind starts 40 m into the unit.
TEST_F(CDrawHCurveTableGetData, ElementsOfEveryKindMoveTheMainPointStakes) {
  CCurveData curve;
  curve.nKind = 1;
  curve.nCurveType = 1;
  CElement line;
  line.dLength = 30.0;
  CElement other;
  other.nType = 5;
  other.dLength = 10.0;
  curve.arrElements.append(line);
  curve.arrElements.append(other);
  curve.arrElements.append(arc(200.0, 40.0));
  CRDAxis axis = straightThen(curve);
  Rows rows;
  ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(text(rows[1].cell(15)), L"K0+140.000");  // 100 + 30 + 10
  EXPECT_EQ(text(rows[1].cell(16)), L"K0+160.000");
  EXPECT_EQ(text(rows[1].cell(17)), L"K0+180.000");
  EXPECT_EQ(text(rows[1].cell(11)), L"80.000");  // the curve length counts them too
}

// A right-turning unit starting at (100, 0) heading +X at stake 100.
CCurveData curveUnit(int kind, int curveType, std::vector<CElement> elements) {
  CCurveData unit;
  unit.nKind = kind;
  unit.nCurveType = curveType;
  unit.nTurn = 1;
  unit.ptJD = unit.ptJ1 = unit.ptJ2 = OdGePoint3d(1.0, 2.0, 0.0);
  elements.front().ptStart = OdGePoint3d(100.0, 0.0, 0.0);
  for (const CElement& e : elements) unit.arrElements.append(e);
  return unit;
}

TEST_F(CDrawHCurveTableGetData, ElementCellsAndRowOfEachUnitKind) {
  const double inf = CElement::kInfiniteRadius;
  // One arc of R 200 and 30 m turns 0.15 rad: T1 = T2 = 200 tan(0.075) = 15.028188, so
  // |T1 + T2 - L| = 0.056377 and E = 200 (sec 0.075 - 1) = 0.563821; |D - P| = 0.15 rad = 8.594 deg
  // taken the short way round, a right turn (cell 6).
  const std::vector<CElement> oneArc = {arc(200.0, 30.0)};
  struct Case {
    const char* name;
    CCurveData unit;
    std::wstring rowName;
    Cells cells;  // the cells checked; an empty text: the cell must stay empty
  };
  const Case cases[] = {
      {"three transitions: A1 / A2 / A3; the third one's stakes in cells 20 and 21",
       curveUnit(1, 1,
                 {transitionCElement(inf, 200.0, 50.0, 100.0), transitionCElement(200.0, 100.0, 30.0, 77.46),
                  arc(100.0, 20.0), transitionCElement(100.0, inf, 40.0, 63.246)}),
       L"JD1",
       // Stakes from 100: transitions 100-150 and 150-180, arc 180-200, transition 200-240.
       {{7, L"100.000"},
        {8, L"100.000\n77.460\n63.246"},
        {9, L"50.000\n30.000\n40.000"},
        {11, L"140.000"},
        {14, L"K0+100.000"},
        {15, L"K0+180.000"},  // the arc's start written over the first transition's end
        {16, L"K0+190.000"},
        {17, L"K0+200.000"},
        {18, L""},
        {19, L""},
        {20, L"K0+200.000"},
        {21, L"K0+240.000"}}},
      {"four transitions: no A and no Ls; the fourth one's stakes in cells 20 and 21",
       curveUnit(1, 1,
                 {transitionCElement(inf, 200.0, 50.0, 100.0), transitionCElement(200.0, 100.0, 30.0, 77.46),
                  arc(100.0, 20.0), transitionCElement(100.0, inf, 40.0, 63.246),
                  transitionCElement(inf, 300.0, 10.0, 54.772)}),
       L"JD1",
       {{7, L"100.000"}, {8, L""}, {9, L""}, {11, L"150.000"}, {20, L"K0+240.000"}, {21, L"K0+250.000"}}},
      {"three arcs: no R and no E; the third arc's stakes in cells 18 to 20",
       curveUnit(1, 1, {arc(300.0, 20.0), arc(200.0, 20.0), arc(100.0, 20.0)}),
       L"JD1",
       {{7, L""},
        {8, L""},
        {9, L""},
        {11, L"60.000"},
        {12, L""},
        {15, L"K0+100.000"},
        {16, L"K0+110.000"},
        {17, L"K0+120.000"},
        {18, L"K0+140.000"},
        {19, L"K0+150.000"},
        {20, L"K0+160.000"}}},
      {"kind 0 with a curve type: a plain turning point at the unit's start, then the element cells",
       curveUnit(0, 1, oneArc),
       L"JD1",
       {{2, L"K0+100.000"},  // the unit's start stake
        {3, L"100.000"},     // the first element's start point, not the JD
        {4, L"0.000"},
        {5, L""},
        {6, L"8.594°"},
        {7, L"200.000"},
        {10, L""},  // neither kind 1 nor 2, nor curve type 13
        {11, L"30.000"},
        {12, L"0.564"},
        {13, L"0.056"},
        {22, L"100.000"},
        {23, L"100.000"}}},
      {"curve type 13 before kind 2: one JD name, the JD point, and T rather than T1 / d / T2",
       curveUnit(2, 13, oneArc),
       L"JD1",
       {{2, L"K0+115.028"},  // 100 + T1
        {3, L"1.000"},
        {4, L"2.000"},
        {6, L"8.594°"},
        {10, L"15.028"},
        {13, L"0.056"},
        {22, L"100.000"},
        {23, L"2.236"}}},  // from the start point (0, 0) to the JD (1, 2): sqrt 5
      {"another kind: no name, stake, coordinates, angles or distances; the element cells stay",
       curveUnit(5, 1, oneArc),
       L"",
       {{1, L""},
        {2, L""},
        {3, L""},
        {4, L""},
        {5, L""},
        {6, L""},
        {7, L"200.000"},
        {10, L""},
        {11, L"30.000"},
        {15, L"K0+100.000"},
        {16, L"K0+115.000"},
        {17, L"K0+130.000"},
        {22, L""},
        {23, L""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRDAxis axis = straightThen(c.unit);
    Rows rows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(axis, 3, rows, 0.0, 1000.0));
    // The start row, the unit's row, the end row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(text(rows[0].cell(1)), L"QD");
    EXPECT_EQ(text(rows[2].cell(1)), L"ZD");
    const PQX_STRUCT& row = rows[1];
    EXPECT_EQ(text(row.cell(1)), c.rowName);
    for (const auto& [n, expected] : c.cells) EXPECT_EQ(text(row.cell(n)), expected) << "cell " << n;
  }
}

}  // namespace
