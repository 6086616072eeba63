// Curve units: tangent lengths, external distances, end points and element curves from the elements.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Axis/CCurveData.h"
#include "Axis/CElement.h"
#include "ClothoidSeries.h"
#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeCurve3d.h"
#include "builders/CurveElements.h"

namespace {

using quillet::builders::arcCElement;
using quillet::builders::lineCElement;
using quillet::builders::transitionCElement;
using quillet::test::ShiftAndOffset;
using quillet::test::shiftAndOffset;

constexpr double kPi = 3.141592653589793;
constexpr double kSentinel = -12345.0;

// The common curve at a JD of deflection alpha: transition ls1 from the straight, the arc that is
// left, transition ls2 back to the straight (each full transition turns ls / 2R).
CCurveData commonCurve(double radius, double ls1, double ls2, double alpha, int turn, double startDir) {
  CCurveData unit;
  unit.nKind = 1;
  unit.nCurveType = 1;
  unit.nTurn = turn;
  unit.dStartDir = startDir;
  unit.dAlpha = alpha;
  if (ls1 > 0.0) unit.arrElements.append(transitionCElement(CElement::kInfiniteRadius, radius, ls1));
  unit.arrElements.append(arcCElement(radius, radius * alpha - 0.5 * (ls1 + ls2)));
  if (ls2 > 0.0) unit.arrElements.append(transitionCElement(radius, CElement::kInfiniteRadius, ls2));
  unit.arrElements[0].ptStart = OdGePoint3d(2500000.0, 3400000.0, 0.0);
  return unit;
}

struct CurveCase {
  const char* name;
  double radius;
  double ls1;
  double ls2;
  double alpha;
  int turn;
};

const CurveCase kSymmetric[] = {
    {"R 500, Ls 100, 0.5 rad left", 500.0, 100.0, 100.0, 0.5, -1},
    {"R 800, Ls 150, 0.9 rad right", 800.0, 150.0, 150.0, 0.9, 1},
    {"simple arc R 300, 1.2 rad", 300.0, 0.0, 0.0, 1.2, 1},
    {"tight R 60, Ls 80, 2.2 rad", 60.0, 80.0, 80.0, 2.2, -1},
    {"flat R 1500, Ls 250, 0.25 rad", 1500.0, 250.0, 250.0, 0.25, 1},
};

TEST(CCurveDataCalcCurveT, SymmetricCurveMatchesClosedForm) {
  for (const CurveCase& c : kSymmetric) {
    SCOPED_TRACE(c.name);
    CCurveData unit = commonCurve(c.radius, c.ls1, c.ls2, c.alpha, c.turn, 0.3);
    const ShiftAndOffset s = shiftAndOffset(c.radius, c.ls1);
    // T = (R + p) tan(a/2) + q, E = (R + p) sec(a/2) - R.
    const double t = (c.radius + s.p) * std::tan(0.5 * c.alpha) + s.q;
    const double e = (c.radius + s.p) / std::cos(0.5 * c.alpha) - c.radius;
    double t1 = kSentinel, t2 = kSentinel, e1 = kSentinel, e2 = kSentinel;
    ASSERT_TRUE(unit.CalcCurveT(t1, t2));
    EXPECT_NEAR(t1, t, 1e-8);
    EXPECT_NEAR(t2, t, 1e-8);
    EXPECT_TRUE(unit.CalcCurveE(e1, e2));
    EXPECT_NEAR(e1, e, 1e-8);
    EXPECT_NEAR(e2, e, 1e-8);
  }
}

TEST(CCurveDataCalcCurveT, UnsymmetricCurveMatchesClosedForm) {
  const CurveCase cases[] = {
      {"Ls 60 and 140 on R 400, 0.7 rad left", 400.0, 60.0, 140.0, 0.7, -1},
      {"Ls 120 and none on R 250, 1.1 rad right", 250.0, 120.0, 0.0, 1.1, 1},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveData unit = commonCurve(c.radius, c.ls1, c.ls2, c.alpha, c.turn, 5.9);
    const ShiftAndOffset a = shiftAndOffset(c.radius, c.ls1);
    const ShiftAndOffset b = shiftAndOffset(c.radius, c.ls2);
    const double r = c.radius;
    // T1 = (R + p2 - (R + p1) cos a) / sin a + q1 and its mirror; the centre lies q1 along the
    // first tangent and R + p1 off it, so E = sqrt((T1 - q1)^2 + (R + p1)^2) - R.
    const double t1 = (r + b.p - (r + a.p) * std::cos(c.alpha)) / std::sin(c.alpha) + a.q;
    const double t2 = (r + a.p - (r + b.p) * std::cos(c.alpha)) / std::sin(c.alpha) + b.q;
    const double e = std::hypot(t1 - a.q, r + a.p) - r;
    double gotT1 = kSentinel, gotT2 = kSentinel, e1 = kSentinel, e2 = kSentinel;
    ASSERT_TRUE(unit.CalcCurveT(gotT1, gotT2));
    EXPECT_NEAR(gotT1, t1, 1e-8);
    EXPECT_NEAR(gotT2, t2, 1e-8);
    unit.CalcCurveE(e1, e2);
    EXPECT_NEAR(e1, e, 1e-8);
    EXPECT_NEAR(e2, e, 1e-8);
  }
}

TEST(CCurveDataCalcCurveE, CompoundCurveGivesOneDistancePerArc) {
  // Left turn from the origin along +x: arc R1 = 600 over a1 = 0.3, then R2 = 300 over a2 = 0.5.
  const double r1 = 600.0, a1 = 0.3, r2 = 300.0, a2 = 0.5;
  CCurveData unit;
  unit.nKind = 1;
  unit.nTurn = -1;
  unit.arrElements.append(arcCElement(r1, r1 * a1));
  unit.arrElements.append(arcCElement(r2, r2 * a2));
  // Centres (0, R1) and P1 + R2 (-sin a1, cos a1); end point on the second circle; the JD is where
  // the end tangent (heading a1 + a2) meets the x axis.
  const double p1x = r1 * std::sin(a1), p1y = r1 * (1.0 - std::cos(a1));
  const double o2x = p1x - r2 * std::sin(a1), o2y = p1y + r2 * std::cos(a1);
  const double endX = o2x + r2 * std::sin(a1 + a2), endY = o2y - r2 * std::cos(a1 + a2);
  const double jdX = endX - endY / std::tan(a1 + a2);
  double e1 = kSentinel, e2 = kSentinel, t1 = kSentinel, t2 = kSentinel;
  ASSERT_TRUE(unit.CalcCurveE(e1, e2));
  EXPECT_NEAR(e1, std::hypot(jdX, r1) - r1, 1e-9);
  EXPECT_NEAR(e2, std::hypot(jdX - o2x, o2y) - r2, 1e-9);
  ASSERT_TRUE(unit.CalcCurveT(t1, t2));
  EXPECT_NEAR(t1, jdX, 1e-9);
  EXPECT_NEAR(t2, endY / std::sin(a1 + a2), 1e-9);
}

TEST(CCurveDataCalcCurveT, UnitsWithoutACurve) {
  CCurveData empty;
  double t1 = kSentinel, t2 = kSentinel, e1 = kSentinel, e2 = kSentinel;
  EXPECT_FALSE(empty.CalcCurveT(t1, t2));
  EXPECT_EQ(t1, kSentinel);
  EXPECT_EQ(t2, kSentinel);

  CCurveData straight;
  straight.arrElements.append(lineCElement(250.0));
  ASSERT_TRUE(straight.CalcCurveT(t1, t2));
  EXPECT_EQ(t1, 0.0);
  EXPECT_EQ(t2, 0.0);
  EXPECT_FALSE(straight.CalcCurveE(e1, e2));
  EXPECT_EQ(e1, 0.0);
  EXPECT_EQ(e2, 0.0);

  // A half circle ends parallel to its start: the tangents never meet.
  CCurveData halfCircle;
  halfCircle.arrElements.append(arcCElement(100.0, 100.0 * kPi));
  t1 = t2 = kSentinel;
  EXPECT_FALSE(halfCircle.CalcCurveT(t1, t2));
  EXPECT_EQ(t1, kSentinel);
}

TEST(CCurveDataCalcEndPt, EndsOnTheOutgoingTangent) {
  for (const CurveCase& c : kSymmetric) {
    SCOPED_TRACE(c.name);
    const double startDir = 0.3;
    CCurveData unit = commonCurve(c.radius, c.ls1, c.ls2, c.alpha, c.turn, startDir);
    const ShiftAndOffset s = shiftAndOffset(c.radius, c.ls1);
    const double t = (c.radius + s.p) * std::tan(0.5 * c.alpha) + s.q;
    // The end direction turns by alpha against the turn (1 is clockwise); the end point is
    // T along the start tangent to the JD, then T along the end tangent.
    const double endDir = startDir - c.turn * c.alpha;
    const OdGePoint3d start(1000.0, -2000.0, 0.0);
    OdGePoint3d end(kSentinel, kSentinel, kSentinel);
    const double got = unit.CalcEndPt(start, end);
    EXPECT_NEAR(got, std::fmod(endDir + 2.0 * kPi, 2.0 * kPi), 1e-12);
    EXPECT_NEAR(end.x, start.x + t * std::cos(startDir) + t * std::cos(endDir), 1e-8);
    EXPECT_NEAR(end.y, start.y + t * std::sin(startDir) + t * std::sin(endDir), 1e-8);
  }
}

TEST(CCurveDataCalcEndPt, WithoutElementsStaysAtTheStart) {
  CCurveData unit;
  unit.dStartDir = 1.25;
  const OdGePoint3d start(3.0, 4.0, 5.0);
  OdGePoint3d end(kSentinel, kSentinel, kSentinel);
  EXPECT_DOUBLE_EQ(unit.CalcEndPt(start, end), 1.25);
  EXPECT_EQ(end, start);
}

struct EndDirCase {
  const char* name;
  CElement element;
  double startDir;
  int turn;
  double expected;
};

TEST(CElementCalcEndPt, TurnsByTheMeanCurvatureTimesLength) {
  const EndDirCase cases[] = {
      {"line keeps its direction", lineCElement(80.0), 1.0, 1, 1.0},
      {"arc clockwise: 50 / 100 to the right", arcCElement(100.0, 50.0), 1.0, 1, 0.5},
      {"arc counter-clockwise", arcCElement(100.0, 50.0), 1.0, -1, 1.5},
      {"transition from a straight: L / 2R", transitionCElement(CElement::kInfiniteRadius, 200.0, 100.0), 1.0, -1,
       1.25},
      {"transition to a straight", transitionCElement(200.0, CElement::kInfiniteRadius, 100.0), 1.0, 1, 0.75},
      // L (1/400 + 1/100) / 2 = 0.375; 6.2 + 0.375 reduced by 2 pi.
      {"transition between radii, past 2 pi", transitionCElement(400.0, 100.0, 60.0), 6.2, -1, 6.575 - 2.0 * kPi},
      {"below zero comes back under 2 pi", arcCElement(100.0, 50.0), 0.25, 1, 2.0 * kPi - 0.25},
  };
  for (EndDirCase c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.element.CalcEndPt(OdGePoint3d(), c.startDir, c.turn), c.expected, 1e-12);
  }
}

TEST(CCurveDataGetValidElementArray, KeepsElementsLongerThanOneMillimetre) {
  CCurveData unit;
  for (const double length : {0.0005, 0.001, 0.0011, 50.0}) unit.arrElements.append(lineCElement(length));
  const auto valid = unit.GetValidElementArray();
  ASSERT_EQ(valid.size(), 2);
  EXPECT_EQ(valid[0].dLength, 0.0011);
  EXPECT_EQ(valid[1].dLength, 50.0);
  EXPECT_EQ(unit.arrElements.size(), 4);
}

TEST(CCurveDataGetElementCurves, OneNewCurvePerElementFromItsStart) {
  CCurveData unit = commonCurve(500.0, 100.0, 100.0, 0.5, 1, 0.0);
  unit.arrElements[0].ptStart = OdGePoint3d(0.0, 0.0, 0.0);
  unit.arrElements[1].ptStart = OdGePoint3d(100.0, -3.0, 0.0);
  unit.arrElements[2].ptStart = OdGePoint3d(240.0, -30.0, 0.0);
  lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> curves;
  unit.GetElementCurves(curves, 0, 0);
  ASSERT_EQ(curves.size(), 3);
  std::unique_ptr<lumo::GeCurve3d> first(curves[0]), second(curves[1]), third(curves[2]);
  EXPECT_EQ(first->kind(), lumo::GeCurve3d::kClothoidCurve3d);
  EXPECT_EQ(second->kind(), lumo::GeCurve3d::kCircArc3d);
  EXPECT_EQ(third->kind(), lumo::GeCurve3d::kClothoidCurve3d);
  EXPECT_NEAR(second->startPoint().x, 100.0, 1e-9);
  EXPECT_NEAR(second->startPoint().y, -3.0, 1e-9);
  // The arc starts heading -100 / 1000 (the first transition turned right by L / 2R); its centre
  // lies 500 to the right of that.
  const auto& circ = static_cast<const lumo::GeCircArc3d&>(*second);
  EXPECT_NEAR(circ.radius(), 500.0, 1e-12);
  EXPECT_TRUE(circ.isClockwise());
  EXPECT_NEAR(circ.center().x, 100.0 + 500.0 * std::sin(-0.1), 1e-9);
  EXPECT_NEAR(circ.center().y, -3.0 - 500.0 * std::cos(-0.1), 1e-9);
  EXPECT_NEAR(circ.length(), 150.0, 1e-9);

  lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> some;
  unit.GetElementCurves(some, 1, 1);
  ASSERT_EQ(some.size(), 1);
  std::unique_ptr<lumo::GeCurve3d> only(some[0]);
  EXPECT_EQ(only->kind(), lumo::GeCurve3d::kCircArc3d);
}

}  // namespace
