// Horizontal curve table: the element cells for unusual element counts and the row of each unit
// kind, on curve units laid out by hand after a 100 m straight heading +X.
#include "Quillet/CDrawHCurveTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "tables/HandLaidCurveUnits.h"
#include "tables/PlanTableFixture.h"

namespace {

using namespace quillet::test;
using Rows = lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>>;
using Cells = std::map<int, std::wstring>;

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

using CDrawHCurveTableContract = PlanTableTest;

TEST_F(CDrawHCurveTableContract, ElementCellsAndRowOfEachUnitKind) {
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
                 {transition(inf, 200.0, 50.0, 100.0), transition(200.0, 100.0, 30.0, 77.46), arc(100.0, 20.0),
                  transition(100.0, inf, 40.0, 63.246)}),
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
                 {transition(inf, 200.0, 50.0, 100.0), transition(200.0, 100.0, 30.0, 77.46), arc(100.0, 20.0),
                  transition(100.0, inf, 40.0, 63.246), transition(inf, 300.0, 10.0, 54.772)}),
       L"JD1",
       {{7, L"100.000"}, {8, L""}, {9, L""}, {11, L"150.000"}, {20, L"K0+240.000"}, {21, L"K0+250.000"}}},
      {"three arcs: no R and no E; the third arc's stakes in cells 18 to 20",
       curveUnit(1, 1, {arc(300.0, 20.0), arc(200.0, 20.0), arc(100.0, 20.0)}), L"JD1",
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
       curveUnit(0, 1, oneArc), L"JD1",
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
       curveUnit(2, 13, oneArc), L"JD1",
       {{2, L"K0+115.028"},  // 100 + T1
        {3, L"1.000"},
        {4, L"2.000"},
        {6, L"8.594°"},
        {10, L"15.028"},
        {13, L"0.056"},
        {22, L"100.000"},
        {23, L"2.236"}}},  // from the start point (0, 0) to the JD (1, 2): sqrt 5
      {"another kind: no name, stake, coordinates, angles or distances; the element cells stay",
       curveUnit(5, 1, oneArc), L"",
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
