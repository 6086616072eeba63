// The plan tables write the same cell texts under a comma-decimal process locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Quillet/CDrawHCurveTable.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/CDrawStkCoordTable.h"
#include "Quillet/CPlanerLineTable.h"
#include "support/CommaDecimalLocale.h"
#include "tables/PlanTableFixture.h"

namespace {

using namespace quillet::test;

// Every cell of the four plan tables of the shared curve, in table order.
std::vector<std::wstring> allCells(CRDAxis& axis) {
  // The cells are joined table by table in a fixed order, which the fixed index in the test below
  // relies on.
  std::vector<std::wstring> cells;
  lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>> curves;
  CDrawHCurveTable::GetData(axis, 3, curves, 0.0, 5000.0);
  for (const PQX_STRUCT& row : curves) {
    for (int n = 1; n <= PQX_STRUCT::kCellCount; ++n) cells.push_back(text(row.cell(n)));
  }
  lumo::Array<MAINPOINT_STRUCT, lumo::ObjectAllocator<MAINPOINT_STRUCT>> mainPoints;
  CDrawMainPtTable::GetData(axis, 3, mainPoints, 0.0, 5000.0);
  for (const MAINPOINT_STRUCT& row : mainPoints) {
    for (const CZelString* cell : {&row.strStake, &row.strX, &row.strY, &row.strAzimuth}) cells.push_back(text(*cell));
  }
  lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>> stakeRows;
  // Both stakes carry a fraction: 12.5 lies on the leading straight, and 520.25 about 17 m into
  // the first transition, which starts near 503.4.
  CDrawStkCoordTable::GetData(axis, 0.0, 5000.0, lumo::Array<double, lumo::MemoryAllocator<double>>{12.5, 520.25},
                              2.5, 3, stakeRows);
  for (const ZZZBB_STRUCT& row : stakeRows) {
    for (const CZelString* cell : {&row.strStake, &row.strX, &row.strY, &row.strAzimuth}) cells.push_back(text(*cell));
  }
  lumo::Array<PLANERLINE_STRUCT, lumo::ObjectAllocator<PLANERLINE_STRUCT>> elements;
  // This table is an object because its GetData appends to a stake list it keeps. A new one per
  // call starts with that list empty.
  CPlanerLineTable table;
  table.GetData(axis, 3, elements, 0.0, 5000.0);
  for (const PLANERLINE_STRUCT& row : elements) {
    for (const CZelString* cell : {&row.strStartStake, &row.strX, &row.strAzimuth, &row.strRadius,
                                   &row.strSpiralParam, &row.strLength}) {
      cells.push_back(text(*cell));
    }
  }
  return cells;
}

using PlanTablesLocale = PlanTableTest;

TEST_F(PlanTablesLocale, CellsIgnoreACommaDecimalLocale) {
  auto axis = symmetricCurveAxis();
  const std::vector<std::wstring> classic = allCells(*axis);
  ASSERT_FALSE(classic.empty());
  // The curve table's cells come first and an azimuth is the fourth cell of a main point row, so
  // index 23 means 20 curve cells precede it. A change in cell count or order moves it.
  EXPECT_EQ(classic[23], L"90.000°");  // the start row's azimuth

  // The reference cells are taken before this object exists, since it governs the locale for the
  // rest of the test.
  const CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
  const std::vector<std::wstring> underComma = allCells(*axis);
  ASSERT_EQ(underComma.size(), classic.size());
  for (std::size_t i = 0; i < classic.size(); ++i) {
    EXPECT_EQ(underComma[i], classic[i]) << "cell " << i;
    // Equality alone would also hold if both passes wrote commas, so the separator is checked by
    // itself.
    EXPECT_EQ(underComma[i].find(L','), std::wstring::npos) << "cell " << i;
  }
}

}  // namespace
