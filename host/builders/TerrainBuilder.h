// Makes terrain surfaces from points and faces or from a height function, and registers terrains.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Pub/Guid.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"
#include "Zorit/CRdVec3Base.h"

namespace quillet::builders {

// A regular plan grid: its lower-left corner, cell edge lengths and cell counts along x and y.
struct TerrainGrid {
  double originX = 0.0;
  double originY = 0.0;
  double cellX = 1.0;
  double cellY = 1.0;
  int columns = 1;
  int rows = 1;
};

// The points (absolute x, y in plan, z the elevation) and faces (index triples into points) that
// a TIN is made of, kept where a caller needs the surface itself again (to write it out).
struct TerrainMesh {
  std::vector<CRdVec3Base<double>> points;
  std::vector<pavix::CRBTin::Face> faces;
};

// Elevation at a plan point (absolute x, y).
using HeightFunction = std::function<double(double x, double y)>;

// A TIN from absolute points and faces (index triples into points). Throws BuildError for a face
// that names a missing point or has zero plan area.
std::shared_ptr<pavix::CRBTin> makeTin(const std::vector<CRdVec3Base<double>>& points,
                                       const std::vector<pavix::CRBTin::Face>& faces);

// The mesh over the grid with height(x, y) at its nodes: two triangles per cell, split along the
// diagonal from the cell's lower-left to its upper-right corner. Throws BuildError for a cell
// edge that is not positive or a count below 1.
TerrainMesh gridMesh(const TerrainGrid& grid, const HeightFunction& height);

// The TIN of gridMesh(grid, height).
std::shared_ptr<pavix::CRBTin> makeGridTin(const TerrainGrid& grid, const HeightFunction& height);

// A terrain with that surface (null: a terrain without one), registered under `id` in the
// stand-in's terrain registry (replacing one registered there before).
std::shared_ptr<pavix::CRBTerrainObj> registerTerrain(const GUID& id, std::shared_ptr<pavix::CRBTin> tin);

}  // namespace quillet::builders
