// The slope subassembly: continues each section's earthwork outline from the formation edge through
// ditch and slopes to the ground.
#include "Slope/CRBSlopeSubassemblyObj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/IqSys.h"
#include "PavixCore/IqTerrainObjs.h"
#include "PavixCore/SectionLookup.h"
#include "PavixCore/StandinSectionCodes.h"
#include "Road/CRBRoadObj.h"
#include "Slope/SlopePath.h"
#include "Slope/SlopeSettings.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"

namespace pavix {

namespace {

using Roadside = standin::SlopeDesign::Roadside;

// The tolerance with which the add-in and the road look sections up by stake.
constexpr double kStakeTolerance = 0.016;
// The terrain cut counts as starting under the edge within this offset.
constexpr double kUnderEdge = 1e-6;

struct Edge {
  CRdVec2d point;
  int index = -1;  // in the section's point list
};

// The outermost point on the side among the ends of the section's code-19 lines; of several
// there, the highest (the top of a vertical pavement edge).
bool formationEdge(const CRBSection& section, bool right, Edge& edge) {
  const std::vector<SectionPoint>& points = section.GetPoints();
  bool found = false;
  for (const auto& line : section.GetLines()) {
    if (!line || !line->HasCode(ISectionLine::EarthworkOutline)) continue;
    for (int index : {line->StartIndex(), line->EndIndex()}) {
      if (index < 0 || index >= static_cast<int>(points.size())) continue;
      const SectionPoint& p = points[static_cast<std::size_t>(index)];
      const bool outer = right ? p.x > edge.point.x : p.x < edge.point.x;
      if (found && !outer && !(p.x == edge.point.x && p.y > edge.point.y)) continue;
      edge = {CRdVec2d(p.x, p.y), index};
      found = true;
    }
  }
  return found;
}

// The height (section coordinates) of the ditch's own bottom grade at the stake, where the grade
// reaches it.
std::optional<double> gradeBottomAt(const standin::SlopeDesign::Ditch& ditch, double stake, double centreElevation) {
  const auto& grade = ditch.bottom;
  if (grade.empty() || stake < grade.front().stake - kStakeTolerance || stake > grade.back().stake + kStakeTolerance)
    return std::nullopt;
  std::size_t k = 0;
  while (k + 2 < grade.size() && stake > grade[k + 1].stake) ++k;
  const auto& a = grade[k];
  const auto& b = grade[std::min(k + 1, grade.size() - 1)];
  const double t = b.stake > a.stake ? std::clamp((stake - a.stake) / (b.stake - a.stake), 0.0, 1.0) : 0.0;
  return a.elevation + t * (b.elevation - a.elevation) - centreElevation;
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

void addLine(CRBSection& section, int from, int to, bool inDitch) {
  if (inDitch)
    section.AddLineByIndex(from, to, {ISectionLine::EarthworkOutline, standin::kDitchCode});
  else
    section.AddLineByIndex(from, to, {ISectionLine::EarthworkOutline});
}

// Adds the path (starting at the edge) as code-19 lines that share their joints, each line running
// left to right as the outline's other lines do; a ditch's lines carry the ditch code as well.
void addPath(CRBSection& section, int edgeIndex, const detail::SidePath& path) {
  int previous = edgeIndex;
  for (std::size_t k = 1; k < path.points.size(); ++k) {
    const int index = static_cast<int>(section.GetPoints().size());
    const CRdVec2d& p = path.points[k];
    section.GetPoints().push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    const bool inDitch = k - 1 < path.inDitch.size() && path.inDitch[k - 1];
    if (p.x >= path.points[k - 1].x)
      addLine(section, previous, index, inDitch);
    else
      addLine(section, index, previous, inDitch);
    previous = index;
  }
}

}  // namespace

struct CRBSlopeSubassemblyObj::Design {
  struct Stretch {
    double from;
    double to;
    Roadside roadside;
  };

  // The roadside in force at a stake.
  const Roadside& roadsideAt(double stake) const {
    for (const Stretch& stretch : stretches)
      if (stretch.from <= stake && stake <= stretch.to) return stretch.roadside;
    return roadside;
  }

  standin::SlopeDesign::Side side = standin::SlopeDesign::kRight;
  Roadside roadside;
  std::vector<Stretch> stretches;
  GUID terrainId = kNullGuid;
  double fallbackHeight = 0.0;
  double reach = 100.0;
};

CRBSlopeSubassemblyObj::CRBSlopeSubassemblyObj(QObject* parent)
    : RBDbObject(parent), design_(std::make_unique<Design>()) {}

CRBSlopeSubassemblyObj::~CRBSlopeSubassemblyObj() = default;

struct SlopeAccess {
  static CRBSlopeSubassemblyObj::Design& design(CRBSlopeSubassemblyObj& slope) { return *slope.design_; }
};

namespace standin {

void setSlopeSide(CRBSlopeSubassemblyObj& slope, SlopeDesign::Side side) { SlopeAccess::design(slope).side = side; }

void setRoadside(CRBSlopeSubassemblyObj& slope, const SlopeDesign::Roadside& roadside) {
  SlopeAccess::design(slope).roadside = roadside;
}

void setCut(CRBSlopeSubassemblyObj& slope, const SlopeDesign::SlopeForm& cut) {
  SlopeAccess::design(slope).roadside.cut = cut;
}

void addStretch(CRBSlopeSubassemblyObj& slope, double from, double to, const SlopeDesign::Roadside& roadside) {
  SlopeAccess::design(slope).stretches.push_back({from, to, roadside});
}

void setTerrainId(CRBSlopeSubassemblyObj& slope, const GUID& terrainId) {
  SlopeAccess::design(slope).terrainId = terrainId;
}

void setFallbackHeight(CRBSlopeSubassemblyObj& slope, double height) {
  SlopeAccess::design(slope).fallbackHeight = height;
}

void setReach(CRBSlopeSubassemblyObj& slope, double reach) { SlopeAccess::design(slope).reach = reach; }

const CRBRoadObj* slopeRoad(const CRBSlopeSubassemblyObj& slope) {
  for (const QObject* ancestor = slope.parent(); ancestor; ancestor = ancestor->parent()) {
    if (const auto* road = qobject_cast<const CRBRoadObj*>(ancestor)) return road;
  }
  return nullptr;
}

}  // namespace standin

int CRBSlopeSubassemblyObj::Section(const std::vector<double>& stakes, CRBSectionArr& sections) const {
  const CRBRoadObj* road = standin::slopeRoad(*this);
  const std::shared_ptr<CRBTerrainObj> terrain = terrainOf(design_->terrainId);
  const CRBTin* tin = terrain ? terrain->Tin() : nullptr;
  const int outwards = design_->side == standin::SlopeDesign::kRight ? 1 : -1;
  int count = 0;
  for (double stake : stakes) {
    // A slope adds to the road's sections and makes none of its own.
    CRBSection* section = standin::findSection(sections, stake, kStakeTolerance);
    Edge edge;
    if (!section || !formationEdge(*section, design_->side == standin::SlopeDesign::kRight, edge)) continue;
    const Roadside& side = design_->roadsideAt(stake);
    const detail::GroundPieces ground = groundOutwards(road, tin, stake, edge.point.x, outwards, design_->reach);
    const std::optional<double> gradeBottom =
        side.hasDitch ? gradeBottomAt(side.ditch, stake, section->CenterElevation()) : std::nullopt;
    detail::SidePath path;
    if (ground.empty())
      path.points = detail::slopeOfHeight(edge.point, outwards, side, design_->fallbackHeight);
    else
      path = detail::sideToGround(edge.point, outwards, side, ground, gradeBottom);
    if (path.points.empty())
      path = detail::sidePastGround(edge.point, outwards, side, ground, gradeBottom, design_->reach);
    if (path.points.size() < 2) continue;
    addPath(*section, edge.index, path);
    ++count;
  }
  return count;
}

}  // namespace pavix
