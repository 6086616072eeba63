// Makes a cross-section from polylines.
#include "builders/SectionBuilder.h"

#include <limits>

namespace quillet::builders {
namespace {

// The float nearest to v, with values beyond the float range mapped to infinity rather than left
// to an undefined conversion.
float toFloat(double v) {
  constexpr double highest = std::numeric_limits<float>::max();
  if (v > highest) return std::numeric_limits<float>::infinity();
  if (v < -highest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

}  // namespace

void addPolyline(pavix::CRBSection& section, const std::vector<CRdVec2d>& line, pavix::ISectionLine::ECode code) {
  auto& points = section.GetPoints();
  const int first = static_cast<int>(points.size());
  for (const CRdVec2d& p : line) points.push_back(pavix::SectionPoint{toFloat(p.x), toFloat(p.y)});
  for (int i = 1; i < static_cast<int>(line.size()); ++i) section.AddLineByIndex(first + i - 1, first + i, {code});
}

pavix::CRBSection buildSection(const SectionDescription& description) {
  pavix::CRBSection section(description.stake);
  addPolyline(section, description.outline, pavix::ISectionLine::EarthworkOutline);
  addPolyline(section, description.ground, pavix::ISectionLine::GroundLine);
  for (const auto& step : description.steps) addPolyline(section, step, pavix::ISectionLine::CutStepLine);
  return section;
}

}  // namespace quillet::builders
