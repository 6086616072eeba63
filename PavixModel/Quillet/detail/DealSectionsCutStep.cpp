// The cut-step driver of section extraction.
#include "Quillet/detail/DealSectionsCutStep.h"

#include <algorithm>
#include <vector>

#include <boost/numeric/conversion/cast.hpp>

#include "Quillet/detail/SectionWork.h"

namespace pavix {
namespace DigStepHandler {
namespace {

constexpr double kStakeTolerance = 0.016;

// The step points lie among the section's own float points; should rounding carry one beyond
// float range, the conversion throws its overflow like the polygon code does.
SectionPoint toSectionPoint(const CRdVec2d& p) {
  return SectionPoint{boost::numeric_cast<float>(p.x), boost::numeric_cast<float>(p.y)};
}

void addStepLines(CRBSection& section, const std::vector<std::vector<CRdVec2d>>& steps) {
  for (const auto& stairs : steps) {
    for (std::size_t i = 0; i + 1 < stairs.size(); ++i) {
      section.AddLine(toSectionPoint(stairs[i]), toSectionPoint(stairs[i + 1]), {ISectionLine::CutStepLine});
    }
  }
}

}  // namespace

bool DealSectionsCutStep(const SCutStepInfo& info, CRBSectionArr& sections) {
  if (sections.empty()) return false;
  const double lo = std::min(info.startStake, info.endStake);
  const double hi = std::max(info.startStake, info.endStake);
  // The lines and pieces of each section are built in buffers that the next section reuses.
  detail::SectionWork work;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The copy is what gets read; the steps land in the array's own section, found again by its
    // stake.
    CRBSection copy = sections.at(i);
    const double stake = copy.Stake();
    if (!(lo <= stake && stake <= hi)) continue;
    // Asked before the copy's cut-step lines are cleared: a section of only such lines is handled.
    const bool handled = !copy.isEmpty();
    std::vector<std::vector<CRdVec2d>> steps;
    detail::dealStakeCutStep(info, copy, steps, work);
    CRBSection& target = sections.GetSection(stake, kStakeTolerance);
    // This run's steps replace those of an earlier run, which would otherwise be cut twice.
    if (handled) target.ClearDigStepLine();
    addStepLines(target, steps);
  }
  return true;
}

}  // namespace DigStepHandler
}  // namespace pavix
