// Tests of the clothoid walk and the tangent intersection that the LandXML import derives geometry with.
#include "builders/LandXmlClothoid.h"

#include "ClothoidSeries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quillet::builders::landxml::PlanPose;
using quillet::builders::landxml::tangentIntersection;
using quillet::builders::landxml::walkClothoid;

constexpr double kPi = 3.14159265358979323846;

TEST(WalkClothoid, MatchesTheFresnelSeriesFromAStraight) {
  struct Case {
    const char* name;
    double radius;  // at the end
    double length;
  };
  // Transitions of the UT-Alignment sample file, and a long one that turns 0.9 rad.
  const Case cases[] = {
      {"R25 L9", 25.0, 9.0}, {"R22 L18.18", 22.0, 18.181818}, {"R50 L40.5", 50.0, 40.5}, {"R60 L41.67", 60.0, 41.666667},
      {"R100 L180", 100.0, 180.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quillet::test::PlanOffset expected = quillet::test::curvatureLinearOffset(0.0L, 1.0L / (c.radius * c.length), c.length);
    const PlanPose got = walkClothoid(PlanPose{}, 0.0, 1.0 / c.radius, c.length);
    EXPECT_NEAR(got.x, static_cast<double>(expected.x), 1e-9);
    EXPECT_NEAR(got.y, static_cast<double>(expected.y), 1e-9);
    EXPECT_NEAR(got.direction, c.length / (2.0 * c.radius), 1e-12);  // tau = L / (2 R)
  }
}

// A transition between two curvatures, against the series of a curvature-linear curve.
TEST(WalkClothoid, MatchesAPieceOfTheClothoidBetweenTwoCurvatures) {
  struct Case {
    const char* name;
    double startRadius;
    double endRadius;
    double length;
  };
  const Case cases[] = {{"R200 to R50", 200.0, 50.0, 30.0}, {"R1000 to R400", 1000.0, 400.0, 60.0}, {"R80 to R30", 80.0, 30.0, 25.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double k0 = 1.0 / c.startRadius;
    const double k1 = 1.0 / c.endRadius;
    const quillet::test::PlanOffset expected = quillet::test::curvatureLinearOffset(k0, (k1 - k0) / c.length, c.length);
    const double expectedX = static_cast<double>(expected.x);
    const double expectedY = static_cast<double>(expected.y);
    const PlanPose got = walkClothoid(PlanPose{}, k0, k1, c.length);
    EXPECT_NEAR(got.x, expectedX, 1e-9);
    EXPECT_NEAR(got.y, expectedY, 1e-9);
    EXPECT_NEAR(got.direction, (k0 + k1) / 2.0 * c.length, 1e-12);  // the mean curvature times the length
    // Mirrored: the same transition bending right.
    const PlanPose right = walkClothoid(PlanPose{}, -k0, -k1, c.length);
    EXPECT_NEAR(right.x, expectedX, 1e-9);
    EXPECT_NEAR(right.y, -expectedY, 1e-9);
  }
}

TEST(WalkClothoid, WalksLinesAndArcsFromAnyPose) {
  struct Case {
    const char* name;
    double curvature;
    double length;
  };
  const Case cases[] = {{"line", 0.0, 12.5}, {"left arc", 1.0 / 40.0, 30.0}, {"right arc", -1.0 / 250.0, 300.0}};
  const PlanPose start{1000.0, -500.0, 2.5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chord of an arc: 2 R sin(theta / 2) at half the turn from the start direction.
    const double turn = c.curvature * c.length;
    const double chord = c.curvature == 0.0 ? c.length : 2.0 * std::sin(turn / 2.0) / c.curvature;
    const PlanPose got = walkClothoid(start, c.curvature, c.curvature, c.length);
    EXPECT_NEAR(got.x, start.x + chord * std::cos(start.direction + turn / 2.0), 1e-9);
    EXPECT_NEAR(got.y, start.y + chord * std::sin(start.direction + turn / 2.0), 1e-9);
    EXPECT_NEAR(got.direction, start.direction + turn, 1e-12);
  }
  const PlanPose none = walkClothoid(start, 0.1, 0.2, 0.0);
  EXPECT_EQ(none.x, start.x);
  EXPECT_EQ(none.direction, start.direction);
}

TEST(TangentIntersection, GivesDistancesAlongBothTangents) {
  // A right triangle: from (0,0) heading east, to (3,4) heading north; they meet at (3,0).
  double fromA = -1.0;
  double toB = -1.0;
  ASSERT_TRUE(tangentIntersection(PlanPose{0, 0, 0}, PlanPose{3, 4, kPi / 2}, fromA, toB));
  EXPECT_NEAR(fromA, 3.0, 1e-12);
  EXPECT_NEAR(toB, 4.0, 1e-12);
  // An isosceles turn of 60 degrees: both tangents 10 / (2 cos 30deg) from a chord of 10.
  const double t = 10.0 / (2.0 * std::cos(kPi / 6));
  ASSERT_TRUE(tangentIntersection(PlanPose{0, 0, kPi / 6}, PlanPose{10, 0, -kPi / 6}, fromA, toB));
  EXPECT_NEAR(fromA, t, 1e-12);
  EXPECT_NEAR(toB, t, 1e-12);
  fromA = toB = -1.0;
  EXPECT_FALSE(tangentIntersection(PlanPose{0, 0, 1.0}, PlanPose{5, 5, 1.0}, fromA, toB));
  EXPECT_EQ(fromA, -1.0);
  EXPECT_EQ(toB, -1.0);
}

}  // namespace
