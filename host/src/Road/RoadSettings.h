// What builders and tests set on the stand-in road: its alignment, the objects it owns, the lists
// that its getters give, its pavement and the answers that it is made to fail.
#pragma once
#include <memory>
#include <vector>

#include "Road/CRBRoadObj.h"

class CRDAxis;

namespace pavix::standin {

// The pavement structure: layers from the top down (thicknesses in metres, each positive) over
// the bands of the listed kinds (BandKind), the layers' outer edges sloping at `edgeRatio`
// (horizontal per vertical, 0 vertical) so that each layer is narrower than the one above it.
// Without layers the road has no pavement and its sections are the finished grade alone.
struct Pavement {
  std::vector<double> layers;
  std::vector<int> bandKinds;
  double edgeRatio = 0.0;
};

// The road borrows its alignment (the caller keeps it alive) and takes the alignment's identifier
// when it is not null; a null alignment leaves the identifier as it was.
void setRoadAxis(CRBRoadObj& road, CRDAxis* axis);

// The road owns what is added and lists it last; each returns the object added.
CRBRoadSegmentObj* addSegment(CRBRoadObj& road, std::unique_ptr<CRBRoadSegmentObj> segment);
CRBSuperelevationObj* addSuperelevation(CRBRoadObj& road, std::unique_ptr<CRBSuperelevationObj> superelevation);
CRBWideningObj* addWidening(CRBRoadObj& road, std::unique_ptr<CRBWideningObj> widening);

// The lists that GetSegments, GetSuperelevations and GetWidenings give, editable so that a test can
// put null entries or any order into them; entries there that the road does not own must outlive it.
std::vector<CRBRoadSegmentObj*>& segmentEntries(CRBRoadObj& road);
std::vector<CRBSuperelevationObj*>& superelevationEntries(CRBRoadObj& road);
std::vector<CRBWideningObj*>& wideningEntries(CRBRoadObj& road);

// The pavement that Section draws; none by default.
void setPavement(CRBRoadObj& road, const Pavement& pavement);

// Makes Section, respectively GetAbsoluteCoordinate2, report failure.
void setSectionFails(CRBRoadObj& road, bool fails);
bool sectionFails(const CRBRoadObj& road);
void setAbsoluteCoordinateFails(CRBRoadObj& road, bool fails);

}  // namespace pavix::standin
