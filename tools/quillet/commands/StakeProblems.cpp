// The stakes a section run skipped or left incomplete: listed on stderr, and the run's exit code.
#include "commands/StakeProblems.h"

#include "commands/CliErrors.h"

namespace quillet::cli {

std::string stakeProblemText(const StakeProblem& p) { return p.stakeText + ": " + statusNote(p.status, p.problem); }

void listStakeProblems(const CliContext& ctx, const std::string& file, const std::vector<StakeProblem>& problems) {
  for (const StakeProblem& p : problems) ctx.err << "quillet: " << file << ": " << stakeProblemText(p) << "\n";
}

// The measured count is tested first, so a run that measured nothing is an input error even if its
// problem list is empty. With 5 measured and 2 problems the result is kExitIncomplete; with 5 and
// none, kExitDone.
int sectionRunExitCode(const std::vector<StakeProblem>& problems, int measured) {
  if (measured == 0) return kExitInputError;
  return problems.empty() ? kExitDone : kExitIncomplete;
}

int reportStakeProblems(const CliContext& ctx, const std::string& file, const std::vector<StakeProblem>& problems,
                        int measured) {
  listStakeProblems(ctx, file, problems);
  const int code = sectionRunExitCode(problems, measured);
  // The summary line follows the individual problems, so the reasons are already on stderr when it
  // appears.
  if (code == kExitInputError) ctx.err << "quillet: " << file << ": no section could be measured\n";
  return code;
}

}  // namespace quillet::cli
