// The stakes at which engineers want sections besides the regular ones: the alignment's main
// points and arc middles, the design profile's grade points and vertical curve ends, and the
// road's superelevation and widening stations.
#pragma once
#include <vector>

#include "model/HostProject.h"

namespace quillet::cli {

// The key point stakes of the project (own measure), ascending, each once (within 0.001), those
// in [from, to] only.
std::vector<double> keyPointStakes(const HostProject& project, double from, double to);

// `stakes` with the key points of [from, to] added, ascending, each once (within 0.001).
std::vector<double> withKeyPoints(std::vector<double> stakes, const HostProject& project, double from, double to);

}  // namespace quillet::cli
