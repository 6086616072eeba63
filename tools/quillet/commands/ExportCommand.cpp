// `quillet export`: the project for other tools, as LandXML or DXF.
#include <QDateTime>
#include <QFileInfo>

#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "commands/SectionPlanArgs.h"
#include "commands/StakeProblems.h"
#include "model/SectionRun.h"
#include "writers/DxfExport.h"
#include "writers/LandXmlExport.h"
#include "writers/OutputFiles.h"

namespace quillet::cli {

namespace {

// The sections of the project's plan (or the command line's), when it has a road and they are wanted.
std::optional<SectionRun> sectionsFor(const Arguments& a, HostProject& project, bool wanted, const CliContext& ctx) {
  if (!wanted || !project.road()) return std::nullopt;
  const SectionChoice choice = chooseSections(a, project);
  ctx.note("quillet: building " + std::to_string(choice.stakes.size()) + " sections");
  return runSections(project, choice.stakes, choice.extension, choice.cutSteps);
}

// True when `out` names the file `project` (through any path or link): writing it would replace
// the project with its own export.
bool sameFile(const std::string& project, const std::string& out) {
  const QString a = QFileInfo(QString::fromStdString(project)).canonicalFilePath();
  const QString b = QFileInfo(QString::fromStdString(out)).canonicalFilePath();
  return !a.isEmpty() && a == b;
}

}  // namespace

int runExport(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a(
      "export", args, {"--format", "--out", "--stakes", "--every", "--from", "--to", "--extension"},
      {"--cut-steps", "--no-cut-steps", "--no-profile", "--no-terrain", "--no-sections", "--no-plan", "--no-sheets"},
      1);
  const auto format = a.choice("--format", {"landxml", "dxf"});
  if (!format) throw UsageError("--format is needed: landxml or dxf");
  const auto out = a.value("--out");
  if (!out) throw UsageError("--out FILE is needed");
  if (sameFile(a.positional(0), *out)) throw UsageError("--out names the project itself; give another file");
  const bool dxf = *format == "dxf";
  for (const char* flag : {"--no-terrain", "--no-sections"})
    if (dxf && a.has(flag))
      throw UsageError(std::string(flag) + " is a LandXML option; the DXF has --no-plan, --no-profile, --no-sheets");
  for (const char* flag : {"--no-plan", "--no-sheets"})
    if (!dxf && a.has(flag))
      throw UsageError(std::string(flag) + " is a DXF option; LandXML has --no-profile, --no-terrain, --no-sections");
  const bool withSections = !a.has(dxf ? "--no-sheets" : "--no-sections");
  // The terrain is read only for what shows it: the sections, the LandXML surface, the DXF
  // profile's ground line.
  const bool terrainShown = withSections || !a.has(dxf ? "--no-profile" : "--no-terrain");
  const auto project = loadProject(a.positional(0), ctx, terrainShown ? TerrainUse::kRead : TerrainUse::kSkip);
  const std::optional<SectionRun> sections = sectionsFor(a, *project, withSections, ctx);
  const SectionRun* run = sections ? &*sections : nullptr;
  const int code = run ? reportStakeProblems(ctx, project->project().file, run->problems(), run->measured) : kExitDone;
  if (code == kExitInputError) return code;
  if (dxf) {
    DxfParts parts;
    parts.plan = !a.has("--no-plan");
    parts.profile = !a.has("--no-profile");
    parts.sheets = withSections;
    writeFileAtomically(*out, dxfDocument(*project, run, parts));
    return code;
  }
  LandXmlParts parts;
  parts.profile = !a.has("--no-profile");
  parts.terrain = !a.has("--no-terrain");
  parts.sections = withSections;
  const std::string stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  writeFileAtomically(*out, landXmlDocument(*project, run, parts, stamp));
  return code;
}

}  // namespace quillet::cli
