// Which stretches of the alignment run over the project's terrain.
#pragma once
#include <vector>

#include "model/HostProject.h"

namespace quillet::cli {

struct StakeStretch {
  double from = 0.0;  // own stakes
  double to = 0.0;
};

// The stretches of the alignment whose centre-line points lie over the terrain, ascending: found
// from points at most 1 m apart (at most 20000 of them), each end then narrowed to 1 mm. Empty
// without terrain or when the alignment does not meet it.
std::vector<StakeStretch> stretchesOverTerrain(const HostProject& project);

}  // namespace quillet::cli
