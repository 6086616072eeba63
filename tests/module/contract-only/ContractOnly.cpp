// Builds with the library's include path and flags: a source that uses the contract only.
#include <vector>

#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"
#include "Zorit/CRdVec2d.h"

int cutPolylineCount(const pavix::CRBTerrainObj& terrain, const std::vector<CRdVec2d>& line) {
  const pavix::CRBTin* tin = terrain.Tin();
  if (tin == nullptr) return -1;
  pavix::CRBSetOfPolylinesIterator polylines;
  return tin->Section2(line, polylines);
}
