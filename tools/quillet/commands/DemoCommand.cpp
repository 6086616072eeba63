// `quillet demo`: everything on the bundled sample project (or the one given with --project),
// written as a report folder.
#include <sstream>

#include "Axis/CRDAxis.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "model/EarthworkVolumes.h"
#include "model/SectionRun.h"
#include "model/TableRun.h"
#include "writers/OutputFiles.h"
#include "writers/ReportDrawings.h"
#include "writers/ReportPage.h"
#include "writers/SectionSvg.h"
#include "writers/SectionWriters.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr double kStakeCoordinateStep = 100.0;

const char* const kSampleProject = QUILLET_SAMPLE_DIR "/hill-road.json";

void addTables(HostProject& project, ReportContent& report, OutputFiles& files) {
  TableRequest request;
  request.decimals = project.project().settings.decimals;
  request.from = 0.0;
  request.to = project.axis().AxisLength();
  request.stakes = stakesEvery(kStakeCoordinateStep, request.from, request.to);
  for (const std::string& kind : tableKinds()) {
    request.kind = kind;
    const auto table = runTable(project.axis(), request);
    if (!table) {
      report.leftOut.push_back(kind + ": " + missingSourceText(kind));
      continue;
    }
    files.add("tables/" + kind + ".csv", tableCsv(*table));
    files.add("tables/" + kind + ".json", tableJson(*table));
    report.tables.push_back(*table);
  }
}

void addSections(const SectionRun& run, ReportContent& report, OutputFiles& files) {
  files.add("sections/sections.json", sectionsJson(run.sections));
  files.add("sections/sections.csv", sectionsCsv(run.sections));
  for (std::size_t i = 0; i < run.sections.size(); ++i) {
    const std::string name = "sections/" + sectionSvgFileName(run.sections[i].stake);
    files.add(name, sectionSvg(run.sections[i], run.stakeTexts[i], "m"));
    report.sectionFiles.push_back(name);
    report.sectionCaptions.push_back("section " + run.stakeTexts[i]);
  }
}

std::string totals(const std::vector<VolumeInterval>& volumes) {
  if (volumes.empty()) return "no earthwork volumes (fewer than two sections)";
  const VolumeInterval& last = volumes.back();
  return "earthwork: fill " + fixedNumber(last.cumulativeFill, 1) + " m\u00b3, cut " +
         fixedNumber(last.cumulativeCut, 1) + " m\u00b3, cut steps " + fixedNumber(last.cumulativeCutStep, 1) + " m\u00b3";
}

}  // namespace

int runDemo(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("demo", args, {"--out", "--project"}, {}, 0);
  const std::string outDir = a.value("--out").value_or("quillet-out");
  const std::string file = a.value("--project").value_or(kSampleProject);
  ctx.note("quillet: reading " + file);
  const auto project = loadProject(file);
  CRDAxis& axis = project->axis();

  ReportContent report;
  OutputFiles files;
  report.title = project->project().name;
  addTables(*project, report, files);
  const TableData* curveTable = nullptr;
  for (const TableData& t : report.tables)
    if (t.kind == "hcurve") curveTable = &t;

  const SectionPlan& plan = project->project().sections;
  const std::vector<double> stakes = plan.stakes.empty()
                                         ? stakesEvery(plan.every, plan.from.value_or(0.0), plan.to.value_or(axis.AxisLength()))
                                         : plan.stakes;
  SectionRun run;
  if (project->road()) {
    ctx.note("quillet: building " + std::to_string(stakes.size()) + " sections");
    run = runSections(*project, stakes, plan.extension, project->project().cutSteps);
    addSections(run, report, files);
  } else {
    report.leftOut.push_back("sections and earthwork: the project has no road");
  }
  report.volumes = averageEndAreaVolumes(run.sections);
  for (const VolumeInterval& v : report.volumes) {
    report.volumeStakeTexts.push_back(stakeText(axis, v.fromStake));
    report.volumeStakeTexts.push_back(stakeText(axis, v.toStake));
  }
  files.add("volumes.csv", volumesCsv(report.volumes));
  ctx.note("quillet: drawing the plan and the profile");
  files.add("plan.svg", planSvg(*project, curveTable));
  files.add("profile.svg", profileSvg(*project));

  int cutStepSections = 0;
  for (const SectionRecord& s : run.sections) cutStepSections += s.cutStepArea > 0.0f ? 1 : 0;
  report.summary = {
      "alignment " + utf8(axis.Name()) + ", " + stakeText(axis, 0.0) + " to " + stakeText(axis, axis.AxisLength()) +
          ", terrain of " + std::to_string(project->terrainTriangles()) + " triangles",
      std::to_string(report.tables.size()) + " tables; " + std::to_string(run.sections.size()) + " sections, " +
          std::to_string(run.measured) + " measured, " + std::to_string(cutStepSections) + " with cut steps",
      totals(report.volumes)};
  for (const std::string& m : report.leftOut) report.summary.push_back("left out: " + m);
  files.add("index.html", reportPage(report));
  files.commit(outDir);

  std::ostringstream out;
  for (const std::string& line : report.summary) out << line << "\n";
  out << "report: " << outDir << "/index.html (" << files.files().size() << " files)\n";
  ctx.out << out.str();
  return kExitDone;
}

}  // namespace quillet::cli
