// The stand-in road: its alignment, its owned objects, and what its section generation reads.
#include "Road/CRBRoadObj.h"

#include "Axis/CRDAxis.h"
#include "PavixCore/HostCallLog.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Road/GetBandScheme.h"

namespace pavix {

CRBRoadObj::CRBRoadObj(QObject* parent) : RBDbObject(parent) {}

CRBRoadObj::~CRBRoadObj() = default;

CRDAxis* CRBRoadObj::Axis() {
  const standin::HostCall call("CRBRoadObj::Axis");
  return axis_;
}

const CRDAxis* CRBRoadObj::Axis() const {
  const standin::HostCall call("CRBRoadObj::Axis");
  return axis_;
}

std::vector<CRBSuperelevationObj*> CRBRoadObj::GetSuperelevations() const {
  const standin::HostCall call("CRBRoadObj::GetSuperelevations");
  return superelevations_;
}

void CRBRoadObj::SetAxis(CRDAxis* axis) {
  axis_ = axis;
  if (axis) axisId_ = axis->ID();
}

CRBRoadSegmentObj* CRBRoadObj::AddSegment(std::unique_ptr<CRBRoadSegmentObj> segment) {
  ownedSegments_.push_back(std::move(segment));
  segments_.push_back(ownedSegments_.back().get());
  return segments_.back();
}

CRBSuperelevationObj* CRBRoadObj::AddSuperelevation(std::unique_ptr<CRBSuperelevationObj> superelevation) {
  ownedSuperelevations_.push_back(std::move(superelevation));
  superelevations_.push_back(ownedSuperelevations_.back().get());
  return superelevations_.back();
}

CRBWideningObj* CRBRoadObj::AddWidening(std::unique_ptr<CRBWideningObj> widening) {
  ownedWidenings_.push_back(std::move(widening));
  widenings_.push_back(ownedWidenings_.back().get());
  return widenings_.back();
}

const CDesignProfile* CRBRoadObj::DesignProfile() const {
  const CProfiles* profiles = CProfiles::GetInstance(axisId_);
  return profiles ? standin::lastDesignProfile(*profiles) : nullptr;
}

double CRBRoadObj::BandCrossSlope(double stake, int band, bool rightOfAxis) const {
  const CRDBandScheme* scheme = GetBandScheme(this, stake);
  RoadCenterPos::PosType pos = RoadCenterPos::kLeftEdge;
  double offset = 0.0;
  const bool rightHalfOfAxisBand = rightOfAxis && scheme && scheme->GetAxisPos(pos, offset) == band;
  const int occurrence = rightHalfOfAxisBand ? 1 : 0;
  for (const CRBSuperelevationObj* superelevation : superelevations_) {
    if (!superelevation) continue;
    const std::shared_ptr<SuperElevationRegion> region = superelevation->GetRegionDef();
    double value = 0.0;
    if (region && region->GetBandValueAt(band, occurrence, stake, value)) return value;
  }
  const CRDBandDef* definition = scheme ? scheme->GetBandDef(band) : nullptr;
  return definition ? definition->GetCrossSlope() : 0.0;
}

}  // namespace pavix
