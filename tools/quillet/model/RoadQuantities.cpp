// Topsoil and pavement layer quantities of a section.
#include "model/RoadQuantities.h"

#include <algorithm>
#include <cmath>

#include "PavixCore/CRBSection.h"
#include "PavixCore/StandinSectionCodes.h"

namespace quillet::cli {

// Measures the ground line between two offsets, multiplies that length by the strip depth to get
// the topsoil area, and lists it with the pavement layer areas as named quantities. Ground and
// outline come from the record but layer areas from the host section, so both must describe the
// same section.
double groundLengthBetween(const std::vector<CRdVec2d>& ground, double from, double to) {
  double length = 0.0;
  for (std::size_t k = 0; k + 1 < ground.size(); ++k) {
    const CRdVec2d& a = ground[k];
    const CRdVec2d& b = ground[k + 1];
    if (!(b.x > a.x)) continue;
    // With limits 1 and 3, a segment from (0, 0) to (4, 3) counts for half its length of 5, so
    // 2.5.
    const double lo = std::max(a.x, from);
    const double hi = std::min(b.x, to);
    if (!(hi > lo)) continue;
    // The part of the segment between lo and hi is (hi - lo) / (b.x - a.x) of its length.
    length += (hi - lo) / (b.x - a.x) * std::hypot(b.x - a.x, b.y - a.y);
  }
  return length;
}

double topsoilArea(const SectionRecord& record, double depth) {
  const std::vector<CRdVec2d> outline = outlineOf(record);
  if (outline.size() < 2 || record.ground.size() < 2) return 0.0;
  return depth * groundLengthBetween(record.ground, outline.front().x, outline.back().x);
}

std::vector<SectionQuantity> roadQuantities(const pavix::CRBSection& section, const SectionRecord& record,
                                            const RoadSpec& road) {
  std::vector<SectionQuantity> quantities;
  if (road.topsoilDepth > 0.0) quantities.push_back({"topsoil", topsoilArea(record, road.topsoilDepth)});
  const std::vector<std::string>& layers = road.pavement.layerNames;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The layer's position, not its name, picks the area code; a missing area still gives an
    // entry.
    const auto area = section.GetFillArea(pavix::standin::layerAreaCode(static_cast<int>(i)));
    quantities.push_back({layers[i], area.value_or(0.0f)});
  }
  return quantities;
}

}  // namespace quillet::cli
