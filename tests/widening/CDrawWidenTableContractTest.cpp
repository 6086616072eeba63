// Widening table rows held to the table's contract where a review found the code apart from it.
#include "Quillet/CDrawWidenTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PavixCore/StandinSys.h"
#include "Road/CRBRoadObj.h"
#include "builders/RoadBuilder.h"
#include "builders/WideningBuilder.h"
#include "widening/WideningScene.h"

namespace {

using quillet::builders::arcElement;
using quillet::builders::clothoidElement;
using quillet::builders::kStraightEnd;
using quillet::builders::lineElement;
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

TEST(GetFullWidenArea, StripAtPlanCoordinatesInTheMillions) {
  // Straight 100 m, transition 50 m to R 300, arc 100 m, transition 50 m, straight 100 m, laid
  // out where the host's plan coordinates are, with the two-lane road (6 m to either edge) and
  // W = 1.5. The strip between the inside offsets h = 6 and h + W of a tangent-continuous curve
  // has the area W (fe - fs) - W (h + W / 2) alpha, alpha the turn between fs and fe: on a
  // transition from the straight the turn after u metres is u^2 / (2 * 50 * 300).
  //   [120, 280]: alpha = 2 (50^2 - 20^2) / 30000 + 100 / 300 = 0.47333.., area 235.2075;
  //   [110, 290]: alpha = 2 (50^2 - 10^2) / 30000 + 100 / 300 = 0.49333.., area 265.005.
  struct Case {
    const char* name;
    double x;
    double y;
    double heading;
    int turn;
    double fs;
    double fe;
    double area;
  } cases[] = {
      {"at the origin", 0.0, 0.0, 1.234, 1, 120, 280, 235.2075},
      {"in the millions, turning right", 512345.678, 3456789.012, 1.234, 1, 120, 280, 235.2075},
      {"in the millions, turning left", 3456789.012, 2419752.3084, 3.5, -1, 110, 290, 265.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quillet::builders::ElementDesign design;
    design.start = OdGePoint3d(c.x, c.y, 0.0);
    design.startDirection = c.heading;
    design.elements = {lineElement(100), clothoidElement(kStraightEnd, 300, 50, c.turn), arcElement(300, 100, c.turn),
                       clothoidElement(300, kStraightEnd, 50, c.turn), lineElement(100)};
    const std::unique_ptr<CRDAxis> axis = quillet::builders::buildAlignmentFromElements(design);
    const std::shared_ptr<pavix::CRBRoadObj> road = RoadBuilder(*axis).segment(0, 500, makeTwoLaneScheme()).build();
    double area = -1.0;
    ASSERT_TRUE(quillet::test::WidenGeometry::GetFullWidenArea(c.fs, c.fe, 1.5, area, *axis, road.get()));
    EXPECT_NEAR(area, c.area, 1e-3);
  }
}

}  // namespace
