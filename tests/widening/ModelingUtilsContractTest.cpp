// Cutting a polyline at its own vertices far from the origin, where a widening's strip is cut out
// of the alignment at plan coordinates in the millions.
#include "Pub/ModelingUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Point = CRdVec3Base<double>;
using Vertices = std::vector<CRd3dVertexAndBulge>;
namespace ModelingUtils = pavix::ModelingUtils;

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

double planLength(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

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
