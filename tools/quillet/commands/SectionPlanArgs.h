// The stakes, extension and cut-step choice of a section run: the project's plan, overridden by the
// command line's --stakes, --every, --from, --to, --extension, --key-points, --cut-steps and
// --no-cut-steps.
#pragma once
#include <vector>

#include "commands/Arguments.h"
#include "model/HostProject.h"

namespace quillet::cli {

struct SectionChoice {
  std::vector<double> stakes;
  double extension = 0.0;
  pavix::SCutStepInfo cutSteps;
};

// Throws UsageError naming the flag for a bad value, and for stakes beyond the alignment.
SectionChoice chooseSections(const Arguments& args, const HostProject& project);

}  // namespace quillet::cli
