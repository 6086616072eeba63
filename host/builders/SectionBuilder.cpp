// Makes a cross-section from polylines.
#include "builders/SectionBuilder.h"

#include <limits>

#include "PavixCore/StandinSectionCapacity.h"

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

// The lines that addPolyline makes of a polyline.
std::size_t linesOf(const std::vector<CRdVec2d>& line) { return line.empty() ? 0 : line.size() - 1; }

}  // namespace

void addPolyline(pavix::CRBSection& section, const std::vector<CRdVec2d>& line, pavix::ISectionLine::ECode code) {
  auto& points = section.GetPoints();
  const int first = static_cast<int>(points.size());
  for (const CRdVec2d& p : line) points.push_back(pavix::SectionPoint{toFloat(p.x), toFloat(p.y)});
  for (int i = 1; i < static_cast<int>(line.size()); ++i) section.AddLineByIndex(first + i - 1, first + i, {code});
}

pavix::CRBSection buildSection(const SectionDescription& description) {
  pavix::CRBSection section(description.stake);
  std::size_t points = description.outline.size() + description.ground.size();
  std::size_t lines = linesOf(description.outline) + linesOf(description.ground);
  for (const auto& step : description.steps) {
    points += step.size();
    lines += linesOf(step);
  }
  // Made in one piece, a section's points and lines lie side by side, which is how its reader
  // goes through them.
  section.GetPoints().reserve(points);
  pavix::standin::reserveLines(section, lines);
  addPolyline(section, description.outline, pavix::ISectionLine::EarthworkOutline);
  addPolyline(section, description.ground, pavix::ISectionLine::GroundLine);
  for (const auto& step : description.steps) addPolyline(section, step, pavix::ISectionLine::CutStepLine);
  return section;
}

}  // namespace quillet::builders
