// Why the stand-in road cannot make its section at a stake.
#pragma once
#include "Road/CRBRoadObj.h"

namespace pavix::standin {

enum class SectionGap { kNone, kSetToFail, kNoDesignProfile, kOutsideProfile, kOutsideSegments };

// Why CRBRoadObj::Section cannot make the section at `stake`, kNone when it can. Section fails,
// writing nothing, as soon as one of its stakes has a reason, so a caller that wants every section
// it can get asks first and names the stakes it leaves out.
SectionGap sectionGapAt(const CRBRoadObj& road, double stake);

}  // namespace pavix::standin
