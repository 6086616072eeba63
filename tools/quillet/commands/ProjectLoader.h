// Opens a PROJECT argument: our JSON project file or a LandXML file (by its .xml ending), made
// into host objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "builders/InputLimits.h"
#include "model/HostProject.h"

namespace quillet::cli {

// True for a LandXML file (named with the .xml ending, in any case); else our JSON project file.
bool isLandXmlFile(const std::string& file);

// Throws InputError for a file that cannot be read or described objects the builders reject.
std::unique_ptr<HostProject> loadProject(const std::string& file);

// Stakes from `from` to `to`: every whole multiple of `step` inside, and both ends. Throws
// UsageError naming --every when that would be more than kMaxStakes stakes.
std::vector<double> stakesEvery(double step, double from, double to);

// The most stakes (sections or table rows) one run makes.
constexpr std::size_t kMaxStakes = builders::kMaxStakes;
// UsageError naming `flag` when `count` exceeds kMaxStakes.
void checkStakeCount(std::size_t count, const std::string& flag);

}  // namespace quillet::cli
