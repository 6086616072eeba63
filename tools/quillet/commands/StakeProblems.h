// The stakes a section run skipped or left incomplete: listed on stderr, and the run's exit code.
#pragma once
#include <string>
#include <vector>

#include "commands/CliContext.h"
#include "model/SectionRun.h"

namespace quillet::cli {

// "K0+100.000: skipped: outside every road segment (K0+000.000 to K0+080.000)".
std::string stakeProblemText(const StakeProblem& problem);

// Writes one line per problem to ctx.err, "quillet: FILE: " and the problem's text.
void listStakeProblems(const CliContext& ctx, const std::string& file, const std::vector<StakeProblem>& problems);

// kExitDone when there is no problem, kExitIncomplete when there are some but at least one section
// was measured, kExitInputError when none was (nothing could be made).
int sectionRunExitCode(const std::vector<StakeProblem>& problems, int measured);

// Lists the problems (listStakeProblems), says so when no section was measured, and gives the
// run's exit code (sectionRunExitCode): what every command that measures sections reports.
int reportStakeProblems(const CliContext& ctx, const std::string& file, const std::vector<StakeProblem>& problems,
                        int measured);

}  // namespace quillet::cli
