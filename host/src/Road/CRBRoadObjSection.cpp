// The road's own cross-sections at stakes, and its road-relative to absolute coordinates.
//
// A section of the road's design is its surface across the road: from the axis outwards, band by
// band, each band falling or rising by its cross slope (superelevation where the road has it).
// These lines are the formation, the earthwork outline (code 19) against which fill and cut are
// measured; the slope subassemblies continue it from its outer edges down or up to the ground.
#include <cmath>

#include "Axis/CRDAxis.h"
#include "PavixCore/CRBSectionArr.h"
#include "Profile/CDesignProfile.h"
#include "Road/CRBRoadObj.h"
#include "Road/GetBandScheme.h"
#include "Subassembly/CRDBandScheme.h"

namespace pavix {

namespace {

// The tolerance with which the add-in looks sections up by stake; the road uses the same one so
// that both find the same section.
constexpr double kStakeTolerance = 0.016;

struct DesignPoint {
  double x;  // offset from the axis, negative to the left
  double y;  // height relative to the axis point
};

// One section's design: the axis elevation and the formation points from left to right.
struct Design {
  double stake;
  double centreElevation;
  std::vector<DesignPoint> formation;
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
    const double leftEdge = scheme.BandLeftEdge(i);
    const double rightEdge = leftEdge + scheme.GetBandDef(i)->GetWidth();
    const double outer = right ? rightEdge : leftEdge;
    const double inner = i == axisBand ? 0.0 : (right ? leftEdge : rightEdge);
    const double width = std::fabs(outer - inner);
    if (!(width > 0.0) || (right ? outer < inner : outer > inner)) continue;
    // Cross slopes are percent outwards from the axis: negative falls away from it.
    y += road.BandCrossSlope(stake, i, right) / 100.0 * width;
    points.push_back({outer, y});
  }
  return points;
}

std::vector<DesignPoint> formationAt(const CRBRoadObj& road, const CRDBandScheme& scheme, double stake) {
  const std::vector<DesignPoint> left = sideFromAxis(road, scheme, stake, false);
  const std::vector<DesignPoint> right = sideFromAxis(road, scheme, stake, true);
  std::vector<DesignPoint> all(left.rbegin(), left.rend());
  all.push_back({0.0, 0.0});
  all.insert(all.end(), right.begin(), right.end());
  return all;
}

// Replaces what the section held by the design: the section is regenerated, not added to, so
// that asking twice for the same stake does not double its outline. Its stake type stays.
void writeDesign(CRBSection& section, const Design& design) {
  section.GetLines().clear();
  section.GetPoints().clear();
  section.SetCenterElevation(static_cast<float>(design.centreElevation));
  if (design.formation.size() < 2) return;
  for (const DesignPoint& p : design.formation)
    section.GetPoints().push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  for (int k = 0; k + 1 < static_cast<int>(design.formation.size()); ++k)
    section.AddLineByIndex(k, k + 1, {ISectionLine::EarthworkOutline});
}

}  // namespace

CRBRoadObj::SectionGap CRBRoadObj::SectionGapAt(double stake) const {
  if (sectionFails_) return SectionGap::kSetToFail;
  const CDesignProfile* profile = DesignProfile();
  if (!profile) return SectionGap::kNoDesignProfile;
  double elevation = 0.0;
  if (!profile->GetElevAtStake(stake, elevation)) return SectionGap::kOutsideProfile;
  if (!GetBandScheme(this, stake)) return SectionGap::kOutsideSegments;
  return SectionGap::kNone;
}

// Fails, writing nothing, when some stake has a SectionGapAt (the road is set to fail; it has no
// design profile; the stake lies outside the profile or in no segment with a band scheme); no
// stakes: nothing to fail. Otherwise every stake's section (found or created by
// CRBSectionArr::GetSection) holds the formation, connected lines sharing points.
bool CRBRoadObj::Section(const std::vector<double>& stakes, CRBSectionArr& sections) const {
  if (sectionFails_) return false;
  const CDesignProfile* profile = DesignProfile();
  std::vector<Design> designs;
  for (double stake : stakes) {
    if (SectionGapAt(stake) != SectionGap::kNone) return false;
    double elevation = 0.0;
    profile->GetElevAtStake(stake, elevation);
    designs.push_back({stake, elevation, formationAt(*this, *GetBandScheme(this, stake), stake)});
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
  if (absoluteFails_ || !axis_) return false;
  const CDesignProfile* profile = DesignProfile();
  if (!profile) return false;
  std::vector<CRdVec3Base<double>> result;
  result.reserve(relative.size());
  for (const CRdVec3Base<double>& r : relative) {
    OdGePoint3d point;
    OdGeVector3d direction;
    double elevation = 0.0;
    if (!axis_->GetPointAtStake(r.x, point, direction, false) || !profile->GetElevAtStake(r.x, elevation))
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
