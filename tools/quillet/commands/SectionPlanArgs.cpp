// The stakes, extension and cut-step choice of a section run.
#include "commands/SectionPlanArgs.h"

#include "commands/CliErrors.h"
#include "commands/ProjectLoader.h"
#include "model/KeyPoints.h"
#include "readers/JsonInput.h"

namespace quillet::cli {

// Merges the command line with the project's section plan, a flag winning over the plan's value.
// Conflicting flags are refused before any value is used.
SectionChoice chooseSections(const Arguments& a, const HostProject& project) {
  const SectionPlan& plan = project.project().sections;
  const double length = project.axis().AxisLength();
  a.exclusive("--stakes", "--every");
  a.exclusive("--cut-steps", "--no-cut-steps");
  const auto every = a.number("--every");
  if (every && !(*every > 0.0)) throw UsageError("--every must be greater than 0");
  const CRDAxis& axis = project.axis();
  const auto typedFrom = a.stake("--from");
  const auto typedTo = a.stake("--to");
  // Typed stakes are displayed stations and must be resolved to own stakes; the plan's values are
  // used as they are. Without either, the range is the whole alignment.
  const double from = typedFrom ? resolvedStake(axis, *typedFrom, "--from") : plan.from.value_or(0.0);
  const double to = typedTo ? resolvedStake(axis, *typedTo, "--to") : plan.to.value_or(length);
  // The ends may come from different sources: --from 500 against a plan that ends at 300 is
  // refused here.
  if (to < from) throw UsageError("--to must not be below --from");
  SectionChoice choice;
  choice.extension = a.number("--extension").value_or(plan.extension);
  if (choice.extension < 0.0) throw UsageError("--extension must not be negative");
  if (choice.extension > builders::kMaxTerrainExtent)
    throw UsageError("--extension must be at most " + numberText(builders::kMaxTerrainExtent) +
                     " m (the terrain extent limit)");
  // Listed stakes come first, then the plan's own list, then stakes at a step. Giving --every
  // therefore sets the plan's list aside.
  const auto listed = a.stakeList("--stakes");
  if (listed)
    choice.stakes = resolvedStakes(axis, *listed, "--stakes");
  else if (!every && !plan.stakes.empty())
    choice.stakes = plan.stakes;
  else
    choice.stakes = stakesEveryOf(project, every, from, to);
  // A tolerance of 0.001 at both ends absorbs rounding: on a length of 100, 100.0005 passes and
  // 100.002 does not. The error blames the flag or the project's sections block, depending on
  // where the stakes came from.
  for (const double s : choice.stakes) {
    if (s >= -0.001 && s <= length + 0.001) continue;
    const std::string problem = numberText(s) + " lies beyond the alignment (0 to " + numberText(length) + ")";
    if (listed) throw UsageError("--stakes: " + problem);
    throw InputError(project.project().file, plan.spot.line, "sections.stakes: " + problem);
  }
  // Key points can lengthen the list, so the count is checked after they are added, even if the
  // stepped stakes had already passed.
  if (a.has("--key-points") || plan.keyPoints) choice.stakes = withKeyPoints(choice.stakes, project, from, to);
  checkStakeCount(choice.stakes.size(), listed ? "--stakes" : "--every");
  // The flags switch only enabled; the project's other cut-step settings are kept.
  choice.cutSteps = project.project().cutSteps;
  if (a.has("--cut-steps")) choice.cutSteps.enabled = true;
  if (a.has("--no-cut-steps")) choice.cutSteps.enabled = false;
  return choice;
}

}  // namespace quillet::cli
