// `quillet export`: the project for other tools, as LandXML or DXF.
#include <QDateTime>

#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "commands/SectionPlanArgs.h"
#include "model/SectionRun.h"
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

}  // namespace

int runExport(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("export", args, {"--format", "--out", "--stakes", "--every", "--from", "--to", "--extension"},
                    {"--cut-steps", "--no-cut-steps", "--no-profile", "--no-terrain", "--no-sections"}, 1);
  const auto format = a.choice("--format", {"landxml"});
  if (!format) throw UsageError("--format is needed: landxml");
  const auto out = a.value("--out");
  if (!out) throw UsageError("--out FILE is needed");
  const auto project = loadProject(a.positional(0));
  LandXmlParts parts;
  parts.profile = !a.has("--no-profile");
  parts.terrain = !a.has("--no-terrain");
  parts.sections = !a.has("--no-sections");
  const std::optional<SectionRun> sections = sectionsFor(a, *project, parts.sections, ctx);
  const std::string stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  writeFileAtomically(*out, landXmlDocument(*project, sections ? &*sections : nullptr, parts, stamp));
  return kExitDone;
}

}  // namespace quillet::cli
