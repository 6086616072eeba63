// Opens a PROJECT argument (JSON project file or LandXML) and makes stakes at a fixed step.
#include "commands/ProjectLoader.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "commands/CliErrors.h"
#include "readers/JsonInput.h"
#include "readers/ProjectReader.h"

namespace quillet::cli {

namespace {

constexpr double kLargestExactMultiple = 4503599627370496.0;  // 2^52

}  // namespace

bool isLandXmlFile(const std::string& file) {
  return QString::fromStdString(file).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

std::unique_ptr<HostProject> loadProject(const std::string& file) {
  if (isLandXmlFile(file)) return HostProject::fromLandXml(file);
  return std::make_unique<HostProject>(readProjectFile(file));
}

void checkStakeCount(std::size_t count, const std::string& flag) {
  if (count > kMaxStakes)
    throw UsageError(flag + " makes " + std::to_string(count) + " stakes; at most " + std::to_string(kMaxStakes));
}

std::vector<double> stakesEvery(double step, double from, double to) {
  if (!(step > 0.0)) throw UsageError("--every must be greater than 0");
  if (!(to >= from)) throw UsageError("--to must not be below --from");
  checkStakeCount(static_cast<std::size_t>(std::min((to - from) / step, 1e9)) + 2, "--every");
  // Beyond 2^52 steps from zero, consecutive multiples of the step are no longer distinct numbers
  // and the walk would not advance.
  const double farthest = std::max(std::fabs(from), std::fabs(to));
  if (farthest / step >= kLargestExactMultiple)
    throw UsageError("--every: a step of " + numberText(step) + " is finer than numbers near stake " +
                     numberText(farthest) + " can tell apart");
  std::vector<double> stakes{from};
  // Multiples closer than a millimetre to an end are that end.
  for (double k = std::ceil(from / step); k * step < to - 0.001; ++k)
    if (k * step > from + 0.001) stakes.push_back(k * step);
  if (to > from + 0.001) stakes.push_back(to);
  return stakes;
}

}  // namespace quillet::cli
