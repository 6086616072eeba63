// Polylines with bulges: vertices of curves, curves of vertices, reversal, and cutting between two
// points or at a vertex far from the origin.
#include "Pub/ModelingUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeClothoidCurve3d.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeLineSeg3d.h"
#include "Oda/OdDbPolyline.h"

namespace {

using lumo::GeCircArc3d;
using lumo::GeCompositeCurve3d;
using lumo::GeCurve3d;
using lumo::GeLineSeg3d;
using lumo::GePoint3d;
using Point = CRdVec3Base<double>;
using Vertices = std::vector<CRd3dVertexAndBulge>;
namespace ModelingUtils = pavix::ModelingUtils;

constexpr double kPi = 3.141592653589793;

void expectVertex(const CRd3dVertexAndBulge& v, double x, double y, double bulge) {
  EXPECT_NEAR(v.vertex.x, x, 1e-9);
  EXPECT_NEAR(v.vertex.y, y, 1e-9);
  EXPECT_NEAR(v.bulge, bulge, 1e-12);
}

double closedArea(const Vertices& vertices) {
  OdDbPolyline ring;
  for (const CRd3dVertexAndBulge& v : vertices) {
    ring.addVertexAt(ring.numVerts(), OdGePoint2d(v.vertex.x, v.vertex.y), v.bulge);
  }
  ring.setClosed(true);
  double area = -1.0;
  ring.getArea(area);
  return area;
}

TEST(ConvertGeCurve3dToPts, ArcsBecomeBulges) {
  // Bulge tan(sweep / 4); an arc of more than half a turn comes in pieces of at most half a turn.
  struct Case {
    const char* name;
    double sweep;
    int vertices;
  } cases[] = {
      {"counter-clockwise", 0.5, 2},
      {"clockwise", -0.5, 2},
      {"half a turn", kPi, 2},
      {"three quarters of a turn", 1.5 * kPi, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GeCircArc3d arc({10, 20, 0}, 50.0, 0.0, c.sweep);
    const Vertices v = ModelingUtils::ConvertGeCurve3dToPts(&arc);
    ASSERT_EQ(static_cast<int>(v.size()), c.vertices);
    const double bulge = std::tan(c.sweep / (4.0 * (c.vertices - 1)));
    expectVertex(v.front(), 60.0, 20.0, bulge);
    expectVertex(v.back(), 10.0 + 50.0 * std::cos(c.sweep), 20.0 + 50.0 * std::sin(c.sweep), 0.0);
    for (int i = 1; i + 1 < c.vertices; ++i) {
      const double angle = c.sweep * i / (c.vertices - 1);
      expectVertex(v[i], 10.0 + 50.0 * std::cos(angle), 20.0 + 50.0 * std::sin(angle), bulge);
    }
  }
}

TEST(ConvertGeCurve3dToPts, CompositePiecesShareTheirJoint) {
  GeCompositeCurve3d composite;
  composite.append(new GeLineSeg3d({0, 0, 0}, {50, 0, 0}));
  composite.append(new GeCircArc3d({50, 100, 0}, 100.0, -kPi / 2, 0.6));
  // A gap: joined by a straight segment.
  composite.append(new GeLineSeg3d({200, 200, 0}, {300, 200, 0}));
  const Vertices v = ModelingUtils::ConvertGeCurve3dToPts(&composite);
  ASSERT_EQ(v.size(), 5u);
  expectVertex(v[0], 0, 0, 0);
  expectVertex(v[1], 50, 0, std::tan(0.15));
  expectVertex(v[2], 50 + 100 * std::sin(0.6), 100 - 100 * std::cos(0.6), 0);
  expectVertex(v[3], 200, 200, 0);
  expectVertex(v[4], 300, 200, 0);
  EXPECT_TRUE(ModelingUtils::ConvertGeCurve3dToPts(nullptr).empty());
}

// Copies of a composite share its pieces; each converts to the pieces it holds at the time, also
// after the original or a copy gained a piece.
TEST(ConvertGeCurve3dToPts, CopiesConvertToTheirOwnPieces) {
  GeCompositeCurve3d original;
  original.append(new GeLineSeg3d({0, 0, 0}, {10, 0, 0}));
  {
    const GeCompositeCurve3d copy(original);
    ASSERT_EQ(ModelingUtils::ConvertGeCurve3dToPts(&copy).size(), 2u);
  }
  // No copy is left: the original grows its own list of pieces.
  original.append(new GeLineSeg3d({10, 0, 0}, {10, 10, 0}));
  const GeCompositeCurve3d grown(original);
  const Vertices two = ModelingUtils::ConvertGeCurve3dToPts(&grown);
  ASSERT_EQ(two.size(), 3u);
  expectVertex(two[2], 10, 10, 0);
  // The original gains a third piece while `grown` keeps two.
  original.append(new GeLineSeg3d({10, 10, 0}, {0, 10, 0}));
  const Vertices three = ModelingUtils::ConvertGeCurve3dToPts(&original);
  ASSERT_EQ(three.size(), 4u);
  expectVertex(three[3], 0, 10, 0);
  const Vertices stillTwo = ModelingUtils::ConvertGeCurve3dToPts(&grown);
  ASSERT_EQ(stillTwo.size(), 3u);
  expectVertex(stillTwo[2], 10, 10, 0);
}

TEST(ConvertGeCurve3dToPts, TransitionFollowedWithinAMillimetre) {
  const lumo::GeClothoidCurve3d clothoid({0, 0, 0}, 0.0, 0.0, -1.0 / 150.0, 80.0);
  const std::unique_ptr<GeCompositeCurve3d> back(
      ModelingUtils::ConvertPtsToGeCurve3d(ModelingUtils::ConvertGeCurve3dToPts(&clothoid), false));
  ASSERT_NE(back, nullptr);
  for (int i = 0; i <= 80; ++i) {
    const GePoint3d p = clothoid.evalPoint(i);
    const GePoint3d q = back->closestPointTo(p);
    EXPECT_LE(std::hypot(p.x - q.x, p.y - q.y), 1e-3) << "at " << i;
  }
}

TEST(ConvertPtsToGeCurve3d, SegmentsFromBulges) {
  // Bulge 1 from (0,0) to (2,0) is a counter-clockwise half circle about (1,0): it passes (1,-1).
  const Vertices half = {{Point(0, 0, 0), 1.0}, {Point(2, 0, 0), 0.0}};
  const std::unique_ptr<GeCompositeCurve3d> arc(ModelingUtils::ConvertPtsToGeCurve3d(half, false));
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->numCurves(), 1);
  ASSERT_EQ(arc->curveAt(0)->kind(), GeCurve3d::kCircArc3d);
  const auto& piece = static_cast<const GeCircArc3d&>(*arc->curveAt(0));
  EXPECT_NEAR(piece.center().x, 1.0, 1e-12);
  EXPECT_NEAR(piece.center().y, 0.0, 1e-12);
  EXPECT_NEAR(piece.radius(), 1.0, 1e-12);
  EXPECT_NEAR(arc->evalPoint(arc->length() / 2).y, -1.0, 1e-12);
  EXPECT_NEAR(arc->length(), kPi, 1e-12);

  // A square with one repeated vertex, open and closed.
  const Vertices square = {{Point(0, 0, 0), 0}, {Point(4, 0, 0), 0}, {Point(4, 0, 0), 0},
                           {Point(4, 4, 0), 0}, {Point(0, 4, 0), 0}};
  const std::unique_ptr<GeCompositeCurve3d> open(ModelingUtils::ConvertPtsToGeCurve3d(square, false));
  const std::unique_ptr<GeCompositeCurve3d> closed(ModelingUtils::ConvertPtsToGeCurve3d(square, true));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(open->numCurves(), 3);
  EXPECT_EQ(closed->numCurves(), 4);
  EXPECT_NEAR(closed->length(), 16.0, 1e-12);

  EXPECT_EQ(ModelingUtils::ConvertPtsToGeCurve3d({{Point(1, 1, 0), 0}}, false), nullptr);
  EXPECT_EQ(ModelingUtils::ConvertPtsToGeCurve3d({}, true), nullptr);
}

TEST(Reverse, BulgesMoveToTheOtherEndAndChangeSign) {
  const Vertices in = {{Point(0, 0, 1), 0.2}, {Point(10, 0, 2), -0.3}, {Point(10, 10, 3), 0.4}};
  Vertices out = {{Point(9, 9, 9), 9}};
  ModelingUtils::Reverse(in, out);
  ASSERT_EQ(out.size(), 3u);
  expectVertex(out[0], 10, 10, 0.3);
  expectVertex(out[1], 10, 0, -0.2);
  // The closing segment ran from the last vertex to the first; reversed it leaves the first.
  expectVertex(out[2], 0, 0, -0.4);
  EXPECT_DOUBLE_EQ(out[0].vertex.z, 3.0);
  // The same ring, run the other way, encloses the same area.
  EXPECT_NEAR(closedArea(out), closedArea(in), 1e-9);

  Vertices same = in;
  ModelingUtils::Reverse(same, same);
  expectVertex(same[0], 10, 10, 0.3);
  expectVertex(same[2], 0, 0, -0.4);
}

// A straight from (0,0) to (100,0), then a quarter circle to the left about (100,100) to (200,100).
class SplitTest : public ::testing::Test {
 protected:
  const Vertices polyline = {{Point(0, 0, 0), 0.0}, {Point(100, 0, 0), std::tan(kPi / 8)}, {Point(200, 100, 0), 0.0}};
  // The point 45 degrees along the arc.
  const Point onArc{100 + 100 * std::sin(kPi / 4), 100 - 100 * std::cos(kPi / 4), 0};
};

TEST_F(SplitTest, PieceBetweenTwoPoints) {
  struct Case {
    const char* name;
    Point from;
    Point to;
    std::vector<double> expected;  // x, y, bulge per vertex
    double length;                 // straight lengths plus radius times angle
  } cases[] = {
      {"straight into the arc", Point(50, 0, 0), onArc,
       {50, 0, 0, 100, 0, std::tan(kPi / 16), onArc.x, onArc.y, 0}, 50 + 100 * kPi / 4},
      {"given the other way round", onArc, Point(50, 0, 0),
       {50, 0, 0, 100, 0, std::tan(kPi / 16), onArc.x, onArc.y, 0}, 50 + 100 * kPi / 4},
      {"within the straight", Point(10, 0, 0), Point(20, 0, 0), {10, 0, 0, 20, 0, 0}, 10},
      {"from a vertex to the end", Point(100, 0, 0), Point(200, 100, 0),
       {100, 0, std::tan(kPi / 8), 200, 100, 0}, 100 * kPi / 2},
      {"points off the line by 5 mm", Point(50, 0.005, 0), Point(100, -0.005, 0), {50, 0, 0, 100, 0, 0}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vertices out;
    ASSERT_TRUE(ModelingUtils::Split(polyline, c.from, c.to, out));
    ASSERT_EQ(out.size() * 3, c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      expectVertex(out[i], c.expected[3 * i], c.expected[3 * i + 1], c.expected[3 * i + 2]);
    }
    const std::unique_ptr<GeCompositeCurve3d> piece(ModelingUtils::ConvertPtsToGeCurve3d(out, false));
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->length(), c.length, 1e-9);
  }
}

TEST_F(SplitTest, FailuresLeaveTheOutputAlone) {
  struct Case {
    const char* name;
    Vertices in;
    Point from;
    Point to;
  } cases[] = {
      {"a point 2 cm off the polyline", polyline, Point(50, 0.02, 0), Point(150, 0, 0)},
      {"both points at one place", polyline, Point(50, 0, 0), Point(50, 0, 0)},
      {"one vertex only", {{Point(0, 0, 0), 0}}, Point(0, 0, 0), Point(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vertices out = {{Point(9, 9, 9), 9}};
    EXPECT_FALSE(ModelingUtils::Split(c.in, c.from, c.to, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bulge, 9);
  }
}

double planLength(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A hairpin of 1 m segments: east along y = 0 from x = 0 to 100, then back west along y = `back`.
// With `back` 0 both passes lie on one line and every point on it is as near to either.
Vertices hairpin(double back) {
  Vertices vertices;
  for (int x = 0; x <= 100; ++x) vertices.push_back({Point(x, 0, 0), 0.0});
  for (int x = 100; x >= 0; --x) vertices.push_back({Point(x, back, 0), 0.0});
  return vertices;
}

TEST(SplitAlongALongPolyline, CutsWhereThePolylineIsNearestTheFirstPassOnTies) {
  struct Case {
    const char* name;
    double back;    // y of the way back
    double y;       // y of both cut points
    double pieceY;  // y of the piece's vertices
  } cases[] = {
      {"both passes on one line: the first one", 0.0, 0.0, 0.0},
      {"the way back nearer", 0.004, 0.003, 0.004},
      {"the way out nearer", 0.004, 0.001, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vertices piece;
    ASSERT_TRUE(ModelingUtils::Split(hairpin(c.back), Point(10.5, c.y, 0), Point(20.5, c.y, 0), piece));
    // From x = 10.5 to 20.5 over the ten vertices between, on one pass: 1 m steps, 10 m long.
    ASSERT_EQ(piece.size(), 12u);
    double length = 0.0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      EXPECT_NEAR(piece[i].vertex.y, c.pieceY, 1e-12) << i;
      if (i > 0) length += planLength(piece[i - 1].vertex, piece[i].vertex);
    }
    EXPECT_NEAR(length, 10.0, 1e-12);
  }
}

// Twelve clockwise arcs of radius 300 m and 10 m each (bulge tan(10 / 300 / 4)), starting at
// (x0, y0) heading `heading`: the vertices follow the circle through them, so every interior
// vertex is where two arcs meet.
Vertices arcsFrom(double x0, double y0, double heading) {
  const double radius = 300.0;
  const double step = 10.0 / radius;
  // The centre lies to the right of the heading for a clockwise arc.
  const double cx = x0 + radius * std::sin(heading);
  const double cy = y0 - radius * std::cos(heading);
  const double start = std::atan2(y0 - cy, x0 - cx);
  Vertices vertices;
  for (int k = 0; k <= 12; ++k) {
    const double angle = start - k * step;
    vertices.push_back({Point(cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.0),
                        k < 12 ? -std::tan(step / 4.0) : 0.0});
  }
  return vertices;
}

TEST(SplitAtAVertex, EndsOnTheVertexWithoutASliverBesideIt) {
  // A cut at a vertex must end the piece on that vertex. Rounding of the arc's own points (about
  // 5e-10 m at these coordinates) must not leave a segment of that length beside it: its
  // direction is noise, and an offset of the piece then turns off sideways.
  struct Case {
    const char* name;
    double x0;
    double y0;
    double heading;
  } cases[] = {
      {"at the origin", 0.0, 0.0, 0.3},
      {"plan coordinates in the hundred thousands", 512345.678, 358642.0, 0.1},
      {"plan coordinates in the millions", 512345.678, 3456789.012, 1.234},
      {"both in the millions", 3456789.012, 2419752.308, 3.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vertices polyline = arcsFrom(c.x0, c.y0, c.heading);
    for (std::size_t v = 1; v + 1 < polyline.size(); ++v) {
      SCOPED_TRACE(v);
      const Point& cut = polyline[v].vertex;
      for (const bool toTheCut : {true, false}) {
        Vertices piece = {{Point(9, 9, 9), 9}};
        ASSERT_TRUE(ModelingUtils::Split(polyline, toTheCut ? polyline.front().vertex : cut,
                                         toTheCut ? cut : polyline.back().vertex, piece));
        // The piece holds the whole arcs on its side of the cut: v of them, or 12 - v.
        const std::size_t arcs = toTheCut ? v : polyline.size() - 1 - v;
        ASSERT_EQ(piece.size(), arcs + 1);
        const Point& end = toTheCut ? piece.back().vertex : piece.front().vertex;
        EXPECT_LE(planLength(end, cut), 1e-6);
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
          // Every segment is one 10 m arc, whose chord is 2 R sin(step / 2).
          EXPECT_NEAR(planLength(piece[i].vertex, piece[i + 1].vertex), 600.0 * std::sin(5.0 / 300.0), 1e-6);
        }
      }
    }
  }
}

}  // namespace
