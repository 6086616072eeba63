// The drawing SDK's geometry: directions on the XY plane, perpendiculars, and polyline areas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Oda/OdDbPolyline.h"
#include "Oda/OdGePlane.h"
#include "Oda/OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct AngleCase {
  const char* name;
  OdGeVector3d v;
  double expected;
};

TEST(OdGeVector3dAngleOnPlane, CountsCounterClockwiseFromX) {
  const AngleCase cases[] = {
      {"along +X", {1.0, 0.0, 0.0}, 0.0},
      {"along +Y", {0.0, 2.0, 0.0}, kPi / 2.0},
      {"along -X", {-1.0, 0.0, 0.0}, kPi},
      {"along -Y", {0.0, -3.0, 0.0}, 3.0 * kPi / 2.0},
      {"fourth quadrant", {1.0, -1.0, 0.0}, 7.0 * kPi / 4.0},
      {"z is ignored", {1.0, 1.0, 7.0}, kPi / 4.0},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.v.angleOnPlane(OdGePlane::kXYPlane), c.expected, 1e-12);
  }
}

TEST(OdGeVector3dAngleOnPlane, StaysBelowTwoPi) {
  // Just below +X: the exact angle is 2*pi - 1e-17, which as a double would round to 2*pi.
  const double angles[] = {OdGeVector3d(1.0, -1e-17, 0.0).angleOnPlane(OdGePlane::kXYPlane),
                           OdGeVector3d(1e6, -1e-300, 0.0).angleOnPlane(OdGePlane::kXYPlane)};
  for (const double a : angles) {
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2.0 * kPi);
  }
}

struct PerpCase {
  const char* name;
  OdGeVector3d v;
  OdGeVector3d expected;
};

TEST(OdGeVector3dPerpVector, FollowsTheArbitraryAxisRule) {
  // Wz x v, or Wy x v when |x| and |y| are both below 1/64; cross products by hand.
  const PerpCase cases[] = {
      {"plan direction turns left", {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}},
      {"oblique plan direction", {3.0, 4.0, 0.0}, {-4.0, 3.0, 0.0}},
      {"along z uses Wy", {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}},
      {"near z uses Wy", {0.01, 0.0, 1.0}, {1.0, 0.0, -0.01}},
      // x exactly 1/64 is not below the bound: Wz again.
      {"on the bound uses Wz", {1.0 / 64.0, 0.0, 1.0}, {0.0, 1.0 / 64.0, 0.0}},
  };
  for (const PerpCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeVector3d p = c.v.perpVector();
    EXPECT_NEAR(p.x, c.expected.x, 1e-15);
    EXPECT_NEAR(p.y, c.expected.y, 1e-15);
    EXPECT_NEAR(p.z, c.expected.z, 1e-15);
    EXPECT_NEAR(p.dotProduct(c.v), 0.0, 1e-15);
  }
}

TEST(OdGeVector3dNormalize, ScalesToUnitLengthUnlessTooShort) {
  OdGeVector3d v(3.0, 4.0, 0.0);
  v.normalize(OdGeContext::gTol);
  EXPECT_DOUBLE_EQ(v.x, 0.6);  // 3/5
  EXPECT_DOUBLE_EQ(v.y, 0.8);  // 4/5
  OdGeVector3d tiny(1e-12, 0.0, 0.0);
  tiny.normalize(OdGeContext::gTol);
  EXPECT_EQ(tiny.x, 1e-12);
}

struct Vertex {
  double x, y, bulge;
};

struct AreaCase {
  const char* name;
  std::vector<Vertex> vertices;
  bool closed;
  double expected;
};

OdDbPolyline makePolyline(const AreaCase& c) {
  OdDbPolyline polyline;
  for (const Vertex& v : c.vertices) polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
  polyline.setClosed(c.closed);
  return polyline;
}

TEST(OdDbPolylineGetArea, StraightAndArcSegments) {
  const double quarterBulge = std::tan(kPi / 8.0);  // tan(a/4) for a = 90 degrees
  const AreaCase cases[] = {
      {"unit square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true, 1.0},
      {"clockwise square is not negative", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true, 1.0},
      {"open square closes by a chord", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false, 1.0},
      // pi r^2 / 2 with r = 1.
      {"half disc, counter-clockwise arc", {{1, 0, 1}, {-1, 0, 0}}, true, kPi / 2.0},
      {"half disc, clockwise arc", {{1, 0, -1}, {-1, 0, 0}}, true, kPi / 2.0},
      // Two half arcs: pi r^2.
      {"full disc", {{1, 0, 1}, {-1, 0, 1}}, true, kPi},
      // The closing arc counts only on a closed polyline.
      {"open polyline ignores the last bulge", {{1, 0, 0}, {-1, 0, 1}}, false, 0.0},
      {"closed polyline counts the last bulge", {{1, 0, 0}, {-1, 0, 1}}, true, kPi / 2.0},
      // Square 2 x 2 with a half disc of radius 1 on its right side: 4 + pi/2 outward, 4 - pi/2 inward.
      {"side bulged outward", {{0, 0, 0}, {2, 0, 1}, {2, 2, 0}, {0, 2, 0}}, true, 4.0 + kPi / 2.0},
      {"side bulged inward", {{0, 0, 0}, {2, 0, -1}, {2, 2, 0}, {0, 2, 0}}, true, 4.0 - kPi / 2.0},
      // Sector of a unit circle between (1, 0) and (0, 1): pi/4.
      {"quarter disc", {{0, 0, 0}, {1, 0, quarterBulge}, {0, 1, 0}}, true, kPi / 4.0},
      // Survey coordinates in the millions: still one square metre.
      {"far from the origin",
       {{512345.0, 3456789.0, 0}, {512346.0, 3456789.0, 0}, {512346.0, 3456790.0, 0}, {512345.0, 3456790.0, 0}},
       true,
       1.0},
      {"one vertex", {{5, 5, 1}}, true, 0.0},
      {"no vertex", {}, true, 0.0},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbPolyline polyline = makePolyline(c);
    double area = -1.0;
    EXPECT_EQ(polyline.getArea(area), eOk);
    EXPECT_NEAR(area, c.expected, 1e-9);
  }
}

TEST(OdDbPolylineVertices, InsertAndReadBack) {
  OdDbPolyline polyline;
  polyline.addVertexAt(0, OdGePoint2d(1.0, 1.0));
  polyline.addVertexAt(5, OdGePoint2d(3.0, 3.0));  // past the end: appended
  polyline.addVertexAt(1, OdGePoint2d(2.0, 2.0), 0.5);
  ASSERT_EQ(polyline.numVerts(), 3u);
  const double expectedX[] = {1.0, 2.0, 3.0};
  for (unsigned int i = 0; i < 3; ++i) {
    OdGePoint3d p(-1.0, -1.0, -1.0);
    EXPECT_EQ(polyline.getPointAt(i, p), eOk);
    EXPECT_EQ(p, OdGePoint3d(expectedX[i], expectedX[i], 0.0));
  }
  EXPECT_EQ(polyline.getBulgeAt(1), 0.5);
  OdGePoint3d untouched(-1.0, -1.0, -1.0);
  EXPECT_EQ(polyline.getPointAt(3, untouched), eInvalidIndex);
  EXPECT_EQ(untouched, OdGePoint3d(-1.0, -1.0, -1.0));
}

}  // namespace
