// Superelevation values between the sections of a region, by linear interpolation along the stake.
#include "Road/SuperElevationRegion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Road/SuperelevationValues.h"

namespace pavix {

namespace {

// The section's `occurrence`-th value of `band` (its last one when it has fewer); false for none.
bool sectionValue(const SuperElevationSection& section, int band, int occurrence, double& value) {
  int seen = 0;
  bool found = false;
  for (const SuperElevationBandValue& pair : section.vecBandValues) {
    if (pair.nBandIndex != band) continue;
    value = pair.dValue;
    found = true;
    if (seen++ == occurrence) break;
  }
  return found;
}

// (stake, value) of every section that gives `band` a value, in stake order.
std::vector<std::pair<double, double>> bandValuesByStake(const QVector<SuperElevationSection>& sections, int band,
                                                         int occurrence) {
  std::vector<std::pair<double, double>> values;
  for (const SuperElevationSection& section : sections) {
    double value = 0.0;
    if (sectionValue(section, band, occurrence, value)) values.emplace_back(section.dStake, value);
  }
  std::stable_sort(values.begin(), values.end(),
                   [](const std::pair<double, double>& a, const std::pair<double, double>& b) { return a.first < b.first; });
  return values;
}

}  // namespace

namespace standin {

bool bandValueAt(const SuperElevationRegion& region, int band, int occurrence, double stake, double& value) {
  const std::vector<std::pair<double, double>> values = bandValuesByStake(region.vecSections, band, occurrence);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].first == stake) {
      value = values[i].second;
      return true;
    }
    if (i + 1 < values.size() && values[i].first < stake && stake < values[i + 1].first) {
      const double t = (stake - values[i].first) / (values[i + 1].first - values[i].first);
      value = values[i].second + t * (values[i + 1].second - values[i].second);
      return true;
    }
  }
  return false;
}

}  // namespace standin

}  // namespace pavix
