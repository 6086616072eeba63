#include "commands/ProjectLoader.h"

#include <QString>
#include <cmath>

#include "readers/ProjectReader.h"

namespace quillet::cli {

std::unique_ptr<HostProject> loadProject(const std::string& file) {
  if (QString::fromStdString(file).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
    return HostProject::fromLandXml(file);
  return std::make_unique<HostProject>(readProjectFile(file));
}

std::vector<double> stakesEvery(double step, double from, double to) {
  std::vector<double> stakes{from};
  // Multiples closer than a millimetre to an end are that end.
  for (double k = std::ceil(from / step); k * step < to - 0.001; ++k)
    if (k * step > from + 0.001) stakes.push_back(k * step);
  if (to > from + 0.001) stakes.push_back(to);
  return stakes;
}

}  // namespace quillet::cli
