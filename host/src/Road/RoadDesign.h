// What the stand-in road's sections and absolute coordinates are made from: the design profile it
// reads its elevations from and the cross slope of a band at a stake.
#pragma once
#include "Profile/CDesignProfile.h"
#include "Road/CRBRoadObj.h"

namespace pavix::standin {

// The design profile of the road's alignment: the last one of its profile collection, or null.
const CDesignProfile* roadDesignProfile(const CRBRoadObj& road);
// The cross slope of band `band` at `stake` (percent, outwards from the axis; for the axis band, of
// its half on the right of the axis when `rightOfAxis`): the value that the superelevation objects
// give there, the first that has one, else the band's own cross slope from the band scheme in
// force, else 0.
double bandCrossSlope(const CRBRoadObj& road, double stake, int band, bool rightOfAxis);

}  // namespace pavix::standin
