// Fuzzes CalcSectionArea on sections made of fuzzed points and lines: outline lines, ground lines,
// step lines, null lines, lines by index (also out of range) and, when allowed, wild coordinates.
#include <boost/numeric/conversion/converter_policies.hpp>
#include <cmath>

#include "FuzzInput.h"
#include "PavixCore/CRBSection.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"

using quillet::fuzz::expect;

namespace {

constexpr auto kOutline = pavix::ISectionLine::EarthworkOutline;
constexpr auto kStep = pavix::ISectionLine::CutStepLine;

pavix::CRBSection fuzzedSection(quillet::fuzz::FuzzInput& in) {
  quillet::builders::SectionDescription description;
  description.outline = in.flag() ? in.sortedPolyline(16) : in.polyline(16);
  description.ground = in.sortedPolyline(64);
  for (int k = in.count(3); k > 0; --k) description.steps.push_back(in.sortedPolyline(16));
  pavix::CRBSection section = quillet::builders::buildSection(description);
  for (int k = in.count(3); k > 0; --k) {
    switch (in.count(2)) {
      case 0: section.GetLines().push_back(nullptr); break;
      case 1: section.AddLineByIndex(in.index(-3, 80), in.index(-3, 80), {kOutline}); break;
      default: section.AddLineByIndex(in.index(-3, 80), in.index(-3, 80), {kStep}); break;
    }
  }
  return section;
}

// A stored area is a size: finite and not negative.
void expectArea(const std::optional<float>& area) {
  expect(area.has_value());
  expect(std::isfinite(*area) && *area >= 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  pavix::CRBSection section = fuzzedSection(in);
  const bool withCutSteps = in.flag();
  bool measured = false;
  try {
    measured = pavix::RoadSectionUtils::CalcSectionArea(section, withCutSteps);
  } catch (const boost::numeric::positive_overflow&) {
    expect(in.wild());
  } catch (const boost::numeric::negative_overflow&) {
    expect(in.wild());
  }
  if (!measured) {
    // Nothing stored on failure (or when the float conversion overflowed).
    expect(!section.GetFillArea(kOutline) && !section.GetDigArea(kOutline) && !section.GetDigArea(kStep));
    return 0;
  }
  if (in.wild()) return 0;
  expectArea(section.GetFillArea(kOutline));
  expectArea(section.GetDigArea(kOutline));
  if (section.GetDigArea(kStep)) expectArea(section.GetDigArea(kStep));
  return 0;
}
