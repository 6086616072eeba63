// Opens a PROJECT argument: our JSON project file or a LandXML file (by its .xml ending), made
// into host objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/HostProject.h"

namespace quillet::cli {

// Throws InputError for a file that cannot be read or described objects the builders reject.
std::unique_ptr<HostProject> loadProject(const std::string& file);

// Stakes from `from` to `to`: every whole multiple of `step` inside, and both ends.
std::vector<double> stakesEvery(double step, double from, double to);

}  // namespace quillet::cli
