// The ground and the design grade line along the centre line, sampled at a fixed step.
#pragma once
#include <vector>

#include "Zorit/CRdVec2d.h"
#include "model/HostProject.h"

namespace quillet::cli {

// Points are (own stake, elevation). A stake where the terrain or the profile gives no elevation
// is left out of that line.
struct CentreLineProfile {
  std::vector<CRdVec2d> ground;
  std::vector<CRdVec2d> design;
};

// Samples about every `step` metres over the whole alignment, both ends included.
CentreLineProfile centreLineProfile(HostProject& project, double step);

}  // namespace quillet::cli
