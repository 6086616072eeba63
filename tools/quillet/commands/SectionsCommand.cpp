// `quillet sections`: the road's sections with ground line, cut steps and areas.
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "commands/SectionPlanArgs.h"
#include "commands/StakeProblems.h"
#include "model/SectionRun.h"
#include "writers/OutputFiles.h"
#include "writers/ReportPage.h"
#include "writers/SectionSvg.h"
#include "writers/SectionWriters.h"

namespace quillet::cli {

// Every flag that needs no alignment is checked before the project is loaded, so a mistyped
// command fails without reading the terrain. The stakes are chosen afterwards, because
// chooseSections needs the project. The run then reports its problems, and either one text with
// all records or one drawing per section is written.
int runSections(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("sections", args, {"--stakes", "--every", "--from", "--to", "--extension", "--format", "--out"},
                    {"--cut-steps", "--no-cut-steps", "--key-points"}, 1);
  const std::string format = a.choice("--format", {"json", "csv", "svg"}).value_or("json");
  const auto out = a.value("--out");
  if (format == "svg" && (!out || isStandardOutput(*out)))
    throw UsageError("--format svg writes one file per section: give --out DIR");
  a.exclusive("--stakes", "--every");
  a.exclusive("--cut-steps", "--no-cut-steps");
  const auto project = loadProject(a.positional(0), ctx);
  const SectionChoice choice = chooseSections(a, *project);
  ctx.note("quillet: building " + std::to_string(choice.stakes.size()) + " sections");
  const SectionRun run = runSections(*project, choice.stakes, choice.extension, choice.cutSteps);
  // Problems go to stderr before any output is made. An incomplete run still writes what it has
  // and returns its code at the end; only a run with nothing measured stops here, leaving no file
  // behind.
  const int code = reportStakeProblems(ctx, project->project().file, run.problems(), run.measured);
  if (code == kExitInputError) return code;

  if (format != "svg") {
    const std::vector<SectionRecord> records = run.records();
    const std::string text = format == "csv" ? sectionsCsv(records, run.recordStakeTexts()) : sectionsJson(records);
    writeOutput(ctx, out && !isStandardOutput(*out) ? *out + "/sections." + format : "", text);
    return code;
  }
  OutputFiles files;
  // File names, stake texts and sections are matched by index, so names[i] must belong to
  // run.sections[i].
  const std::vector<std::string> names = sectionSvgFileNames(run.stakeTexts);
  const std::string length = unitSymbol(project->units(), Quantity::Length);
  for (std::size_t i = 0; i < run.sections.size(); ++i)
    files.add(names[i], sectionSvg(run.sections[i], run.stakeTexts[i], length));
  // Nothing is committed until every drawing has been made, so an exception inside the loop never
  // reaches this call.
  files.commit(*out);
  return code;
}

}  // namespace quillet::cli
