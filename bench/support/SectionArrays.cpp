/*
 * Turns generated shapes into the section array that the benchmarks run on, one built section per
 * shape in the same order, and supplies the cut-step settings and the switch for the full range of
 * sizes.
 */
#include "support/SectionArrays.h"

#include <cstdlib>
#include <string>

#include "builders/SectionBuilder.h"

namespace quillet::bench {

pavix::CRBSectionArr buildSectionArray(const std::vector<SectionShape>& shapes) {
  pavix::CRBSectionArr sections;
  sections.reserve(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    builders::SectionDescription d;
    d.stake = 20.0 * static_cast<double>(i);
    d.outline = shapes[i].outline;
    d.ground = shapes[i].ground;
    sections.push_back(builders::buildSection(d));
  }
  return sections;
}

pavix::SCutStepInfo benchCutSteps(bool byWidth) {
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.2;
  info.maxSlope = 1.0;
  info.byWidth = byWidth;
  info.stepWidth = 2.0;
  info.stepHeight = 1.0;
  // The range runs far past the last stake of any practical array, so no section falls outside it.
  info.startStake = 0.0;
  info.endStake = 1e9;
  return info;
}

// Unset, empty or any text other than exactly "1" gives false.
bool fullRun() {
  const char* full = std::getenv("QUILLET_BENCH_FULL");
  return full && std::string(full) == "1";
}

}  // namespace quillet::bench
