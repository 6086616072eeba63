// The stand-in road: its alignment, its owned objects, and what its section generation reads.
#include "Road/CRBRoadObj.h"

#include "Axis/CRDAxis.h"
#include "PavixCore/HostCallLog.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Road/GetBandScheme.h"
#include "Road/RoadDesign.h"
#include "Road/RoadParts.h"
#include "Road/RoadSettings.h"
#include "Road/SuperelevationValues.h"

namespace pavix {

// Keeps a road's state in one Parts object and answers from it. Owned objects sit in two lists per
// kind: one holds ownership, the other holds plain pointers that the getters copy out. The free
// functions in standin reach both through RoadAccess to set up the road. From the same state,
// roadDesignProfile and bandCrossSlope find the profile and the slopes that section generation
// needs.
CRBRoadObj::CRBRoadObj(QObject* parent) : RBDbObject(parent), parts_(std::make_unique<Parts>()) {}

// Defaulted here, where Parts is a complete type, because unique_ptr needs that to delete it.
CRBRoadObj::~CRBRoadObj() = default;

_GUID CRBRoadObj::AxisId() const { return parts_->axisId; }

CRDAxis* CRBRoadObj::Axis() {
  const standin::HostCall call("CRBRoadObj::Axis");
  return parts_->axis;
}

const CRDAxis* CRBRoadObj::Axis() const {
  const standin::HostCall call("CRBRoadObj::Axis");
  return parts_->axis;
}

std::vector<CRBRoadSegmentObj*> CRBRoadObj::GetSegments() const { return parts_->segments; }

std::vector<CRBSuperelevationObj*> CRBRoadObj::GetSuperelevations() const {
  const standin::HostCall call("CRBRoadObj::GetSuperelevations");
  return parts_->superelevations;
}

std::vector<CRBWideningObj*> CRBRoadObj::GetWidenings() const { return parts_->widenings; }

// Gives the free functions below their way to parts_. The const overload matters: dereferencing
// the unique_ptr of a const road would still yield a mutable Parts.
struct RoadAccess {
  static CRBRoadObj::Parts& parts(CRBRoadObj& road) { return *road.parts_; }
  static const CRBRoadObj::Parts& parts(const CRBRoadObj& road) { return *road.parts_; }
};

namespace standin {

namespace {

// Owns `object` and lists it last.
template <class Object>
Object* addOwned(std::vector<std::unique_ptr<Object>>& owned, std::vector<Object*>& listed,
                 std::unique_ptr<Object> object) {
  owned.push_back(std::move(object));
  // The plain pointer stays valid when `owned` grows, since reallocation moves the unique_ptr and
  // not the object it holds.
  listed.push_back(owned.back().get());
  return listed.back();
}

}  // namespace

void setRoadAxis(CRBRoadObj& road, CRDAxis* axis) {
  auto& parts = RoadAccess::parts(road);
  parts.axis = axis;
  // A null axis clears the pointer but keeps the last ID, so AxisId() and the profile lookup still
  // go by the earlier axis.
  if (axis) parts.axisId = axis->ID();
}

CRBRoadSegmentObj* addSegment(CRBRoadObj& road, std::unique_ptr<CRBRoadSegmentObj> segment) {
  auto& parts = RoadAccess::parts(road);
  return addOwned(parts.ownedSegments, parts.segments, std::move(segment));
}

CRBSuperelevationObj* addSuperelevation(CRBRoadObj& road, std::unique_ptr<CRBSuperelevationObj> superelevation) {
  auto& parts = RoadAccess::parts(road);
  return addOwned(parts.ownedSuperelevations, parts.superelevations, std::move(superelevation));
}

CRBWideningObj* addWidening(CRBRoadObj& road, std::unique_ptr<CRBWideningObj> widening) {
  auto& parts = RoadAccess::parts(road);
  return addOwned(parts.ownedWidenings, parts.widenings, std::move(widening));
}

std::vector<CRBRoadSegmentObj*>& segmentEntries(CRBRoadObj& road) { return RoadAccess::parts(road).segments; }

// Gives the live list, not a copy: removing or reordering entries changes what the road reports,
// while the objects stay owned by the other list. Entries may be set to null; bandCrossSlope skips
// those.
std::vector<CRBSuperelevationObj*>& superelevationEntries(CRBRoadObj& road) {
  return RoadAccess::parts(road).superelevations;
}

std::vector<CRBWideningObj*>& wideningEntries(CRBRoadObj& road) { return RoadAccess::parts(road).widenings; }

void setPavement(CRBRoadObj& road, const Pavement& pavement) { RoadAccess::parts(road).pavement = pavement; }

void setSectionFails(CRBRoadObj& road, bool fails) { RoadAccess::parts(road).sectionFails = fails; }

bool sectionFails(const CRBRoadObj& road) { return RoadAccess::parts(road).sectionFails; }

// Independent of sectionFails: this flag stops GetAbsoluteCoordinate2 and leaves Section working.
void setAbsoluteCoordinateFails(CRBRoadObj& road, bool fails) { RoadAccess::parts(road).absoluteFails = fails; }

const CDesignProfile* roadDesignProfile(const CRBRoadObj& road) {
  // Looks the profiles up by axis ID, so it does not need the axis pointer; null means that no
  // profiles were found for that ID.
  const CProfiles* profiles = CProfiles::GetInstance(road.AxisId());
  return profiles ? lastDesignProfile(*profiles) : nullptr;
}

double bandCrossSlope(const CRBRoadObj& road, double stake, int band, bool rightOfAxis) {
  const CRDBandScheme* scheme = GetBandScheme(&road, stake);
  RoadCenterPos::PosType pos = RoadCenterPos::kLeftEdge;
  double offset = 0.0;
  // The axis can split a band into two halves with separate values. If it lies in band 2, the
  // right half of band 2 asks for occurrence 1 and the left half for 0; other bands use 0 on both
  // sides.
  const bool rightHalfOfAxisBand = rightOfAxis && scheme && scheme->GetAxisPos(pos, offset) == band;
  const int occurrence = rightHalfOfAxisBand ? 1 : 0;
  for (const CRBSuperelevationObj* superelevation : RoadAccess::parts(road).superelevations) {
    if (!superelevation) continue;
    const std::shared_ptr<SuperElevationRegion> region = superelevation->GetRegionDef();
    double value = 0.0;
    // The first superelevation in list order with a value for this band and stake wins, so the
    // order of the list matters where regions overlap.
    if (region && bandValueAt(*region, band, occurrence, stake, value)) return value;
  }
  const CRDBandDef* definition = scheme ? scheme->GetBandDef(band) : nullptr;
  // With no superelevation value the band's own cross slope applies, and a stake without a scheme
  // or band definition counts as level.
  return definition ? definition->GetCrossSlope() : 0.0;
}

}  // namespace standin

}  // namespace pavix
