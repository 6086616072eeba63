// The superelevation that the stand-in road reads from a region definition between its sections.
#pragma once
#include "Road/SuperElevationRegion.h"

namespace pavix::standin {

// The value of `band` at `stake`, linear between the two nearest sections (by stake) that give
// the band a value; false when no section or only sections on one side of `stake` give one
// (a section at `stake` itself counts as either side). A section may give the axis band two
// values, its left half first: `occurrence` 0 reads a section's first value of the band, 1 its
// second (its only one when it has one).
bool bandValueAt(const SuperElevationRegion& region, int band, int occurrence, double stake, double& value);

}  // namespace pavix::standin
