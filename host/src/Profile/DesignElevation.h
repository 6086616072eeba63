// The elevation of the stand-in's design profile at a stake, as the stand-in road reads it.
#pragma once
#include "Profile/CDesignProfileData.h"

namespace pavix::standin {

// The design elevation at `stake`: the grade line lowered by the vertical curves that the
// profile's GetRET gives. False outside [first stake, last stake] or without points. Overlapping
// curves both lower the grade line.
bool designElevationAt(const CDesignProfileData& profile, double stake, double& elevation);

}  // namespace pavix::standin
