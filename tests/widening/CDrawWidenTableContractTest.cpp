// Widening table rows held to the table's contract where a review found the code apart from it.
#include "Quillet/CDrawWidenTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "PavixCore/StandinSys.h"
#include "Road/CRBRoadObj.h"
#include "builders/RoadBuilder.h"
#include "builders/WideningBuilder.h"
#include "widening/WideningScene.h"

namespace {

using quillet::builders::makeTwoLaneScheme;
using quillet::builders::RoadBuilder;
using quillet::builders::WideningBuilder;
using Rows = lumo::Array<ROADWIDEN_STRUCT, lumo::ObjectAllocator<ROADWIDEN_STRUCT>>;

class WidenTableContractTest : public ::testing::Test {
 protected:
  void SetUp() override { pavix::standin::ResetHost(); }
  void TearDown() override { pavix::standin::ResetHost(); }
};

TEST_F(WidenTableContractTest, AMinStakeThatIsNotANumberKeepsTheOthersAscending) {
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
    Rows rows;
    ROADWIDEN_STRUCT sentinel;
    sentinel.strFullWiden = L"sentinel";
    rows.append(sentinel);
    ASSERT_TRUE(CDrawWidenTable::GetData(*axis, 1, rows, 0, 1000));
    ASSERT_EQ(rows.size(), 5);
    const wchar_t* const expected[] = {L"sentinel", L"1.0", L"2.0", L"3.0", L"9.0"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i].strFullWiden.str(), expected[i]) << "row " << i;
  }
}

}  // namespace
