// The band scheme of the road segment in force at a stake.
#include "Road/GetBandScheme.h"

#include "Road/CRBRoadObj.h"

namespace pavix {

CRDBandScheme* GetBandScheme(const CRBRoadObj* road, double stake) {
  if (!road) return nullptr;
  for (const CRBRoadSegmentObj* segment : road->GetSegments()) {
    if (segment && segment->StartStake() <= stake && stake <= segment->StopStake()) return segment->BandScheme();
  }
  return nullptr;
}

}  // namespace pavix
