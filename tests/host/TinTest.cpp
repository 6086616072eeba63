// Tests of the stand-in terrain: the TIN cut along a plan line, its iterator, its index and builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PavixCore/IqTerrainObjs.h"
#include "PavixCore/StandinSys.h"
#include "PavixCore/StandinTerrainObjs.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"
#include "Terrain/StandinTin.h"
#include "builders/BuilderErrors.h"
#include "builders/TerrainBuilder.h"

namespace {

using pavix::CRBSetOfPolylinesIterator;
using pavix::CRBTin;
using pavix::standin::faceCount;
using pavix::standin::facesNearLine;
using pavix::standin::planExtent;
using pavix::standin::setScriptedCut;
using Point3 = CRdVec3Base<double>;
using Polyline = CRBTin::Polyline;

// Every polyline of the iterator, as its points.
std::vector<Polyline> drain(CRBSetOfPolylinesIterator& it) {
  std::vector<Polyline> result;
  while (it.NextPolyline()) {
    Polyline polyline;
    Point3 p{-1.0e30, -1.0e30, -1.0e30};
    while (it.NextPoint(p)) polyline.push_back(p);
    result.push_back(polyline);
  }
  return result;
}

std::vector<Polyline> cut(const CRBTin& tin, const CRdVec2d& a, const CRdVec2d& b, int* result = nullptr) {
  CRBSetOfPolylinesIterator it;
  const int count = tin.Section2({a, b}, it);
  if (result) *result = count;
  return drain(it);
}

double planarHeight(double x, double y) { return 100.0 + 0.3 * x - 0.2 * y; }

// A 10 x 10 grid of unit cells over [0, 10] x [0, 10] on the plane above, without the cells of
// column 5 (x in [5, 6]): two separate pieces, [0, 5] and [6, 10] wide.
CRBTin twoPiecePlane() {
  std::vector<Point3> points;
  for (int r = 0; r <= 10; ++r)
    for (int c = 0; c <= 10; ++c) points.emplace_back(c, r, planarHeight(c, r));
  std::vector<CRBTin::Face> faces;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      if (c == 5) continue;
      const int ll = r * 11 + c;
      faces.push_back({ll, ll + 1, ll + 12});
      faces.push_back({ll, ll + 12, ll + 11});
    }
  }
  return CRBTin(points, faces);
}

struct Stretch {
  CRdVec2d first;
  CRdVec2d last;
  std::size_t points;
};

TEST(CRBTin, PlanExtentOfItsFaces) {
  // Plan coordinates in the millions, as projects have them; the point at (9, 9) belongs to no
  // face, and the face naming a missing point is not part of the surface.
  const std::vector<Point3> points = {
      {3500000.0, 420000.0, 1.0}, {3500004.0, 420000.0, 2.0}, {3500004.0, 420003.0, 3.0}, {9.0, 9.0, 0.0}};
  const CRBTin tin(points, {{0, 1, 2}, {0, 2, 7}});
  CRdVec2d min(-1.0, -1.0), max(-1.0, -1.0);
  ASSERT_TRUE(planExtent(tin, min, max));
  EXPECT_DOUBLE_EQ(min.x, 3500000.0);
  EXPECT_DOUBLE_EQ(min.y, 420000.0);
  EXPECT_DOUBLE_EQ(max.x, 3500004.0);
  EXPECT_DOUBLE_EQ(max.y, 420003.0);
  EXPECT_FALSE(planExtent(CRBTin(), min, max));
  EXPECT_DOUBLE_EQ(min.x, 3500000.0);  // left as it was
}

TEST(CRBTinSection2, StretchesOverAPlanarSurfaceWithAGap) {
  const CRBTin tin = twoPiecePlane();
  // Point counts by hand: a breakpoint at each end and wherever the line crosses a cell edge or a
  // cell's diagonal (from lower-left to upper-right); a line along grid lines or diagonals has one
  // at every vertex it passes.
  struct Case {
    std::string name;
    CRdVec2d a, b;
    std::vector<Stretch> expected;
  };
  const std::vector<Case> cases = {
      {"inside one piece", {1.5, 1.25}, {3.5, 1.25}, {{{1.5, 1.25}, {3.5, 1.25}, 6}}},
      {"starts outside", {-5.0, 2.5}, {3.0, 2.5}, {{{0.0, 2.5}, {3.0, 2.5}, 7}}},
      {"crosses the gap along a grid line", {-1.0, 5.0}, {11.0, 5.0},
       {{{0.0, 5.0}, {5.0, 5.0}, 6}, {{6.0, 5.0}, {10.0, 5.0}, 5}}},
      {"reversed, inside a row", {11.0, 5.5}, {-1.0, 5.5},
       {{{10.0, 5.5}, {6.0, 5.5}, 9}, {{5.0, 5.5}, {0.0, 5.5}, 11}}},
      {"along diagonals through vertices", {-1.0, -1.0}, {4.0, 4.0}, {{{0.0, 0.0}, {4.0, 4.0}, 5}}},
      {"along the outer boundary", {0.0, -2.0}, {0.0, 12.0}, {{{0.0, 0.0}, {0.0, 10.0}, 11}}},
      {"along the edge of the gap", {5.0, -1.0}, {5.0, 11.0}, {{{5.0, 0.0}, {5.0, 10.0}, 11}}},
      {"inside the gap", {5.5, 0.0}, {5.5, 10.0}, {}},
      {"touches a corner only", {-1.0, 1.0}, {1.0, -1.0}, {}},
      {"misses the surface", {11.0, 0.0}, {11.0, 10.0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = -99;
    const std::vector<Polyline> polylines = cut(tin, c.a, c.b, &result);
    EXPECT_EQ(result, static_cast<int>(c.expected.size()));
    ASSERT_EQ(polylines.size(), c.expected.size());
    double lastDistance = -1.0;
    for (std::size_t i = 0; i < polylines.size(); ++i) {
      const Polyline& line = polylines[i];
      ASSERT_EQ(line.size(), c.expected[i].points);
      EXPECT_NEAR(line.front().x, c.expected[i].first.x, 1e-9);
      EXPECT_NEAR(line.front().y, c.expected[i].first.y, 1e-9);
      EXPECT_NEAR(line.back().x, c.expected[i].last.x, 1e-9);
      EXPECT_NEAR(line.back().y, c.expected[i].last.y, 1e-9);
      for (const Point3& p : line) {
        EXPECT_NEAR(p.z, planarHeight(p.x, p.y), 1e-9);  // the plane itself
        const double distance = std::hypot(p.x - c.a.x, p.y - c.a.y);
        EXPECT_GT(distance, lastDistance);  // strictly in order along the line, no repeats
        lastDistance = distance;
      }
    }
  }
}

TEST(CRBTinSection2, FollowsTheFacesOfANonPlanarSurface) {
  // A valley z = |x - 2| over [0, 4] x [0, 2], cut across at y = 0.5: breakpoints at every half
  // metre (cell edges and diagonals); on this surface the faces reproduce |x - 2| exactly, the
  // valley floor x = 2 being a grid line.
  const auto tin = quillet::builders::makeGridTin({0.0, 0.0, 1.0, 1.0, 4, 2},
                                                  [](double x, double) { return std::fabs(x - 2.0); });
  const std::vector<Polyline> polylines = cut(*tin, {-1.0, 0.5}, {5.0, 0.5});
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(polylines[0].size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const double x = 0.5 * static_cast<double>(i);
    EXPECT_NEAR(polylines[0][i].x, x, 1e-12);
    EXPECT_NEAR(polylines[0][i].z, std::fabs(x - 2.0), 1e-12);
  }
}

TEST(CRBTinSection2, InterpolatesOnTheFaceNotTheHeightFunction) {
  // z = x * y on one unit cell: on the diagonal from (0, 0) to (1, 1) the face is linear between
  // z = 0 and z = 1, so at (0.5, 0.5) the cut gives 0.5, not 0.25.
  const auto tin = quillet::builders::makeGridTin({0.0, 0.0, 1.0, 1.0, 1, 1}, [](double x, double y) { return x * y; });
  const std::vector<Polyline> polylines = cut(*tin, {0.0, 0.5}, {1.0, 0.5});
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(polylines[0].size(), 3u);
  EXPECT_NEAR(polylines[0][1].x, 0.5, 1e-12);
  EXPECT_NEAR(polylines[0][1].z, 0.5, 1e-12);
  EXPECT_NEAR(polylines[0][2].z, 0.5, 1e-12);  // node (1, 0) at 0 and (1, 1) at 1, halfway
}

TEST(CRBTinSection2, KeepsPrecisionAtPlanCoordinatesInTheMillions) {
  const double x0 = 3512345.0, y0 = 4287654.0;
  const auto height = [&](double x, double y) { return 500.0 + 0.01 * (x - x0) + 0.02 * (y - y0); };
  const auto tin = quillet::builders::makeGridTin({x0, y0, 5.0, 5.0, 20, 20}, height);
  // Across the whole surface, slanted so that it crosses edges and diagonals at odd places.
  const std::vector<Polyline> polylines = cut(*tin, {x0 - 10.0, y0 + 7.3}, {x0 + 110.0, y0 + 91.1});
  ASSERT_EQ(polylines.size(), 1u);
  // The line y = y0 + 7.3 + (x - x0 + 10) * 83.8 / 120 enters at the left edge x = x0 and leaves at
  // the right edge x = x0 + 100 (there y = y0 + 7.3 + 110 * 83.8 / 120 = y0 + 84.12, below the top).
  const double slope = 83.8 / 120.0;
  EXPECT_NEAR(polylines[0].front().x, x0, 1e-6);
  EXPECT_NEAR(polylines[0].front().y, y0 + 7.3 + 10.0 * slope, 1e-6);
  EXPECT_NEAR(polylines[0].back().x, x0 + 100.0, 1e-6);
  EXPECT_NEAR(polylines[0].back().y, y0 + 7.3 + 110.0 * slope, 1e-6);
  for (const Point3& p : polylines[0]) EXPECT_NEAR(p.z, height(p.x, p.y), 1e-6);
}

TEST(CRBTinIndex, AShortCutVisitsOnlyTheFacesNearIt) {
  // 300 x 300 unit cells, 180 000 faces; the cut crosses the cells (150, 150) to (152, 150), whose
  // faces are 2 (300 r + c) and 2 (300 r + c) + 1.
  const auto tin = quillet::builders::makeGridTin({0.0, 0.0, 1.0, 1.0, 300, 300}, planarHeight);
  ASSERT_EQ(faceCount(*tin), 180000);
  const std::vector<int> near = facesNearLine(*tin, {{150.5, 150.5}, {152.5, 150.5}});
  EXPECT_LE(near.size(), 64u);
  for (int c = 150; c <= 152; ++c) {
    const int first = 2 * (300 * 150 + c);
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), first)) << "cell " << c;
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), first + 1)) << "cell " << c;
  }
  const std::vector<Polyline> polylines = cut(*tin, {150.5, 150.5}, {152.5, 150.5});
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].size(), 5u);  // 150.5, 151, 151.5 (diagonal), 152, 152.5
}

TEST(CRBTinSection2, LeavesOutFacesThatAreNoTriangles) {
  const std::vector<Point3> points = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {2, 0, 1}, {3, 0, 1}};
  // A good face, one naming a missing point, and one whose corners lie on a line.
  const CRBTin tin(points, {{0, 1, 2}, {1, 3, 9}, {1, 3, 4}});
  EXPECT_EQ(faceCount(tin), 1);
  EXPECT_EQ(cut(tin, {0.0, 0.5}, {1.0, 0.5}).size(), 1u);
  EXPECT_TRUE(cut(tin, {1.5, -0.5}, {3.5, 0.5}).empty());
}

TEST(CRBTinSection2, RejectsALineThatIsNotTwoPoints) {
  const auto tin = quillet::builders::makeGridTin({0.0, 0.0, 1.0, 1.0, 2, 2}, planarHeight);
  const std::vector<std::vector<CRdVec2d>> lines = {{}, {{0.5, 0.5}}, {{0.0, 0.5}, {1.0, 0.5}, {2.0, 0.5}}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.size());
    CRBSetOfPolylinesIterator it({{{1, 2, 3}}});
    EXPECT_EQ(tin->Section2(line, it), -1);
    EXPECT_FALSE(it.NextPolyline());  // the earlier contents are gone
  }
  // Two equal points: a line of no length, over the surface or not, has no stretch.
  EXPECT_TRUE(cut(*tin, {0.5, 0.5}, {0.5, 0.5}).empty());
}

TEST(CRBTinSection2, AScriptedCutReplacesTheSurfacesAnswer) {
  CRBTin tin;
  std::vector<CRdVec2d> seen;
  setScriptedCut(tin, [&](const std::vector<CRdVec2d>& line) {
    seen = line;
    return std::vector<Polyline>{{{1, 2, 3}}, {}};
  });
  int result = -99;
  const std::vector<Polyline> polylines = cut(tin, {4, 5}, {6, 7}, &result);
  EXPECT_EQ(result, 2);
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_EQ(polylines[0], Polyline({{1, 2, 3}}));
  EXPECT_TRUE(polylines[1].empty());
  EXPECT_EQ(seen, std::vector<CRdVec2d>({{4, 5}, {6, 7}}));
}

TEST(CRBTinSection2, AnEmptySurfaceGivesNoPolyline) {
  const CRBTin tin;
  EXPECT_EQ(faceCount(tin), 0);
  int result = -99;
  EXPECT_TRUE(cut(tin, {0, 0}, {10, 0}, &result).empty());
  EXPECT_EQ(result, 0);
}

TEST(CRBSetOfPolylinesIterator, GivesPointsOnlyOfTheCurrentPolyline) {
  CRBSetOfPolylinesIterator it({{{1, 1, 1}, {2, 2, 2}}, {}, {{3, 3, 3}}});
  Point3 p{-7, -7, -7};
  EXPECT_FALSE(it.NextPoint(p));  // no current polyline yet
  EXPECT_EQ(p, Point3(-7, -7, -7));
  ASSERT_TRUE(it.NextPolyline());
  ASSERT_TRUE(it.NextPoint(p));
  EXPECT_EQ(p, Point3(1, 1, 1));
  ASSERT_TRUE(it.NextPolyline());  // the rest of the first is skipped
  EXPECT_FALSE(it.NextPoint(p));   // an empty polyline
  ASSERT_TRUE(it.NextPolyline());
  ASSERT_TRUE(it.NextPoint(p));
  EXPECT_EQ(p, Point3(3, 3, 3));
  EXPECT_FALSE(it.NextPoint(p));
  EXPECT_FALSE(it.NextPolyline());
  EXPECT_FALSE(it.NextPoint(p));
  EXPECT_FALSE(it.NextPolyline());
}

TEST(TerrainBuilder, RejectsDescriptionsThatAreNoSurface) {
  using quillet::builders::BuildError;
  using quillet::builders::TerrainGrid;
  const std::vector<Point3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 0}};
  EXPECT_THROW(quillet::builders::makeTin(points, {{0, 1, 4}}), BuildError);
  EXPECT_THROW(quillet::builders::makeTin(points, {{0, 1, -1}}), BuildError);
  EXPECT_THROW(quillet::builders::makeTin({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, {{0, 1, 2}}), BuildError);
  EXPECT_EQ(faceCount(*quillet::builders::makeTin(points, {{0, 1, 2}, {1, 3, 2}})), 2);
  struct Case {
    std::string name;
    TerrainGrid grid;
  };
  const std::vector<Case> grids = {{"zero cell width", {0, 0, 0.0, 1.0, 2, 2}},
                                   {"negative cell height", {0, 0, 1.0, -1.0, 2, 2}},
                                   {"no columns", {0, 0, 1.0, 1.0, 0, 2}},
                                   {"no rows", {0, 0, 1.0, 1.0, 2, 0}}};
  for (const Case& c : grids) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(quillet::builders::makeGridTin(c.grid, planarHeight), BuildError);
  }
  EXPECT_EQ(faceCount(*quillet::builders::makeGridTin({0, 0, 2.0, 3.0, 4, 5}, planarHeight)), 40);  // 2 per cell
}

class RegisteredTerrain : public ::testing::Test {
 protected:
  void TearDown() override { pavix::standin::ResetHost(); }
};

TEST_F(RegisteredTerrain, IsFoundByItsIdentifier) {
  const GUID id{0x1234, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  const GUID other{0x1235, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  const auto tin = quillet::builders::makeGridTin({0, 0, 1, 1, 1, 1}, planarHeight);
  const auto terrain = quillet::builders::registerTerrain(id, tin);
  pavix::IqTerrainObjs& registry = pavix::standin::StandinTerrainObjs::Instance();
  EXPECT_EQ(registry.GetTerrainObj(id), terrain);
  EXPECT_EQ(registry.GetTerrainObj(id)->Tin(), tin.get());
  EXPECT_EQ(registry.GetTerrainObj(id)->ID(), id);
  EXPECT_EQ(registry.GetTerrainObj(other), nullptr);
  quillet::builders::registerTerrain(other, nullptr);
  EXPECT_EQ(registry.GetTerrainObj(other)->Tin(), nullptr);
}

}  // namespace
