// The slope subassembly: continues each section's earthwork outline from the formation edge to the ground.
#include "Slope/CRBSlopeSubassemblyObj.h"

#include <cmath>
#include <memory>

#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/IqSys.h"
#include "PavixCore/IqTerrainObjs.h"
#include "PavixCore/SectionLookup.h"
#include "Road/CRBRoadObj.h"
#include "Slope/SlopePath.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"

namespace pavix {

namespace {

// The tolerance with which the add-in and the road look sections up by stake.
constexpr double kStakeTolerance = 0.016;
// The terrain cut counts as starting under the edge within this offset.
constexpr double kUnderEdge = 1e-6;

struct Edge {
  CRdVec2d point;
  int index = -1;  // in the section's point list
};

// The outermost point on the side among the ends of the section's code-19 lines.
bool formationEdge(const CRBSection& section, bool right, Edge& edge) {
  const std::vector<SectionPoint>& points = section.GetPoints();
  bool found = false;
  for (const auto& line : section.GetLines()) {
    if (!line || !line->HasCode(ISectionLine::EarthworkOutline)) continue;
    for (int index : {line->StartIndex(), line->EndIndex()}) {
      if (index < 0 || index >= static_cast<int>(points.size())) continue;
      const SectionPoint& p = points[static_cast<std::size_t>(index)];
      if (found && (right ? p.x <= edge.point.x : p.x >= edge.point.x)) continue;
      edge = {CRdVec2d(p.x, p.y), index};
      found = true;
    }
  }
  return found;
}

std::shared_ptr<CRBTerrainObj> terrainOf(const GUID& id) {
  if (id == kNullGuid) return nullptr;
  IqSys* sys = IqSys::getSys();
  if (!sys) return nullptr;
  auto* terrains = dynamic_cast<IqTerrainObjs*>(sys->GetInterface(IqTerrainObjs::kInterfaceId));
  return terrains ? terrains->GetTerrainObj(id) : nullptr;
}

// The terrain cut along the section's plan line from the edge outwards over `reach`, in section
// coordinates; empty when there is no ground under the edge.
detail::GroundPieces groundOutwards(const CRBRoadObj* road, const CRBTin* tin, double stake, double edgeX,
                                    int outwards, double reach) {
  if (!road || !tin) return {};
  std::vector<CRdVec3Base<double>> absolute;
  const std::vector<CRdVec3Base<double>> relative = {
      {stake, 0.0, 0.0}, {stake, edgeX, 0.0}, {stake, edgeX + outwards * reach, 0.0}};
  if (!road->GetAbsoluteCoordinate2(relative, absolute, false, false) || absolute.size() != 3) return {};
  const CRdVec3Base<double>& centre = absolute[0];
  const CRdVec3Base<double>& from = absolute[1];
  const CRdVec3Base<double>& to = absolute[2];
  CRBSetOfPolylinesIterator cut;
  tin->Section2({{from.x, from.y}, {to.x, to.y}}, cut);
  detail::GroundPieces pieces;
  while (cut.NextPolyline()) {
    std::vector<CRdVec2d> piece;
    CRdVec3Base<double> p;
    while (cut.NextPoint(p)) piece.emplace_back(edgeX + outwards * std::hypot(p.x - from.x, p.y - from.y), p.z - centre.z);
    if (piece.size() >= 2) pieces.push_back(piece);
  }
  if (pieces.empty() || std::fabs(pieces.front().front().x - edgeX) > kUnderEdge) return {};
  return pieces;
}

// Adds the path (starting at the edge) as code-19 lines that share their joints, each line running
// left to right as the outline's other lines do.
void addPath(CRBSection& section, int edgeIndex, const std::vector<CRdVec2d>& path) {
  int previous = edgeIndex;
  for (std::size_t k = 1; k < path.size(); ++k) {
    const int index = static_cast<int>(section.GetPoints().size());
    section.GetPoints().push_back({static_cast<float>(path[k].x), static_cast<float>(path[k].y)});
    if (path[k].x >= path[k - 1].x)
      section.AddLineByIndex(previous, index, {ISectionLine::EarthworkOutline});
    else
      section.AddLineByIndex(index, previous, {ISectionLine::EarthworkOutline});
    previous = index;
  }
}

}  // namespace

CRBSlopeSubassemblyObj::CRBSlopeSubassemblyObj(QObject* parent) : RBDbObject(parent) {}

CRBSlopeSubassemblyObj::~CRBSlopeSubassemblyObj() = default;

const CRBRoadObj* CRBSlopeSubassemblyObj::Road() const {
  for (const QObject* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
    if (const auto* road = qobject_cast<const CRBRoadObj*>(ancestor)) return road;
  }
  return nullptr;
}

int CRBSlopeSubassemblyObj::Section(const std::vector<double>& stakes, CRBSectionArr& sections) const {
  const CRBRoadObj* road = Road();
  const std::shared_ptr<CRBTerrainObj> terrain = terrainOf(terrainId_);
  const CRBTin* tin = terrain ? terrain->Tin() : nullptr;
  const int outwards = side_ == kRight ? 1 : -1;
  int count = 0;
  for (double stake : stakes) {
    // A slope adds to the road's sections and makes none of its own.
    CRBSection* section = standin::findSection(sections, stake, kStakeTolerance);
    Edge edge;
    if (!section || !formationEdge(*section, side_ == kRight, edge)) continue;
    const detail::GroundPieces ground = groundOutwards(road, tin, stake, edge.point.x, outwards, reach_);
    std::vector<CRdVec2d> path = ground.empty()
                                     ? detail::slopeOfHeight(edge.point, outwards, fill_, fallbackHeight_)
                                     : detail::slopeToGround(edge.point, outwards, fill_, cut_, ground);
    if (path.empty()) path = detail::slopePastGround(edge.point, outwards, fill_, cut_, ground, reach_);
    if (path.size() < 2) continue;
    addPath(*section, edge.index, path);
    ++count;
  }
  return count;
}

}  // namespace pavix
