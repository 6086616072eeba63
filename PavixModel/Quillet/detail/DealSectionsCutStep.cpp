// The cut-step driver of section extraction.
#include "Quillet/detail/DealSectionsCutStep.h"

#include <algorithm>
#include <vector>

#include <boost/numeric/conversion/cast.hpp>

#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/SectionLookup.h"

namespace pavix {
namespace DigStepHandler {
namespace {

constexpr double kStakeTolerance = 0.016;

// The step points lie among the section's own float points; should rounding carry one beyond
// float range, the conversion throws its overflow like the polygon code does.
SectionPoint toSectionPoint(const CRdVec2d& p) {
  return SectionPoint{boost::numeric_cast<float>(p.x), boost::numeric_cast<float>(p.y)};
}

bool holdsCutStepLine(const CRBSection& section) {
  const auto& lines = section.GetLines();
  return std::any_of(lines.begin(), lines.end(),
                     [](const auto& line) { return line && line->HasCode(ISectionLine::CutStepLine); });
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
  // Adding lines moves no stake, so the spacing holds for the whole walk; it spares a search of the
  // array per section.
  const bool wellApart = detail::stakesWellApart(sections, kStakeTolerance);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const double stake = sections.at(i).Stake();
    if (!(lo <= stake && stake <= hi)) continue;
    std::vector<std::vector<CRdVec2d>> steps;
    // A copy is what gets cleared and read; the steps land in the array's own section. Clearing a
    // section without cut-step lines changes nothing, so such a section is read as it is.
    if (holdsCutStepLine(sections.at(i))) {
      CRBSection copy = sections.at(i);
      DealStakeCutStep(info, copy, steps);
    } else {
      DealStakeCutStep(info, sections.at(i), steps);
    }
    addStepLines(detail::sectionAtOwnStake(sections, i, kStakeTolerance, wellApart), steps);
  }
  return true;
}

}  // namespace DigStepHandler
}  // namespace pavix
