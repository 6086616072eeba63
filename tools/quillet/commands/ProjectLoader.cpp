// Opens a PROJECT argument (JSON project file or LandXML) and makes stakes at a fixed step.
#include "commands/ProjectLoader.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "Axis/AxisSettings.h"
#include "commands/CliErrors.h"
#include "commands/ProgressLine.h"
#include "readers/JsonInput.h"
#include "readers/ProjectReader.h"

namespace quillet::cli {

namespace {

// A double holds whole numbers exactly up to 2^53, so this limit stops one factor of two before
// neighbouring multiples could merge.
constexpr double kLargestExactMultiple = 4503599627370496.0;  // 2^52

}  // namespace

// Only the name decides; the content is not looked at, so LandXML under another ending is read as
// a JSON project.
bool isLandXmlFile(const std::string& file) {
  return QString::fromStdString(file).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

std::unique_ptr<HostProject> loadProject(const std::string& file, const CliContext& ctx, TerrainUse terrain) {
  // Both branches take the listener, since a JSON project can itself refer to a LandXML file for
  // its alignment.
  ProgressLine progress(ctx);
  if (isLandXmlFile(file)) return HostProject::fromLandXml(file, terrain, &progress);
  return std::make_unique<HostProject>(readProjectFile(file), terrain, &progress);
}

// A count equal to kMaxStakes still passes.
void checkStakeCount(std::size_t count, const std::string& flag) {
  if (count > kMaxStakes)
    throw UsageError(flag + " makes " + std::to_string(count) + " stakes; at most " + std::to_string(kMaxStakes));
}

std::vector<double> stakesEvery(const CRDAxis& axis, double step, double from, double to) {
  // Written as a negated comparison so that NaN is refused as well. The range test below works the
  // same way and lets equal ends through.
  if (!(step > 0.0)) throw UsageError("--every must be greater than 0");
  if (!(to >= from)) throw UsageError("--to must not be below --from");
  // Each stretch between station equations adds at most one multiple more than its length holds.
  const double equations = static_cast<double>(axis::standin::stakeEquations(axis).size());
  // An upper bound, checked before any stake is made. From 0 to 100 at step 20 without equations
  // it is 5 + 2 = 7, while 6 stakes result. The cap of 1e9 keeps the cast to an integer in range
  // when the step is tiny.
  const double count = std::min((to - from) / step, 1e9) + 2.0 + equations;
  checkStakeCount(static_cast<std::size_t>(count), "--every");
  // Beyond 2^52 steps from zero, consecutive multiples of the step are no longer distinct numbers
  // and the walk would not advance.
  const double farthest = std::max(std::fabs(from), std::fabs(to)) + std::fabs(axis::standin::startStake(axis));
  // Multiples are counted in displayed stations, so the start stake is added to the larger end: a
  // short range at a high station can still be too far out for a very fine step.
  if (farthest / step >= kLargestExactMultiple)
    throw UsageError("--every: a step of " + numberText(step) + " is finer than numbers near stake " +
                     numberText(farthest) + " can tell apart");
  return stakesAtRoundStations(axis, step, from, to);
}

std::vector<double> stakesEveryOf(const HostProject& project, std::optional<double> flagStep, double from, double to) {
  if (flagStep) return stakesEvery(project.axis(), *flagStep, from, to);
  const SectionPlan& plan = project.project().sections;
  // The message is rewritten to name the project's setting: "--every must be greater than 0"
  // becomes "sections.every must be greater than 0". Errors that do not begin with --every, such
  // as a reversed range, pass on unchanged.
  try {
    return stakesEvery(project.axis(), plan.every, from, to);
  } catch (const UsageError& e) {
    const std::string message = e.what();
    const std::string flag = "--every";
    if (message.compare(0, flag.size(), flag) != 0) throw;
    throw InputError(project.project().file, plan.spot.line, "sections.every" + message.substr(flag.size()));
  }
}

// ownStake returns nothing and fills in the problem when the station has no single own stake; the
// flag is put in front so that the user sees which argument is meant.
double resolvedStake(const CRDAxis& axis, const TypedStake& stake, const std::string& flag) {
  std::string problem;
  const auto own = ownStake(axis, stake, problem);
  if (!own) throw UsageError(flag + ": " + problem);
  return *own;
}

// Keeps the order and any duplicates of the typed list, and stops at the first stake that cannot
// be resolved.
std::vector<double> resolvedStakes(const CRDAxis& axis, const std::vector<TypedStake>& stakes,
                                   const std::string& flag) {
  std::vector<double> own;
  own.reserve(stakes.size());
  for (const TypedStake& s : stakes) own.push_back(resolvedStake(axis, s, flag));
  return own;
}

}  // namespace quillet::cli
