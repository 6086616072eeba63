// Runs the library's section workflow the way the host does: GetRoadSections, then CalcSectionsArea.
#pragma once
#include <string>
#include <vector>

#include "model/HostProject.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

// A stake whose section is skipped or incomplete, as the messages and the report list it.
struct StakeProblem {
  std::string stakeText;
  SectionStatus status = SectionStatus::Incomplete;
  std::string problem;
};

struct SectionRun {
  std::vector<SectionRecord> sections;  // the sections made, in the array's order (ascending stake)
  std::vector<std::string> stakeTexts;  // the host's stake text of each section
  // The stakes at which no section could be made: records without geometry, status Skipped and
  // the reason as problem, ascending.
  std::vector<SectionRecord> skipped;
  std::vector<std::string> skippedStakeTexts;
  int measured = 0;  // what CalcSectionsArea returned

  // Every asked-for stake's record, made or skipped, in ascending stake order, and their stake texts.
  std::vector<SectionRecord> records() const;
  std::vector<std::string> recordStakeTexts() const;
  // The stakes whose records are not Ok, in ascending stake order, each once.
  std::vector<StakeProblem> problems() const;

 private:
  struct Entry {
    const SectionRecord* record;
    const std::string* stakeText;
  };
  // The made and the skipped records with their stake texts, in ascending stake order.
  std::vector<Entry> ordered() const;
};

// The sections of the project's road at `stakes` (own measure) with the terrain's ground line
// reaching `extension` beyond each section, cut steps per `cutSteps` (cutSteps.enabled decides),
// measured with the cut-step area when cut steps are on. A stake at which the road cannot make a
// section is left out of the road's run and listed in `skipped` with the reason; every made
// section is checked for coverage (checkCoverage). Throws InputError when the project has no road
// or the road cannot make the sections of the remaining stakes.
SectionRun runSections(HostProject& project, const std::vector<double>& stakes, double extension,
                       const pavix::SCutStepInfo& cutSteps);

// The host's stake text of own stake `stake`.
std::string stakeText(const CRDAxis& axis, double stake);

}  // namespace quillet::cli
