// Whether a measured section is whole: an outline, a ground line, and ground reaching its catch points.
#pragma once
#include "model/SectionRecord.h"

namespace quillet::cli {

// How close the ground's end must come to a catch point (in section units): ground and outline
// are cut to the same offsets, and their points are floats.
constexpr double kCatchPointTolerance = 0.001;

// Marks the record Incomplete, with the reasons as its problem, when it has no earthwork outline
// (code 19), no ground line, was not measured, or its ground line ends before the outline's
// outermost point on a side (the catch point, where the slope meets the ground), naming the side
// and the offset where the ground ends. A record found whole is left as it is.
void checkCoverage(SectionRecord& record);

}  // namespace quillet::cli
