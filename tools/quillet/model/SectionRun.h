// Runs the library's section workflow the way the host does: GetRoadSections, then CalcSectionsArea.
#pragma once
#include <string>
#include <vector>

#include "model/HostProject.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

struct SectionRun {
  std::vector<SectionRecord> sections;  // in the array's order (ascending stake)
  std::vector<std::string> stakeTexts;  // the host's stake text of each section
  int measured = 0;                     // what CalcSectionsArea returned
};

// The sections of the project's road at `stakes` (own measure) with the terrain's ground line
// reaching `extension` beyond each section, cut steps per `cutSteps` (cutSteps.enabled decides),
// measured with the cut-step area when cut steps are on. Throws InputError when the project has
// no road or the road cannot make its sections.
SectionRun runSections(HostProject& project, const std::vector<double>& stakes, double extension,
                       const pavix::SCutStepInfo& cutSteps);

// The host's stake text of own stake `stake`.
std::string stakeText(const CRDAxis& axis, double stake);

}  // namespace quillet::cli
