// Bad input to the plan tables: stake ranges that hold nothing and decimal counts outside the
// usual 0 to 6. The tables return true and add no row for what their range does not hold.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Axis/CRDAxis.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/CDrawStkCoordTable.h"
#include "Quillet/CPlanerLineTable.h"
#include "tables/PlanTableFixture.h"
#include "tables/SentinelRow.h"

namespace {

using namespace quillet::test;
using Stakes = lumo::Array<double, lumo::MemoryAllocator<double>>;

using TableBadInput = PlanTableTest;

TEST_F(TableBadInput, RangesThatHoldNoStakeMakeNoRow) {
  struct Case {
    const char* name;
    double start;
    double end;
  };
  // A 100 m straight: every main point, element and stake 40 lies in [0, 100].
  const Case cases[] = {
      {"range given backwards", 100.0, 0.0},
      {"range beyond the alignment", 500.0, 900.0},
  };
  auto axis = straightAxis(100.0, kPi / 2.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lumo::Array<MAINPOINT_STRUCT, lumo::ObjectAllocator<MAINPOINT_STRUCT>> mainPoints;
    mainPoints.append(sentinelRow(&MAINPOINT_STRUCT::strAxisName));
    EXPECT_TRUE(CDrawMainPtTable::GetData(*axis, 3, mainPoints, c.start, c.end));
    EXPECT_EQ(mainPoints.size(), 1);

    lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>> stakeRows;
    stakeRows.append(sentinelRow(&ZZZBB_STRUCT::strStake));
    EXPECT_TRUE(CDrawStkCoordTable::GetData(*axis, c.start, c.end, Stakes{40.0}, 0.0, 3, stakeRows));
    EXPECT_EQ(stakeRows.size(), 1);

    CPlanerLineTable lines;
    lumo::Array<PLANERLINE_STRUCT, lumo::ObjectAllocator<PLANERLINE_STRUCT>> lineRows;
    lineRows.append(sentinelRow(&PLANERLINE_STRUCT::strStartStake));
    EXPECT_TRUE(lines.GetData(*axis, 3, lineRows, c.start, c.end));
    EXPECT_EQ(lineRows.size(), 1);
  }
}

TEST_F(TableBadInput, DecimalsOutsideTheUsualCountsFormatAsTheHostSays) {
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
    lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>> rows;
    ASSERT_TRUE(CDrawStkCoordTable::GetData(*axis, 0.0, 100.0, Stakes{40.0}, 0.0, c.decimals, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0].strY), c.y);
  }
}

}  // namespace
