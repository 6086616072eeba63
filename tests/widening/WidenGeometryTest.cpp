// The widening table's curve geometry: JD lookup and numbering, arc radius, inside arc, widened
// side, alignment pieces and the full-widening strip area against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "LumoFoundation/GeCurve3d.h"
#include "Quillet/CDrawHCurveTable.h"
#include "Road/CRBRoadObj.h"
#include "Subassembly/CRDBandScheme.h"
#include "builders/RoadBuilder.h"
#include "widening/WideningScene.h"

namespace {

using quillet::builders::arcElement;
using quillet::builders::clothoidElement;
using quillet::builders::kStraightEnd;
using quillet::builders::lineElement;
using quillet::test::axisOf;
using quillet::test::lineArcLine;
using quillet::test::straightAxis;
using quillet::test::WidenGeometry;

constexpr double kTwoPi = 6.283185307179586;
constexpr int kLeft = -1;
constexpr int kRight = 1;

// The index of the n-th (0-based) unit of curve type 1.
int curveUnit(const CRDAxis& axis, int n) {
  for (int i = 0; i < axis::standin::curveUnits(axis).size(); ++i) {
    if (axis::standin::curveUnits(axis)[i].nCurveType == 1 && n-- == 0) return i;
  }
  return -1;
}

struct Range {
  double start = 0.0;
  double end = 0.0;
};

Range unitRange(const CRDAxis& axis, int unit) {
  Range r;
  axis.GetCurveUnitRange(unit, &r.start, &r.end);
  return r;
}

// Three straight units of 100 m along +x; the middle one is laid out as a curve unit (kind 1,
// curve type 1) whose JD lies 7 m beside its middle, so the nearest point to its JD is exactly
// the point at stake 150.
std::unique_ptr<CRDAxis> straightUnitsWithJdAt150() {
  auto axis = std::make_unique<CRDAxis>();
  for (int i = 0; i < 3; ++i) {
    CElement line;
    line.nType = CElement::kLine;
    line.dLength = 100.0;
    line.ptStart = OdGePoint3d(100.0 * i, 0, 0);
    line.ptEnd = OdGePoint3d(100.0 * (i + 1), 0, 0);
    CCurveData unit;
    unit.arrElements.append(line);
    unit.ptJD = unit.ptJ1 = unit.ptJ2 = line.ptStart;
    axis::standin::curveUnits(*axis).append(unit);
  }
  CCurveData& middle = axis::standin::curveUnits(*axis)[1];
  middle.nKind = 1;
  middle.nCurveType = 1;
  middle.ptJD = OdGePoint3d(150, 7, 0);
  return axis;
}

TEST(GetInterStkAndIndex, TheNearestPointMustLieStrictlyInside) {
  const std::unique_ptr<CRDAxis> axis = straightUnitsWithJdAt150();
  struct Case {
    const char* name;
    double fs;
    double fe;
    bool found;
  } cases[] = {
      {"inside", 149.999, 150.001, true},
      {"at the start of the range", 150.0, 200.0, false},
      {"at the end of the range", 100.0, 150.0, false},
      {"before the range", 150.001, 200.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double jdStake = -1.0;
    int jdNumber = -1;
    int curveIndex = -2;
    EXPECT_EQ(WidenGeometry::GetInterStkAndIndex(c.fs, c.fe, jdStake, jdNumber, curveIndex, *axis), c.found);
    if (c.found) {
      // A unit without a curved element has tangent lengths 0: the JD stake is its start.
      EXPECT_DOUBLE_EQ(jdStake, 100.0);
      EXPECT_EQ(jdNumber, 1);
      EXPECT_EQ(curveIndex, 1);
    } else {
      EXPECT_EQ(jdStake, -1.0);
      EXPECT_EQ(jdNumber, -1);
      EXPECT_EQ(curveIndex, -2);
    }
  }
}

// JD1 a curve of radius 500, JD2 a plain turning point, JD3 a curve of radius 400: each turns by
// atan(150 / 300) = atan(0.5).
std::unique_ptr<CRDAxis> threeJdAxis() {
  quillet::builders::AlignmentDesign design;
  design.start = OdGePoint3d(0, 0, 0);
  design.jds = {{OdGePoint3d(300, 0, 0), 500.0, 0.0, 0.0},
                {OdGePoint3d(600, 150, 0), 0.0, 0.0, 0.0},
                {OdGePoint3d(900, 150, 0), 400.0, 0.0, 0.0}};
  design.end = OdGePoint3d(1200, 0, 0);
  return quillet::builders::buildAlignment(design);
}

// The JDs are numbered as the horizontal curve table names them: from the alignment's first JD
// number, one per curve unit, two for a unit about two JDs, one per plain turning point.
TEST(GetInterStkAndIndex, NumbersTheJdsAsTheCurveTableNamesThem) {
  struct Case {
    const char* name;
    int curve;         // which curve's unit range is the full range
    int curveTypeOf1;  // curve type given to the first curve's unit
    int kindOf1;       // kind given to the first curve's unit
    int firstJd;       // the alignment's first JD number
    int expected;
    double radius;  // for the JD stake: unit start + R tan(deflection / 2)
  } cases[] = {
      {"the first curve", 0, 1, 1, 1, 1, 500.0},
      {"the third JD after a curve and a turning point", 1, 1, 1, 1, 3, 400.0},
      {"counted from the first JD number", 1, 1, 1, 5, 7, 400.0},
      {"a first curve about two JDs takes two numbers", 1, 1, 2, 5, 8, 400.0},
      {"a first curve of type 15 still takes its number", 1, 15, 1, 1, 3, 400.0},
      {"a first curve of type 0 is named as a turning point", 1, 0, 1, 1, 3, 400.0},
      {"a first curve of kind 0 is named as a turning point", 1, 1, 0, 1, 3, 400.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CRDAxis> axis = threeJdAxis();
    axis::standin::startInterIndex(*axis) = c.firstJd;
    const int first = curveUnit(*axis, 0);
    const int unit = curveUnit(*axis, c.curve);
    ASSERT_GE(first, 0);
    ASSERT_GE(unit, 0);
    const Range range = unitRange(*axis, unit);
    axis::standin::curveUnits(*axis)[first].nCurveType = c.curveTypeOf1;
    axis::standin::curveUnits(*axis)[first].nKind = c.kindOf1;
    double jdStake = -1.0;
    int jdNumber = -1;
    int curveIndex = -2;
    ASSERT_TRUE(WidenGeometry::GetInterStkAndIndex(range.start, range.end, jdStake, jdNumber, curveIndex, *axis));
    EXPECT_EQ(jdNumber, c.expected);
    EXPECT_EQ(curveIndex, unit);
    EXPECT_NEAR(jdStake, range.start + c.radius * std::tan(0.5 * std::atan(0.5)), 1e-6);

    lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>> curveRows;
    ASSERT_TRUE(CDrawHCurveTable::GetData(*axis, 3, curveRows, range.start + 1.0, range.end - 1.0));
    ASSERT_EQ(curveRows.size(), 1);
    EXPECT_EQ(curveRows[0].cell(1).str(), L"JD" + std::to_wstring(c.expected));
  }
}

// A curve with a 40 m entry and an 80 m exit transition: T1 and T2 differ. The alignment runs
// from the origin along +X to the JD at (600, 0), so the JD lies at own stake ZH + T1 = 600.
TEST(GetInterStkAndIndex, TheJdStakeIsTheFirstTangentOnAnUnsymmetricCurve) {
  quillet::builders::AlignmentDesign design;
  design.jds = {{OdGePoint3d(600, 0, 0), 300.0, 40.0, 80.0}};
  design.end = OdGePoint3d(1100, -300, 0);
  const std::unique_ptr<CRDAxis> axis = quillet::builders::buildAlignment(design);
  const int unit = curveUnit(*axis, 0);
  ASSERT_GE(unit, 0);
  double t1 = 0.0;
  double t2 = 0.0;
  ASSERT_TRUE(axis::standin::curveUnits(*axis)[unit].CalcCurveT(t1, t2));
  ASSERT_GT(std::fabs(std::fabs(t2) - std::fabs(t1)), 1.0);  // the case tells T1 from T2
  const Range range = unitRange(*axis, unit);
  double jdStake = -1.0;
  int jdNumber = -1;
  int curveIndex = -2;
  ASSERT_TRUE(WidenGeometry::GetInterStkAndIndex(range.start, range.end, jdStake, jdNumber, curveIndex, *axis));
  EXPECT_NEAR(jdStake, 600.0, 1e-6);
}

TEST(GetInterStkAndIndex, NoCurveInTheRange) {
  const std::unique_ptr<CRDAxis> axis = threeJdAxis();
  const Range first = unitRange(*axis, curveUnit(*axis, 0));
  double jdStake = -1.0;
  int jdNumber = -1;
  int curveIndex = -2;
  EXPECT_FALSE(WidenGeometry::GetInterStkAndIndex(first.end + 1.0, first.end + 20.0, jdStake, jdNumber, curveIndex, *axis));
  EXPECT_EQ(jdNumber, -1);
  CRDAxis empty;
  EXPECT_FALSE(WidenGeometry::GetInterStkAndIndex(0.0, 1000.0, jdStake, jdNumber, curveIndex, empty));
  EXPECT_EQ(curveIndex, -2);
}

TEST(GetInterStkAndIndex, HeadingEastIsOneDirectionOnBothSidesOfZero) {
  // The layout is turned so that a left curve ends heading 1e-4 rad south of east (stored as
  // 2*pi - 1e-4); the straight after it is stored heading exactly east (0). The two differ by
  // 1e-4 rad around the circle, so no JD lies between them, and the second curve is JD2.
  quillet::builders::ElementDesign design;
  design.startDirection = kTwoPi - 0.1 - 1e-4;
  design.elements = {lineElement(100), arcElement(1000, 100, kLeft), lineElement(100), arcElement(1000, 100, kRight),
                     lineElement(100)};
  const std::unique_ptr<CRDAxis> turned = quillet::builders::buildAlignmentFromElements(design);
  ASSERT_EQ(axis::standin::curveUnits(*turned).size(), 5);
  axis::standin::curveUnits(*turned)[2].dStartDir = 0.0;
  const Range second = unitRange(*turned, 3);
  double jdStake = -1.0;
  int jdNumber = -1;
  int curveIndex = -2;
  ASSERT_TRUE(WidenGeometry::GetInterStkAndIndex(second.start, second.end, jdStake, jdNumber, curveIndex, *turned));
  EXPECT_EQ(curveIndex, 3);
  EXPECT_EQ(jdNumber, 2);
}

// Straight 100 m, transition 50 m, arc R 300 of 100 m, transition 50 m, straight 100 m, to one side:
// units 0 [0, 100], 1 [100, 300] (arc [150, 250]), 2 [300, 400].
std::unique_ptr<CRDAxis> transitionCurveAxis(int turn) {
  return axisOf({lineElement(100), clothoidElement(kStraightEnd, 300, 50, turn), arcElement(300, 100, turn),
                 clothoidElement(300, kStraightEnd, 50, turn), lineElement(100)});
}

TEST(GetHCurveRadius, ByCurveIndexOrByTheElementAtTheEnd) {
  const std::unique_ptr<CRDAxis> axis = transitionCurveAxis(kRight);
  struct Case {
    const char* name;
    double fs;
    double fe;
    int curveIndex;
    bool found;
  } cases[] = {
      {"the curve's unit", 160, 240, 1, true},
      {"a unit without arc never looks further", 160, 240, 0, false},
      {"no such unit", 160, 240, 99, false},
      {"end on the arc", 160, 200, -1, true},
      {"end on the transition: the unit's arc", 100, 120, -1, true},
      {"end on the straight: the arc meeting the range", 250, 350, -1, true},
      {"end on the straight, no arc in the range", 260, 350, -1, false},
      {"end beyond the alignment", 160, 500, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double radius = -1.0;
    double arcLength = -1.0;
    EXPECT_EQ(WidenGeometry::GetHCurveRadius(c.fs, c.fe, radius, arcLength, c.curveIndex, *axis), c.found);
    EXPECT_EQ(radius, c.found ? 300.0 : -1.0);
    EXPECT_EQ(arcLength, c.found ? 100.0 : -1.0);
  }
}

TEST(GetInsideArcCurve, TheArcWhoseMiddleIsNearestTheRangesMiddle) {
  // Arcs R 200 on [100, 150] (middle 125) and R 400 on [250, 300] (middle 275).
  const std::unique_ptr<CRDAxis> axis = axisOf({lineElement(100), arcElement(200, 50, kLeft), lineElement(100),
                                                arcElement(400, 50, kLeft), lineElement(100)});
  struct Case {
    const char* name;
    double fs;
    double fe;
    double radius;  // -1: none
  } cases[] = {
      {"both 75 m from the middle 200: the first", 140, 260, 200},
      {"middle 205: the second is nearer", 140, 270, 400},
      {"an arc ending at fs meets the range", 150, 240, 200},
      {"an arc starting at fe meets the range", 160, 250, 400},
      {"no arc in the range", 160, 240, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CElement arc;
    arc.dRadius = -1.0;
    EXPECT_EQ(WidenGeometry::GetInsideArcCurve(c.fs, c.fe, arc, *axis), c.radius > 0);
    EXPECT_EQ(arc.dRadius, c.radius);
  }
}

// Bands: soft shoulder 1 m, carriageway 7 m holding the axis 3 m from its left edge, hard
// shoulder 2.5 m: 4 m to the left edge, 6.5 m to the right edge.
std::shared_ptr<pavix::CRDBandScheme> lopsidedScheme() {
  return std::make_shared<pavix::CRDBandScheme>(
      std::vector<pavix::CRDBandDef>{pavix::CRDBandDef(pavix::kSoftShoulder, 1.0, -4.0),
                                     pavix::CRDBandDef(pavix::kCarriageway, 7.0, -2.0),
                                     pavix::CRDBandDef(pavix::kHardShoulder, 2.5, -2.0)},
      1, pavix::RoadCenterPos::kInside, 3.0);
}

TEST(GetWidenSideHalfWid, OutermostBandOnTheInsideOfTheCurve) {
  struct Case {
    const char* name;
    int turn;
    double segmentEnd;  // of the road's one segment from 0; -1: no road
    bool left;
    double halfWidth;
  } cases[] = {
      {"left turn", kLeft, 400, true, 4.0},
      {"right turn", kRight, 400, false, 6.5},
      {"no road, left turn", kLeft, -1, true, 8.25},
      {"no road, right turn", kRight, -1, false, 8.25},
      {"no segment at the stake", kLeft, 150, true, 8.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CRDAxis> axis = lineArcLine(100, 300, 200, c.turn, 100);
    std::shared_ptr<pavix::CRBRoadObj> road;
    if (c.segmentEnd > 0) road = quillet::builders::RoadBuilder(*axis).segment(0, c.segmentEnd, lopsidedScheme()).build();
    bool left = !c.left;
    EXPECT_EQ(WidenGeometry::GetWidenSideHalfWid(200, left, *axis, road.get()), c.halfWidth);
    EXPECT_EQ(left, c.left);
  }
}

TEST(GetAxisCurve, ThePieceBetweenTwoStakes) {
  // Straight to (100, 0), then a left arc about (100, 300): stake 250 lies 0.5 rad along it.
  const std::unique_ptr<CRDAxis> axis = lineArcLine(100, 300, 200, kLeft, 100);
  lumo::GeCurve3d* piece = nullptr;
  ASSERT_TRUE(WidenGeometry::GetAxisCurve(50, 250, piece, *axis));
  const std::unique_ptr<lumo::GeCurve3d> owned(piece);
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(piece->startPoint().x, 50.0, 1e-6);
  EXPECT_NEAR(piece->startPoint().y, 0.0, 1e-6);
  EXPECT_NEAR(piece->endPoint().x, 100 + 300 * std::sin(0.5), 1e-6);
  EXPECT_NEAR(piece->endPoint().y, 300 - 300 * std::cos(0.5), 1e-6);
  EXPECT_NEAR(piece->length(), 200.0, 1e-6);
}

TEST(GetAxisCurve, FailuresLeaveTheOutputAlone) {
  const std::unique_ptr<CRDAxis> axis = lineArcLine(100, 300, 200, kLeft, 100);
  CRDAxis empty;
  lumo::GeCurve3d* const sentinel = reinterpret_cast<lumo::GeCurve3d*>(0x1);
  lumo::GeCurve3d* piece = sentinel;
  EXPECT_FALSE(WidenGeometry::GetAxisCurve(0, 100, piece, empty));
  EXPECT_EQ(piece, sentinel);
  EXPECT_FALSE(WidenGeometry::GetAxisCurve(150, 150, piece, *axis));
  EXPECT_EQ(piece, sentinel);
  // Stakes off the alignment (which starts at the origin, where an unset point would lie).
  EXPECT_FALSE(WidenGeometry::GetAxisCurve(-20, 150, piece, *axis));
  EXPECT_FALSE(WidenGeometry::GetAxisCurve(150, 420, piece, *axis));
  EXPECT_EQ(piece, sentinel);
}

TEST(GetFullWidenArea, StripAlongTheRoadEdge) {
  // Two-lane road: 3.75 + 1.5 + 0.75 = 6 m from the axis to either edge.
  constexpr double h = 6.0;
  constexpr double w = 1.5;
  struct Case {
    const char* name;
    std::unique_ptr<CRDAxis> axis;
    bool withRoad;
    double fs;
    double fe;
    double expected;
  };
  Case cases[] = {
      // A straight: the rectangle (fe - fs) W.
      {"straight", straightAxis(500), true, 100, 300, 200 * w},
      {"straight without road (half width 8.25)", straightAxis(500), false, 100, 300, 200 * w},
      // On the arc of radius 300 the widened edge runs at r = 300 - h on the inside: a ring sector
      // of angle (fe - fs) / 300 between r - W and r.
      {"left arc", lineArcLine(100, 300, 200, kLeft, 100), true, 150, 250,
       (100.0 / 300.0) / 2 * ((300 - h) * (300 - h) - (300 - h - w) * (300 - h - w))},
      {"right arc", lineArcLine(100, 300, 200, kRight, 100), true, 150, 250,
       (100.0 / 300.0) / 2 * ((300 - h) * (300 - h) - (300 - h - w) * (300 - h - w))},
      {"left arc without road: the edge 8.25 m inside", lineArcLine(100, 300, 200, kLeft, 100), false, 150, 250,
       (100.0 / 300.0) / 2 * ((300 - 8.25) * (300 - 8.25) - (300 - 8.25 - w) * (300 - 8.25 - w))},
      // Straight, transitions and arc, all of one hand: the strip between the inside offsets h and
      // h + W has the area W (fe - fs) - W (h + W / 2) alpha, alpha the total turn 50/300 + 100/300.
      {"whole curve with transitions", transitionCurveAxis(kLeft), true, 50, 350,
       w * 300 - w * (h + w / 2) * (150.0 / 300.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<pavix::CRBRoadObj> road;
    if (c.withRoad) {
      road = quillet::builders::RoadBuilder(*c.axis).segment(0, 500, quillet::builders::makeTwoLaneScheme()).build();
    }
    double area = -1.0;
    ASSERT_TRUE(WidenGeometry::GetFullWidenArea(c.fs, c.fe, w, area, *c.axis, road.get()));
    EXPECT_NEAR(area, c.expected, 1e-3);
  }
}

TEST(GetFullWidenArea, ARoadWiderThanTheCurveRadiusFails) {
  const std::unique_ptr<CRDAxis> axis = lineArcLine(100, 300, 200, kLeft, 100);
  quillet::builders::LaneLayout layout;
  layout.softShoulderWidth = 300.0;
  const std::shared_ptr<pavix::CRBRoadObj> road =
      quillet::builders::RoadBuilder(*axis).segment(0, 400, quillet::builders::makeTwoLaneScheme(layout)).build();
  double area = -1.0;
  EXPECT_FALSE(WidenGeometry::GetFullWidenArea(150, 250, 1.5, area, *axis, road.get()));
  EXPECT_EQ(area, -1.0);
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
    const std::shared_ptr<pavix::CRBRoadObj> road =
        quillet::builders::RoadBuilder(*axis).segment(0, 500, quillet::builders::makeTwoLaneScheme()).build();
    double area = -1.0;
    ASSERT_TRUE(quillet::test::WidenGeometry::GetFullWidenArea(c.fs, c.fe, 1.5, area, *axis, road.get()));
    EXPECT_NEAR(area, c.area, 1e-3);
  }
}

}  // namespace
