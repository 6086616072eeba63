// Offset curves: the side of each sign, exact lines and arcs, transitions within a millimetre, failures.
#include "LumoFoundation/GeUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeClothoidCurve3d.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeLineSeg3d.h"

namespace {

using lumo::GeCircArc3d;
using lumo::GeClothoidCurve3d;
using lumo::GeCompositeCurve3d;
using lumo::GeCurve3d;
using lumo::GeLineSeg3d;
using lumo::GePoint3d;
using lumo::GeVector3d;
using Offsets = lumo::Array<lumo::SharedPtr<GeCurve3d>>;
namespace GeUtils = lumo::GeUtils;

constexpr double kPi = 3.141592653589793;

double planDistance(const GePoint3d& a, const GePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(OffsetCurve, SideOfEachSignOnALine) {
  // A line heading +x: its right is -y seen from +z, and +y seen from -z.
  const GeLineSeg3d line({0, 0, 5}, {10, 0, 7});
  struct Case {
    const char* name;
    double distance;
    GeVector3d normal;
    double expectedY;
  } cases[] = {
      {"positive is right", 2.0, GeVector3d::kZAxis, -2.0},
      {"negative is left", -2.0, GeVector3d::kZAxis, 2.0},
      {"seen from below the sides swap", 2.0, GeVector3d(0, 0, -1), 2.0},
      {"zero stays on the line", 0.0, GeVector3d::kZAxis, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offsets result;
    ASSERT_EQ(GeUtils::OffsetCurve(&line, c.distance, c.normal, result), GeUtils::kOffsetOk);
    ASSERT_EQ(result.size(), 1);
    ASSERT_EQ(result[0]->kind(), GeCurve3d::kLineSeg3d);
    const GePoint3d start = result[0]->startPoint();
    const GePoint3d end = result[0]->endPoint();
    EXPECT_DOUBLE_EQ(start.x, 0.0);
    EXPECT_DOUBLE_EQ(start.y, c.expectedY);
    EXPECT_DOUBLE_EQ(end.x, 10.0);
    EXPECT_DOUBLE_EQ(end.y, c.expectedY);
    // z is kept point by point.
    EXPECT_DOUBLE_EQ(start.z, 5.0);
    EXPECT_DOUBLE_EQ(end.z, 7.0);
  }
}

TEST(OffsetCurve, ArcsKeepTheirCentreAndAngles) {
  // A counter-clockwise arc turns left, its centre on the left: a move to the right widens it.
  struct Case {
    const char* name;
    double startAngle;
    double sweep;
    double distance;
    double expectedRadius;
  } cases[] = {
      {"left turn, offset right", -kPi / 2, 0.5, 5.0, 105.0},
      {"left turn, offset left", -kPi / 2, 0.5, -5.0, 95.0},
      {"right turn, offset right", kPi / 2, -0.5, 5.0, 95.0},
      {"right turn, offset left", kPi / 2, -0.5, -5.0, 105.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GeCircArc3d arc({0, 0, 0}, 100.0, c.startAngle, c.sweep);
    Offsets result;
    ASSERT_EQ(GeUtils::OffsetCurve(&arc, c.distance, GeVector3d::kZAxis, result), GeUtils::kOffsetOk);
    ASSERT_EQ(result.size(), 1);
    ASSERT_EQ(result[0]->kind(), GeCurve3d::kCircArc3d);
    const auto& offset = static_cast<const GeCircArc3d&>(*result[0]);
    EXPECT_DOUBLE_EQ(offset.radius(), c.expectedRadius);
    EXPECT_EQ(offset.center(), arc.center());
    EXPECT_DOUBLE_EQ(offset.startAngle(), c.startAngle);
    EXPECT_DOUBLE_EQ(offset.sweepAngle(), c.sweep);
  }
}

TEST(OffsetCurve, FailuresLeaveTheResultAlone) {
  const GeCircArc3d arc({0, 0, 0}, 10.0, -kPi / 2, 1.0);
  const GeLineSeg3d point({1, 1, 0}, {1, 1, 0});
  struct Case {
    const char* name;
    const GeCurve3d* curve;
    double distance;
    GeVector3d normal;
    int expected;
  } cases[] = {
      {"no curve", nullptr, 1.0, GeVector3d::kZAxis, GeUtils::kOffsetInvalidInput},
      {"normal in the plane", &arc, 1.0, GeVector3d::kXAxis, GeUtils::kOffsetInvalidInput},
      {"offset onto the centre", &arc, -10.0, GeVector3d::kZAxis, GeUtils::kOffsetCollapsed},
      {"offset past the centre", &arc, -12.0, GeVector3d::kZAxis, GeUtils::kOffsetCollapsed},
      {"curve without length", &point, 1.0, GeVector3d::kZAxis, GeUtils::kOffsetEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offsets result;
    result.append(lumo::SharedPtr<GeCurve3d>(new GeLineSeg3d({7, 7, 7}, {8, 8, 8})));
    EXPECT_EQ(GeUtils::OffsetCurve(c.curve, c.distance, c.normal, result), c.expected);
    EXPECT_EQ(result.size(), 1);
  }
}

TEST(OffsetCurve, TransitionWithinAMillimetre) {
  // Curvature 0 to 1/200 over 100 m, turning left: the turn is L k_end / 2 = 0.25 rad, and an offset
  // d to the right has length L + d * 0.25 (the integral of 1 + d k).
  const GeClothoidCurve3d clothoid({1000, 2000, 0}, 0.3, 0.0, 1.0 / 200.0, 100.0);
  for (const double d : {3.0, -3.0, 12.0}) {
    SCOPED_TRACE(d);
    Offsets result;
    ASSERT_EQ(GeUtils::OffsetCurve(&clothoid, d, GeVector3d::kZAxis, result), GeUtils::kOffsetOk);
    ASSERT_EQ(result.size(), 1);
    const GeCurve3d& offset = *result[0];
    for (int i = 0; i <= 100; ++i) {
      // The true offset point: the curve point moved d along the right normal (t.y, -t.x).
      const GePoint3d p = clothoid.evalPoint(i);
      const GeVector3d t = clothoid.tangentAt(i);
      const GePoint3d target(p.x + d * t.y, p.y - d * t.x, p.z);
      EXPECT_LE(planDistance(offset.closestPointTo(target), target), 1e-3) << "at " << i;
    }
    const GeVector3d t0 = clothoid.tangentAt(0.0);
    const GeVector3d t1 = clothoid.tangentAt(100.0);
    const GePoint3d p0 = clothoid.startPoint();
    const GePoint3d p1 = clothoid.endPoint();
    EXPECT_LE(planDistance(offset.startPoint(), GePoint3d(p0.x + d * t0.y, p0.y - d * t0.x, 0)), 1e-9);
    EXPECT_LE(planDistance(offset.endPoint(), GePoint3d(p1.x + d * t1.y, p1.y - d * t1.x, 0)), 1e-9);
    EXPECT_NEAR(offset.length(), 100.0 + d * 0.25, 1e-3);
    // The arcs join without corners: each starts along the tangent where the previous one ends.
    ASSERT_EQ(offset.kind(), GeCurve3d::kCompositeCurve3d);
    const auto& pieces = static_cast<const GeCompositeCurve3d&>(offset);
    for (int i = 1; i < pieces.numCurves(); ++i) {
      const GeVector3d before = pieces.curveAt(i - 1)->tangentAt(pieces.curveAt(i - 1)->length());
      const GeVector3d after = pieces.curveAt(i)->tangentAt(0.0);
      EXPECT_NEAR(before.crossProduct(after).z, 0.0, 1e-9) << "at joint " << i;
    }
  }
}

TEST(OffsetCurve, TransitionOffsetPastItsTightEndFails) {
  // The end radius is 20 m: 25 m to the left (the inside) passes the centre of curvature there.
  const GeClothoidCurve3d clothoid({0, 0, 0}, 0.0, 0.0, 1.0 / 20.0, 30.0);
  Offsets result;
  EXPECT_EQ(GeUtils::OffsetCurve(&clothoid, -25.0, GeVector3d::kZAxis, result), GeUtils::kOffsetCollapsed);
  EXPECT_EQ(result.size(), 0);
}

TEST(OffsetCurve, CompositeStaysInOnePiece) {
  // 50 m along +x, then a left arc of radius 100 through 0.6 rad: offset lengths 50 and (100 + d) 0.6
  // (the arc's centre is on the left, so a right offset d widens it).
  auto* composite = new GeCompositeCurve3d();
  composite->append(new GeLineSeg3d({0, 0, 0}, {50, 0, 0}));
  composite->append(new GeCircArc3d({50, 100, 0}, 100.0, -kPi / 2, 0.6));
  const lumo::SharedPtr<GeCurve3d> curve(composite);
  for (const double d : {4.0, -4.0}) {
    SCOPED_TRACE(d);
    Offsets result;
    ASSERT_EQ(GeUtils::OffsetCurve(curve.get(), d, GeVector3d::kZAxis, result), GeUtils::kOffsetOk);
    ASSERT_EQ(result[0]->kind(), GeCurve3d::kCompositeCurve3d);
    const auto& offset = static_cast<const GeCompositeCurve3d&>(*result[0]);
    ASSERT_EQ(offset.numCurves(), 2);
    EXPECT_LE(planDistance(offset.curveAt(0)->endPoint(), offset.curveAt(1)->startPoint()), 1e-9);
    EXPECT_NEAR(offset.length(), 50.0 + (100.0 + d) * 0.6, 1e-9);
    EXPECT_NEAR(offset.startPoint().y, -d, 1e-12);
  }
}

}  // namespace
