// Makes terrain surfaces from points and faces or from a height function, and registers terrains.
#include "builders/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "PavixCore/StandinTerrainObjs.h"
#include "builders/BuilderErrors.h"
#include "builders/InputLimits.h"

namespace quillet::builders {

namespace {

// Turns points and faces, or a height function sampled over a grid, into TIN surfaces, and
// registers terrains that carry them. Input is checked first and refused with BuildError, so a
// surface is constructed only from data that passed. Given points and faces go through count
// limits, then the point check, then the face check. A grid is bounded before its nodes are
// sampled, and its points are checked again once the heights are known. Registering is a separate
// last step that takes a finished surface.
bool namesPoint(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The cross product of the edges a-b and a-c in plan; z plays no part. It is positive when a, b, c
// run counter-clockwise: (0,0), (4,0), (0,3) give 4 * 3 - 0 * 0 = 12 for an area of 6.
double twicePlanArea(const CRdVec3Base<double>& a, const CRdVec3Base<double>& b, const CRdVec3Base<double>& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Every point finite, and the plan extent within kMaxTerrainExtent: the surface's index is a grid
// over that extent.
void checkPoints(const std::vector<CRdVec3Base<double>>& points) {
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CRdVec3Base<double>& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      throw BuildError("point " + std::to_string(i) + " has a coordinate that is not finite");
    // The first point replaces the zero start values, so the extent is measured between points and
    // not from the origin: x from 500000 to 500100 spans 100. An empty list keeps the zeros and
    // passes.
    minX = i == 0 ? p.x : std::min(minX, p.x);
    maxX = i == 0 ? p.x : std::max(maxX, p.x);
    minY = i == 0 ? p.y : std::min(minY, p.y);
    maxY = i == 0 ? p.y : std::max(maxY, p.y);
  }
  const double extent = std::max(maxX - minX, maxY - minY);
  // Written as a negated <= so that an extent that is not a number would be refused too; a
  // difference that overflows to infinity also fails here.
  if (!(extent <= kMaxTerrainExtent))
    throw BuildError("the terrain spans " + messageNumber(extent) + " m; at most " + messageNumber(kMaxTerrainExtent) +
                     " m (the terrain extent limit)");
}

// All three indices must be proved before any point is read. A face that repeats a point, or whose
// points lie on one line in plan (a vertical face), has zero area and is refused; either winding
// passes.
void checkFace(const std::vector<CRdVec3Base<double>>& points, const pavix::CRBTin::Face& face, std::size_t i) {
  for (int index : face) {
    if (!namesPoint(index, points.size()))
      throw BuildError("face " + std::to_string(i) + " names point " + std::to_string(index) + ", which does not exist");
  }
  const auto& a = points[static_cast<std::size_t>(face[0])];
  const auto& b = points[static_cast<std::size_t>(face[1])];
  const auto& c = points[static_cast<std::size_t>(face[2])];
  if (twicePlanArea(a, b, c) == 0.0) throw BuildError("face " + std::to_string(i) + " has no plan area");
}

}  // namespace

std::shared_ptr<pavix::CRBTin> makeTin(const std::vector<CRdVec3Base<double>>& points,
                                       const std::vector<pavix::CRBTin::Face>& faces) {
  if (points.size() > kMaxTerrainPoints)
    throw BuildError(tooManyText(points.size(), kMaxTerrainPoints, "points", "terrain"));
  if (faces.size() > kMaxTerrainFaces)
    throw BuildError(tooManyText(faces.size(), kMaxTerrainFaces, "faces", "terrain"));
  // Points go first: a coordinate that is not a number would give an area that does not compare
  // equal to zero, and checkFace would let the face through.
  checkPoints(points);
  for (std::size_t i = 0; i < faces.size(); ++i) checkFace(points, faces[i], i);
  return std::make_shared<pavix::CRBTin>(points, faces);
}

TerrainMesh gridMesh(const TerrainGrid& grid, const HeightFunction& height) {
  // The negated comparisons also refuse an edge that is not a number.
  if (!(grid.cellX > 0.0) || !(grid.cellY > 0.0)) throw BuildError("grid cell edges must be positive");
  if (grid.columns < 1 || grid.rows < 1) throw BuildError("grid needs at least one column and one row");
  // Counted in double because columns + 1 could overflow an int. Only after this limit has held is
  // the integer arithmetic on node counts below done. 3 columns and 2 rows make 4 * 3 = 12 nodes.
  const double nodes = (grid.columns + 1.0) * (grid.rows + 1.0);
  if (nodes > static_cast<double>(kMaxTerrainPoints))
    throw BuildError(tooManyText(static_cast<std::size_t>(nodes), kMaxTerrainPoints, "points", "terrain"));
  const double spanX = grid.columns * grid.cellX;
  const double spanY = grid.rows * grid.cellY;
  // Tested before height is called for any node. An infinite cell edge fails on the span, an
  // origin that is not finite fails on the far corner.
  if (!(std::max(spanX, spanY) <= kMaxTerrainExtent) || !std::isfinite(grid.originX + spanX) ||
      !std::isfinite(grid.originY + spanY))
    throw BuildError("the grid spans " + messageNumber(std::max(spanX, spanY)) + " m from (" +
                     messageNumber(grid.originX) + ", " + messageNumber(grid.originY) + "); at most " +
                     messageNumber(kMaxTerrainExtent) + " m (the terrain extent limit)");
  const int nodesPerRow = grid.columns + 1;
  TerrainMesh mesh;
  std::vector<CRdVec3Base<double>>& points = mesh.points;
  points.reserve(static_cast<std::size_t>(nodesPerRow) * static_cast<std::size_t>(grid.rows + 1));
  for (int r = 0; r <= grid.rows; ++r) {
    // Both loops include their upper bound, since a row of n cells has n + 1 nodes. Points are
    // stored row by row from the origin, and the face indices below depend on that order.
    for (int c = 0; c <= grid.columns; ++c) {
      // Node coordinates from the origin by multiplication, so no error builds up along a row.
      const double x = grid.originX + c * grid.cellX;
      const double y = grid.originY + r * grid.cellY;
      points.emplace_back(x, y, height(x, y));
    }
  }
  std::vector<pavix::CRBTin::Face>& faces = mesh.faces;
  faces.reserve(2 * static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows));
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      // With 3 columns a row has 4 nodes, so the cell at r = 1, c = 2 has corners 6 and 7 below,
      // 10 and 11 above, and gives the faces (6, 7, 11) and (6, 11, 10).
      const int lowerLeft = r * nodesPerRow + c;
      const int lowerRight = lowerLeft + 1;
      const int upperLeft = lowerLeft + nodesPerRow;
      const int upperRight = upperLeft + 1;
      // Both triangles list their corners counter-clockwise in plan; keep the two in step if the
      // diagonal changes.
      faces.push_back({lowerLeft, lowerRight, upperRight});
      faces.push_back({lowerLeft, upperRight, upperLeft});
    }
  }
  // The elevations come from the caller's function, so whether they are finite is known only now.
  checkPoints(points);
  return mesh;
}

std::shared_ptr<pavix::CRBTin> makeGridTin(const TerrainGrid& grid, const HeightFunction& height) {
  TerrainMesh mesh = gridMesh(grid, height);
  return std::make_shared<pavix::CRBTin>(std::move(mesh.points), std::move(mesh.faces));
}

// The registry and the caller get the same terrain object, not two copies.
std::shared_ptr<pavix::CRBTerrainObj> registerTerrain(const GUID& id, std::shared_ptr<pavix::CRBTin> tin) {
  auto terrain = std::make_shared<pavix::CRBTerrainObj>(id, std::move(tin));
  pavix::standin::StandinTerrainObjs::Instance().Add(id, terrain);
  return terrain;
}

}  // namespace quillet::builders
