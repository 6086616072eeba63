// Opens a PROJECT argument: our JSON project file or a LandXML file (by its .xml ending), made
// into host objects.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builders/InputLimits.h"
#include "commands/CliContext.h"
#include "model/HostProject.h"
#include "model/Stations.h"

namespace quillet::cli {

// True for a LandXML file (named with the .xml ending, in any case); else our JSON project file.
bool isLandXmlFile(const std::string& file);

// Throws InputError for a file that cannot be read or described objects the builders reject. The
// reading of large LandXML files shows its progress on ctx.err when ctx.progress.
std::unique_ptr<HostProject> loadProject(const std::string& file, const CliContext& ctx,
                                         TerrainUse terrain = TerrainUse::kRead);

// Own stakes from `from` to `to`: both ends and every stake between whose displayed station is a
// whole multiple of `step` (stakesAtRoundStations). Throws UsageError naming --every when that
// would be more than kMaxStakes stakes.
std::vector<double> stakesEvery(const CRDAxis& axis, double step, double from, double to);

// stakesEvery with `flagStep`, or with the project's `sections.every` when no flag gives one: too
// many stakes, or a step too fine for the range, is then an InputError at the project's sections
// block rather than a usage error of a flag that was not given.
std::vector<double> stakesEveryOf(const HostProject& project, std::optional<double> flagStep, double from, double to);

// The own stake of a stake typed with `flag`; UsageError naming the flag for a station that the
// alignment does not have once.
double resolvedStake(const CRDAxis& axis, const TypedStake& stake, const std::string& flag);
std::vector<double> resolvedStakes(const CRDAxis& axis, const std::vector<TypedStake>& stakes, const std::string& flag);

// The most stakes (sections or table rows) one run makes.
constexpr std::size_t kMaxStakes = builders::kMaxStakes;
// UsageError naming `flag` when `count` exceeds kMaxStakes.
void checkStakeCount(std::size_t count, const std::string& flag);

}  // namespace quillet::cli
