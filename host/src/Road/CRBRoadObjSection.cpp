// The road's own cross-sections at stakes, and its road-relative to absolute coordinates.
//
// A section of the road's design is its surface across the road: from the axis outwards, band by
// band, each band falling or rising by its cross slope (superelevation where the road has it).
// These lines are the finished grade. Without a pavement they are also the earthwork outline (code
// 19) against which fill and cut are measured; with one, the outline runs along the subgrade under
// the paved bands and up the pavement's edges. The slope subassemblies continue the outline from
// its outer edges down or up to the ground.
#include <cmath>

#include "Axis/CRDAxis.h"
#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/StandinSectionCapacity.h"
#include "PavixCore/StandinSectionCodes.h"
#include "Profile/CDesignProfile.h"
#include "Profile/DesignElevation.h"
#include "Road/CRBRoadObj.h"
#include "Road/GetBandScheme.h"
#include "Road/PavementSection.h"
#include "Road/RoadDesign.h"
#include "Road/RoadParts.h"
#include "Road/RoadSettings.h"
#include "Road/SectionGap.h"
#include "Subassembly/CRDBandScheme.h"

namespace pavix {

namespace {

// The tolerance with which the add-in looks sections up by stake; the road uses the same one so
// that both find the same section.
constexpr double kStakeTolerance = 0.016;

struct DesignPoint {
  double x;  // offset from the axis, negative to the left
  double y;  // height relative to the axis point
  int kind;  // kind of the band whose outer edge the point is
};

// One section's design: the axis elevation and its lines.
struct Design {
  double stake;
  double centreElevation;
  detail::DesignSection lines;
};

// Band edges outwards from the axis on one side, each with its height: the axis band's part on
// that side first (none when the axis lies on its edge), then the whole bands beyond it. A band of
// no width adds no point.
std::vector<DesignPoint> sideFromAxis(const CRBRoadObj& road, const CRDBandScheme& scheme, double stake,
                                      bool right) {
  RoadCenterPos::PosType pos = RoadCenterPos::kLeftEdge;
  double axisOffset = 0.0;
  const int axisBand = scheme.GetAxisPos(pos, axisOffset);
  const int count = static_cast<int>(scheme.GetBandArray().size());
  std::vector<DesignPoint> points;
  double y = 0.0;
  const int step = right ? 1 : -1;
  for (int i = right ? std::max(axisBand, 0) : std::min(axisBand, count - 1); i >= 0 && i < count; i += step) {
    const CRDBandDef* band = scheme.GetBandDef(i);
    const double leftEdge = scheme.BandLeftEdge(i);
    const double rightEdge = leftEdge + band->GetWidth();
    const double outer = right ? rightEdge : leftEdge;
    const double inner = i == axisBand ? 0.0 : (right ? leftEdge : rightEdge);
    const double width = std::fabs(outer - inner);
    if (!(width > 0.0) || (right ? outer < inner : outer > inner)) continue;
    // Cross slopes are percent outwards from the axis: negative falls away from it.
    y += standin::bandCrossSlope(road, stake, i, right) / 100.0 * width;
    points.push_back({outer, y, band->GetKind()});
  }
  return points;
}

// The finished grade from left to right with the kind of band of each stretch: a stretch left of
// the axis belongs to the band of its left end, one right of it to the band of its right end.
detail::Formation formationAt(const CRBRoadObj& road, const CRDBandScheme& scheme, double stake) {
  const std::vector<DesignPoint> left = sideFromAxis(road, scheme, stake, false);
  const std::vector<DesignPoint> right = sideFromAxis(road, scheme, stake, true);
  detail::Formation formation;
  for (auto p = left.rbegin(); p != left.rend(); ++p) {
    formation.points.emplace_back(p->x, p->y);
    formation.kinds.push_back(p->kind);
  }
  formation.points.emplace_back(0.0, 0.0);
  for (const DesignPoint& p : right) {
    formation.points.emplace_back(p.x, p.y);
    formation.kinds.push_back(p.kind);
  }
  return formation;
}

// The index of the point in the section's list, appended when it is not there yet, so that lines
// meeting at a point share it.
int pointIndex(CRBSection& section, const CRdVec2d& p) {
  const SectionPoint point{static_cast<float>(p.x), static_cast<float>(p.y)};
  std::vector<SectionPoint>& points = section.GetPoints();
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].x == point.x && points[i].y == point.y) return static_cast<int>(i);
  points.push_back(point);
  return static_cast<int>(points.size()) - 1;
}

void addLine(CRBSection& section, int from, int to, detail::DesignLineKind kind) {
  switch (kind) {
    case detail::DesignLineKind::Outline:
      section.AddLineByIndex(from, to, {ISectionLine::EarthworkOutline});
      break;
    case detail::DesignLineKind::OutlineFinishedGrade:
      section.AddLineByIndex(from, to, {ISectionLine::EarthworkOutline, standin::kFinishedGradeCode});
      break;
    case detail::DesignLineKind::FinishedGrade:
      section.AddLineByIndex(from, to, {standin::kFinishedGradeCode});
      break;
    case detail::DesignLineKind::LayerBoundary:
      section.AddLineByIndex(from, to, {standin::kLayerBoundaryCode});
      break;
  }
}

// Replaces what the section held by the design: the section is regenerated, not added to, so
// that asking twice for the same stake does not double its outline. Its stake type stays. A
// pavement's layer areas are stored as fill areas under their layer codes.
void writeDesign(CRBSection& section, const Design& design) {
  section.GetLines().clear();
  section.GetPoints().clear();
  section.SetCenterElevation(static_cast<float>(design.centreElevation));
  std::size_t lineCount = 0;
  for (const detail::DesignPolyline& line : design.lines.lines)
    if (!line.points.empty()) lineCount += line.points.size() - 1;
  standin::reserveLines(section, lineCount);
  for (const detail::DesignPolyline& line : design.lines.lines) {
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k)
      addLine(section, pointIndex(section, line.points[k]), pointIndex(section, line.points[k + 1]), line.kind);
  }
  for (std::size_t i = 0; i < design.lines.layerAreas.size(); ++i)
    section.SetFillArea(standin::layerAreaCode(static_cast<int>(i)), static_cast<float>(design.lines.layerAreas[i]));
}

}  // namespace

namespace standin {

SectionGap sectionGapAt(const CRBRoadObj& road, double stake) {
  if (sectionFails(road)) return SectionGap::kSetToFail;
  const CDesignProfile* profile = roadDesignProfile(road);
  if (!profile) return SectionGap::kNoDesignProfile;
  double elevation = 0.0;
  if (!standin::designElevationAt(*profile, stake, elevation)) return SectionGap::kOutsideProfile;
  if (!GetBandScheme(&road, stake)) return SectionGap::kOutsideSegments;
  return SectionGap::kNone;
}

}  // namespace standin

// Fails, writing nothing, when some stake has a section gap (the road is set to fail; it has no
// design profile; the stake lies outside the profile or in no segment with a band scheme); no
// stakes: nothing to fail. Otherwise every stake's section (found or created by
// CRBSectionArr::GetSection) holds the formation, connected lines sharing points.
bool CRBRoadObj::Section(const std::vector<double>& stakes, CRBSectionArr& sections) const {
  if (parts_->sectionFails) return false;
  const CDesignProfile* profile = standin::roadDesignProfile(*this);
  std::vector<Design> designs;
  for (double stake : stakes) {
    if (standin::sectionGapAt(*this, stake) != standin::SectionGap::kNone) return false;
    double elevation = 0.0;
    standin::designElevationAt(*profile, stake, elevation);
    designs.push_back(
        {stake, elevation,
         detail::designSection(formationAt(*this, *GetBandScheme(this, stake), stake), parts_->pavement)});
  }
  for (const Design& design : designs) writeDesign(sections.GetSection(design.stake, kStakeTolerance), design);
  return true;
}

// The plan point lies `offset` to the right of the alignment point (negative: to the left, looking
// towards increasing stake); z is the design profile's elevation plus the height. The two flags
// select host variants that the stand-in does not have. Fails, leaving `absolute` as it was, when
// the road is set to fail, has no alignment or design profile, or a stake lies outside either.
bool CRBRoadObj::GetAbsoluteCoordinate2(const std::vector<CRdVec3Base<double>>& relative,
                                        std::vector<CRdVec3Base<double>>& absolute, bool, bool) const {
  if (parts_->absoluteFails || !parts_->axis) return false;
  const CDesignProfile* profile = standin::roadDesignProfile(*this);
  if (!profile) return false;
  std::vector<CRdVec3Base<double>> result;
  result.reserve(relative.size());
  for (const CRdVec3Base<double>& r : relative) {
    OdGePoint3d point;
    OdGeVector3d direction;
    double elevation = 0.0;
    if (!parts_->axis->GetPointAtStake(r.x, point, direction, false) ||
        !standin::designElevationAt(*profile, r.x, elevation))
      return false;
    // The right-hand normal of the tangent (dx, dy) is (dy, -dx), taken at unit length: the
    // alignment gives a direction, whatever its length.
    const double length = std::hypot(direction.x, direction.y);
    const double scale = length > 0.0 ? r.y / length : 0.0;
    result.emplace_back(point.x + scale * direction.y, point.y - scale * direction.x, elevation + r.z);
  }
  absolute = std::move(result);
  return true;
}

}  // namespace pavix
