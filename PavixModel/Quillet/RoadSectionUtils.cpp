// Cross-sections of a road at chosen stakes, with the terrain's ground line and cut steps.
//
// Words used here:
//   section          one cross-section at one stake; x is the offset from the centre line
//                    (negative to the left, looking towards increasing stake), y the elevation
//                    relative to the section's centre elevation
//   extent           the left and right offsets of the section's design (CrossRange)
//   extension        how far the terrain cut reaches beyond the extent on each side
//   cut line         the plan line across the alignment along which the terrain is cut
//   ground line      the terrain in the section, code-36 lines between consecutive cut points
//   earthwork outline the design lines (code 19) that the road and its slopes generate
//   cut steps        the benching under the fill on sloping ground (code 48)
#include "Quillet/RoadSectionUtils.h"

#include <QUuid>
#include <cmath>
#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "LumoFoundation/Array.h"
#include "Oda/OdArray.h"
#include "PavixCore/IqTerrainObjs.h"
#include "Quillet/detail/DealSectionsCutStep.h"
#include "Quillet/detail/GetTargetSurfaceLine.h"
#include "Quillet/detail/HostLookup.h"
#include "Road/CRBRoadObj.h"
#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTerrainObj.h"
#include "Terrain/CRBTin.h"
#include "Zorit/CRdVec3Base.h"
#include "Zorit/DebugMessageMgr.h"

namespace pavix {

namespace {

constexpr double kStakeTolerance = 0.016;

// What a report names as its source: this file's full path below the build's source folder.
const char* const kSourcePath = QUILLET_SOURCE_DIR "/PavixModel/Quillet/RoadSectionUtils.cpp";
constexpr const wchar_t* kAuthor = L"quillet";
constexpr const wchar_t* kDate = L"2021-08-08";

constexpr const char* kGetRoadSections = "pavix::RoadSectionUtils::GetRoadSections";
constexpr const char* kGetTargetSurfaceLine = "GetTargetSurfaceLine";

void reportWarning(int line, const char* function, const wchar_t* message) {
  zorit::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(kSourcePath, line, function, message, kAuthor, kDate);
}

bool isNullId(const GUID& id) {
  return QUuid(id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
               id.Data4[5], id.Data4[6], id.Data4[7])
      .isNull();
}

// A section to be cut: its stake and its extent.
struct CutSection {
  double stake;
  float left;
  float right;
};

std::vector<CutSection> sectionsWithExtent(const CRBSectionArr& sections) {
  std::vector<CutSection> kept;
  for (const CRBSection& section : sections) {
    float left = 0.0f;
    float right = 0.0f;
    section.CrossRange(left, right);
    if (left == 0.0f && right == 0.0f) continue;
    kept.push_back({section.Stake(), left, right});
  }
  return kept;
}

// The left normal (-D.y, D.x, D.z) at unit length; a zero vector stays zero.
CRdVec3Base<double> leftNormal(const OdGeVector3d& d) {
  const CRdVec3Base<double> n(-d.y, d.x, d.z);
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(length > 0.0)) return n;
  return {n.x / length, n.y / length, n.z / length};
}

// The points of the first polyline of the cut; fewer than two mean no ground line.
std::vector<CRdVec3Base<double>> firstCutPolyline(const CRBTin& tin, const std::vector<CRdVec2d>& line) {
  CRBSetOfPolylinesIterator cut;
  tin.Section2(line, cut);
  std::vector<CRdVec3Base<double>> points;
  if (!cut.NextPolyline()) return points;
  CRdVec3Base<double> p;
  while (cut.NextPoint(p)) points.push_back(p);
  return points;
}

// P in section coordinates: x the plan distance from the centre point C, negative when P lies to
// the left of D or on it; y the elevation above C.
SectionPoint toSectionPoint(const CRdVec3Base<double>& p, const CRdVec3Base<double>& c, const OdGeVector3d& d) {
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  const bool leftOrOn = d.x * dy - d.y * dx >= 0.0;
  // 0 - distance rather than -distance, so a point on the centre line gets 0 and not -0.
  const double x = leftOrOn ? 0.0 - distance : distance;
  return {static_cast<float>(x), static_cast<float>(p.z - c.z)};
}

// Cuts one section's ground line and adds it; false when the cut gives fewer than two points.
bool addGroundLine(const CRBTin& tin, CRBSectionArr& sections, const CutSection& cut, const OdGeVector3d& direction,
                   const CRdVec3Base<double>& centre, float extension) {
  const CRdVec3Base<double> n = leftNormal(direction);
  const double fromOffset = static_cast<double>(cut.left) - extension;
  const double toOffset = static_cast<double>(cut.right) + extension;
  const std::vector<CRdVec2d> line = {{centre.x - n.x * fromOffset, centre.y - n.y * fromOffset},
                                      {centre.x - n.x * toOffset, centre.y - n.y * toOffset}};
  const std::vector<CRdVec3Base<double>> points = firstCutPolyline(tin, line);
  if (points.size() < 2) return false;
  CRBSection& section = sections.GetSection(cut.stake, kStakeTolerance);
  section.SetCenterElevation(static_cast<float>(centre.z));
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    section.AddLine(toSectionPoint(points[k], centre, direction), toSectionPoint(points[k + 1], centre, direction),
                    {ISectionLine::GroundLine});
  }
  return true;
}

}  // namespace

namespace detail {

int GetTargetSurfaceLine(const CRBRoadObj* road, const GUID& terrainId, CRBSectionArr& sections, float extension) {
  if (isNullId(terrainId) || sections.empty()) return 0;

  IqTerrainObjs* terrains = quillet::detail::getTerrainObjs();
  if (!terrains) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::getTerrainObjs失败");
    return -1;
  }
  const std::shared_ptr<CRBTerrainObj> terrain = terrains->GetTerrainObj(terrainId);
  if (!terrain) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::获取地形数据库对象CRBTerrainObj失败");
    return -1;
  }
  const CRBTin* tin = terrain->Tin();
  if (!tin) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::获取地形对象Tin失败");
    return -1;
  }
  const CRDAxis* axis = road ? road->Axis() : nullptr;
  if (!axis) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::获取路线对象失败");
    return -1;
  }

  const std::vector<CutSection> kept = sectionsWithExtent(sections);
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  for (const CutSection& cut : kept) stakes.append(cut.stake);

  OdArray<OdGePoint3d> points;
  OdArray<OdGeVector3d> directions;
  // A host answer with fewer directions than stakes is treated as the failure it is, rather than
  // read past its end.
  if (!axis->GetPointAtStakeEx(stakes, points, directions, false) ||
      static_cast<std::size_t>(directions.size()) < kept.size()) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::从路线获取指定桩号点错误");
    return -1;
  }

  std::vector<CRdVec3Base<double>> relative;
  relative.reserve(kept.size());
  for (const CutSection& cut : kept) relative.emplace_back(cut.stake, 0.0, 0.0);
  std::vector<CRdVec3Base<double>> centres;
  if (!road->GetAbsoluteCoordinate2(relative, centres, false, false) || centres.size() < kept.size()) {
    reportWarning(__LINE__, kGetTargetSurfaceLine, L"GetRoadSections::从道路相对坐标转绝对坐标错误");
    return -1;
  }

  for (std::size_t i = 0; i < kept.size(); ++i) {
    addGroundLine(*tin, sections, kept[i], directions[static_cast<unsigned int>(i)], centres[i], extension);
  }
  return 0;
}

}  // namespace detail

namespace RoadSectionUtils {

int GetRoadSections(const CRBRoadObj* road, const GUID& terrainId, const std::map<double, int>& stakes,
                    float extension, const SCutStepInfo& cutStep, CRBSectionArr& sections) {
  if (!road) {
    reportWarning(__LINE__, kGetRoadSections, L"GetRoadSections::pRoad不能为空");
    return -1;
  }
  const int sizeOnEntry = static_cast<int>(sections.size());

  // Stake types go on before the road generates, which keeps them.
  for (const auto& [stake, stakeType] : stakes) sections.GetSection(stake, kStakeTolerance).SetStakeType(stakeType);
  std::vector<double> stakeList;
  stakeList.reserve(stakes.size());
  for (const auto& entry : stakes) stakeList.push_back(entry.first);

  if (!road->Section(stakeList, sections)) return -1;
  for (const CRBSlopeSubassemblyObj* slope : road->findChildren<CRBSlopeSubassemblyObj*>()) {
    slope->Section(stakeList, sections);
  }
  detail::GetTargetSurfaceLine(road, terrainId, sections, extension);
  if (cutStep.enabled) DigStepHandler::DealSectionsCutStep(cutStep, sections);
  return static_cast<int>(sections.size()) - sizeOnEntry;
}

}  // namespace RoadSectionUtils
}  // namespace pavix
