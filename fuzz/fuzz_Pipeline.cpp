// Fuzzes the whole pipeline on a project text: the project reader, the host builders, the
// library's tables and sections, and the writers of every output the report holds. An input the
// tool cannot use must end in InputError or UsageError; any other exception, a crash, a sanitizer
// report, or a run longer than libFuzzer's -timeout (fuzz/run passes one) is a finding.
#include <memory>
#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "commands/CliErrors.h"
#include "commands/ProjectLoader.h"
#include "model/EarthworkVolumes.h"
#include "model/HostProject.h"
#include "model/SectionRun.h"
#include "model/TableRun.h"
#include "readers/ProjectReader.h"
#include "writers/ReportDrawings.h"
#include "writers/SectionSvg.h"
#include "writers/SectionWriters.h"
#include "writers/TableWriters.h"

namespace {

using namespace quillet::cli;
namespace builders = quillet::builders;

// Inputs up to 64 KiB: enough for every construct of the format, small enough for many runs.
constexpr size_t kMaxInput = 64 * 1024;
// The first sections of the plan are built and written, and grid terrains are built up to a
// quarter of a million cells: the stake and grid limits have their own tests, and a terrain of
// millions of triangles would spend the fuzzer's time and memory on one input.
constexpr std::size_t kMaxSections = 64;
constexpr long long kMaxGridCells = 250000;

std::vector<TableData> allTables(HostProject& project) {
  TableRequest request;
  request.decimals = project.project().settings.decimals;
  request.to = project.axis().AxisLength();
  request.stakes = stakesEvery(project.axis(), 100.0, 0.0, request.to);
  std::vector<TableData> tables;
  for (const std::string& kind : tableKinds()) {
    request.kind = kind;
    if (auto table = runTable(project.axis(), request)) {
      tableCsv(*table);
      tableJson(*table);
      tables.push_back(*table);
    }
  }
  tablesHtmlPage("fuzz", tables);
  return tables;
}

void sectionsOf(HostProject& project) {
  if (!project.road()) return;
  const SectionPlan& plan = project.project().sections;
  std::vector<double> stakes = plan.stakes.empty() ? stakesEvery(project.axis(), plan.every, plan.from.value_or(0.0),
                                                                 plan.to.value_or(project.axis().AxisLength()))
                                                   : plan.stakes;
  if (stakes.size() > kMaxSections) stakes.resize(kMaxSections);
  const SectionRun run = runSections(project, stakes, plan.extension, project.project().cutSteps);
  sectionsJson(run.sections);
  sectionsCsv(run.sections);
  for (std::size_t i = 0; i < run.sections.size(); ++i) sectionSvg(run.sections[i], run.stakeTexts[i], "m");
  averageEndAreaVolumes(run.sections);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ProjectFile file = readProjectText("fuzz.json", text);
    const builders::TerrainGrid& grid = file.terrain.grid;
    if (file.terrain.kind == TerrainSpec::Kind::Grid &&
        static_cast<long long>(grid.columns) * grid.rows > kMaxGridCells)
      return 0;
    auto project = std::make_unique<HostProject>(std::move(file));
    const std::vector<TableData> tables = allTables(*project);
    const TableData* curves = nullptr;
    for (const TableData& t : tables)
      if (t.kind == "hcurve") curves = &t;
    planSvg(*project, curves);
    profileSvg(*project);
    sectionsOf(*project);
  } catch (const InputError& error) {
    if (error.diagnostic().empty()) __builtin_trap();
  } catch (const UsageError&) {
  }
  return 0;
}
