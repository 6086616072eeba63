// What the stand-in road is made of, for the sources that implement it.
#pragma once
#include <memory>
#include <vector>

#include "Road/CRBRoadObj.h"
#include "Road/RoadSettings.h"

namespace pavix {

struct CRBRoadObj::Parts {
  _GUID axisId = kNullGuid;
  CRDAxis* axis = nullptr;
  std::vector<std::unique_ptr<CRBRoadSegmentObj>> ownedSegments;
  std::vector<std::unique_ptr<CRBSuperelevationObj>> ownedSuperelevations;
  std::vector<std::unique_ptr<CRBWideningObj>> ownedWidenings;
  std::vector<CRBRoadSegmentObj*> segments;
  std::vector<CRBSuperelevationObj*> superelevations;
  std::vector<CRBWideningObj*> widenings;
  standin::Pavement pavement;
  bool sectionFails = false;
  bool absoluteFails = false;
};

}  // namespace pavix
