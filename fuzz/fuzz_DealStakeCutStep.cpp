// Fuzzes the cut steps of one section, DealStakeCutStep, end to end: outline and ground lines of
// fuzzed points, earlier cut-step lines, null lines, lines by index, settings a user can enter.
#include <boost/numeric/conversion/converter_policies.hpp>

#include "FuzzInput.h"
#include "PavixCore/CRBSection.h"
#include "Quillet/DigStepHandler.h"
#include "builders/SectionBuilder.h"

using quillet::fuzz::expect;

namespace {

constexpr auto kOutline = pavix::ISectionLine::EarthworkOutline;
constexpr auto kStep = pavix::ISectionLine::CutStepLine;

pavix::CRBSection fuzzedSection(quillet::fuzz::FuzzInput& in) {
  quillet::builders::SectionDescription description;
  description.outline = in.flag() ? in.sortedPolyline(12, 1e3) : in.polyline(12, 1e3);
  description.ground = in.sortedPolyline(48, 1e3);
  for (int k = in.count(2); k > 0; --k) description.steps.push_back(in.sortedPolyline(8, 1e3));
  pavix::CRBSection section = quillet::builders::buildSection(description);
  for (int k = in.count(2); k > 0; --k) {
    if (in.flag()) {
      section.GetLines().push_back(nullptr);
    } else {
      section.AddLineByIndex(in.index(-2, 64), in.index(-2, 64), {kOutline});
    }
  }
  return section;
}

pavix::SCutStepInfo fuzzedSettings(quillet::fuzz::FuzzInput& in) {
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = in.number(0.0, 3.0);
  info.maxSlope = in.number(0.0, 3.0);
  info.byWidth = in.flag();
  // Sections here span at most 2000 m: widths from 0.1 and heights from 0.5 keep a section to some
  // 20000 steps (AutoCaclStepArr's own target takes them from 0.01).
  info.stepWidth = in.stepSize(20.0) * 10.0;
  info.stepHeight = in.stepSize(20.0) * 50.0;
  return info;
}

bool hasStepLine(const pavix::CRBSection& section) {
  for (const auto& line : section.GetLines())
    if (line && line->HasCode(kStep)) return true;
  return false;
}

// A staircase runs left to right: its x never decreases.
void expectLeftToRight(const std::vector<CRdVec2d>& stairs) {
  for (std::size_t i = 1; i < stairs.size(); ++i) expect(stairs[i].x >= stairs[i - 1].x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  pavix::CRBSection section = fuzzedSection(in);
  const pavix::SCutStepInfo info = fuzzedSettings(in);
  const bool wasEmpty = section.isEmpty();
  const bool hadSteps = hasStepLine(section);

  const std::vector<CRdVec2d> stale{CRdVec2d(3e38, 3e38)};
  std::vector<std::vector<CRdVec2d>> steps{stale};
  bool made = false;
  try {
    made = pavix::DigStepHandler::DealStakeCutStep(info, section, steps);
  } catch (const boost::numeric::positive_overflow&) {
    expect(in.wild());
    return 0;
  } catch (const boost::numeric::negative_overflow&) {
    expect(in.wild());
    return 0;
  }
  // The list is appended to; an empty section is left as it was, any other loses its step lines.
  expect(!steps.empty() && steps.front() == stale);
  if (wasEmpty) expect(!made && hasStepLine(section) == hadSteps);
  if (!wasEmpty) expect(!hasStepLine(section));
  if (!made) {
    expect(steps.size() == 1);
    return 0;
  }
  if (in.wild()) return 0;
  for (std::size_t i = 1; i < steps.size(); ++i) expectLeftToRight(steps[i]);
  return 0;
}
