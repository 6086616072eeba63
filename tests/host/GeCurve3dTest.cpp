// Line segments, circular arcs and composite curves of the geometry library.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeLineSeg3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

void expectPoint(const lumo::GePoint3d& got, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(got.x, x, tol);
  EXPECT_NEAR(got.y, y, tol);
}

TEST(GeLineSeg3d, EvaluatesAndProjectsByLength) {
  const lumo::GeLineSeg3d line({1.0, 2.0, 0.0}, {4.0, 6.0, 0.0});  // a 3-4-5 segment
  EXPECT_DOUBLE_EQ(line.length(), 5.0);
  expectPoint(line.evalPoint(2.5), 2.5, 4.0);
  const lumo::GeVector3d t = line.tangentAt(1.0);
  EXPECT_NEAR(t.x, 0.6, 1e-15);
  EXPECT_NEAR(t.y, 0.8, 1e-15);
  // (1 + 0.6 t, 2 + 0.8 t): the foot of (5, 2) lies at t = (4 * 0.6 + 0 * 0.8) = 2.4.
  EXPECT_NEAR(line.closestParamTo({5.0, 2.0, 0.0}), 2.4, 1e-12);
  EXPECT_DOUBLE_EQ(line.closestParamTo({-10.0, -10.0, 0.0}), 0.0);
  EXPECT_DOUBLE_EQ(line.closestParamTo({40.0, 60.0, 0.0}), 5.0);
}

struct ArcCase {
  const char* name;
  double sweep;
  double endX;
  double endY;
  double midX;
  double midY;
};

TEST(GeCircArc3d, RunsFromStartAngleBySignedSweep) {
  // Centre (10, 20), radius 5, starting at angle 0, i.e. at (15, 20).
  const double h = 5.0 / std::sqrt(2.0);
  const ArcCase cases[] = {
      {"quarter counter-clockwise", kPi / 2.0, 10.0, 25.0, 10.0 + h, 20.0 + h},
      {"quarter clockwise", -kPi / 2.0, 10.0, 15.0, 10.0 + h, 20.0 - h},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const lumo::GeCircArc3d arc({10.0, 20.0, 0.0}, 5.0, 0.0, c.sweep);
    EXPECT_NEAR(arc.length(), 2.5 * kPi, 1e-12);
    EXPECT_EQ(arc.isClockwise(), c.sweep < 0.0);
    expectPoint(arc.startPoint(), 15.0, 20.0);
    expectPoint(arc.endPoint(), c.endX, c.endY);
    expectPoint(arc.evalPoint(1.25 * kPi), c.midX, c.midY);
    // Tangent at the start: straight up for the left turn, straight down for the right one.
    const lumo::GeVector3d t = arc.tangentAt(0.0);
    EXPECT_NEAR(t.x, 0.0, 1e-12);
    EXPECT_NEAR(t.y, c.sweep > 0.0 ? 1.0 : -1.0, 1e-12);
    EXPECT_NEAR(arc.curvatureAt(1.0), c.sweep > 0.0 ? 0.2 : -0.2, 1e-15);
    EXPECT_NEAR(arc.endAngle(), c.sweep, 1e-15);
  }
}

TEST(GeCircArc3d, NearestPointOnTheArcOrItsNearerEnd) {
  const lumo::GeCircArc3d arc({10.0, 20.0, 0.0}, 5.0, 0.0, kPi / 2.0);
  // Seen from the centre at 45 degrees: the arc's middle.
  EXPECT_NEAR(arc.closestParamTo({20.0, 30.0, 0.0}), 1.25 * kPi, 1e-12);
  // At 180 degrees: 90 degrees past the end but 180 before the start, so the end.
  EXPECT_NEAR(arc.closestParamTo({0.0, 20.0, 0.0}), arc.length(), 1e-12);
  // At -45 degrees: nearer the start.
  EXPECT_DOUBLE_EQ(arc.closestParamTo({20.0, 10.0, 0.0}), 0.0);
}

class GeCompositeCurve3dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 100 m east, then a left quarter circle of radius 50 about (100, 50).
    composite.append(new lumo::GeLineSeg3d({0.0, 0.0, 0.0}, {100.0, 0.0, 0.0}));
    composite.append(new lumo::GeCircArc3d({100.0, 50.0, 0.0}, 50.0, -kPi / 2.0, kPi / 2.0));
  }
  lumo::GeCompositeCurve3d composite;
};

TEST_F(GeCompositeCurve3dTest, RunsThroughItsPiecesByLength) {
  const double quarter = 25.0 * kPi;
  EXPECT_EQ(composite.numCurves(), 2);
  EXPECT_NEAR(composite.length(), 100.0 + quarter, 1e-12);
  EXPECT_DOUBLE_EQ(composite.startParamOf(1), 100.0);
  expectPoint(composite.evalPoint(40.0), 40.0, 0.0);
  // Half way round the arc: 45 degrees from the bottom of the circle.
  expectPoint(composite.evalPoint(100.0 + 0.5 * quarter), 100.0 + 50.0 * std::sqrt(0.5), 50.0 - 50.0 * std::sqrt(0.5));
  expectPoint(composite.endPoint(), 150.0, 50.0);
  EXPECT_NEAR(composite.curvatureAt(120.0), 0.02, 1e-15);
  EXPECT_EQ(composite.curveAt(2), nullptr);
}

TEST_F(GeCompositeCurve3dTest, NearestPointOverAllPieces) {
  EXPECT_NEAR(composite.closestParamTo({30.0, -4.0, 0.0}), 30.0, 1e-12);
  // (200, 50) lies on the arc's end radius: the end.
  EXPECT_NEAR(composite.closestParamTo({200.0, 50.0, 0.0}), 100.0 + 25.0 * kPi, 1e-9);
  expectPoint(composite.closestPointTo({160.0, 50.0, 0.0}), 150.0, 50.0, 1e-9);
}

TEST_F(GeCompositeCurve3dTest, CopiesAreIndependent) {
  std::unique_ptr<lumo::GeCurve3d> copy(composite.copy());
  composite.append(new lumo::GeLineSeg3d({150.0, 50.0, 0.0}, {150.0, 90.0, 0.0}));
  EXPECT_NEAR(copy->length(), 100.0 + 25.0 * kPi, 1e-12);
  EXPECT_NEAR(composite.length(), 140.0 + 25.0 * kPi, 1e-12);
}

}  // namespace
