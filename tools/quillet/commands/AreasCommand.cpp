// `quillet areas`: measures sections made elsewhere with CalcSectionArea.
#include <boost/numeric/conversion/converter_policies.hpp>

#include "Quillet/RoadSectionUtils.h"
#include "builders/BuilderErrors.h"
#include "builders/LandXmlProject.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProgressLine.h"
#include "commands/StakeProblems.h"
#include "model/HostProject.h"
#include "model/SectionCoverage.h"
#include "model/SectionRecord.h"
#include "readers/JsonInput.h"
#include "readers/SectionsFileReader.h"
#include "writers/LandXmlExport.h"
#include "writers/SectionWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Measures every section but those the file marks skipped, and checks its coverage; a coordinate
// the library cannot take as a float is the file's fault.
std::vector<SectionRecord> measure(SectionsFile& read, bool withCutSteps, const std::string& file) {
  std::vector<SectionRecord> records;
  for (std::size_t i = 0; i < read.sections.size(); ++i) {
    pavix::CRBSection& section = read.sections[i];
    if (i < read.skipped.size() && read.skipped[i]) {
      SectionRecord skipped;
      skipped.stake = section.Stake();
      skipped.status = SectionStatus::Skipped;
      skipped.problem = *read.skipped[i];
      records.push_back(skipped);
      continue;
    }
    bool measured = false;
    try {
      measured = pavix::RoadSectionUtils::CalcSectionArea(section, withCutSteps);
    } catch (const boost::numeric::bad_numeric_cast& e) {
      throw InputError(file, 0, "section at stake " + numberText(section.Stake()) + ": " + e.what());
    }
    records.push_back(recordOf(section, measured));
    if (i < read.quantities.size()) records.back().quantities = read.quantities[i];
    checkCoverage(records.back());
  }
  return records;
}

// The records that are not Ok, named by their stake ("stake 120"): a sections file has no alignment
// to give the host's stake text.
std::vector<StakeProblem> problemsOf(const std::vector<SectionRecord>& records, int& measured) {
  std::vector<StakeProblem> problems;
  measured = 0;
  for (const SectionRecord& r : records) {
    measured += r.measured ? 1 : 0;
    if (r.status != SectionStatus::Ok) problems.push_back({"stake " + shortestNumber(r.stake), r.status, r.problem});
  }
  return problems;
}

// The line named by `flag`, or else the one line of its kind the file has: the ground is a
// CrossSectSurf and the earthwork outline a DesignCrossSectSurf (the one named as our export names
// it, when there are several). UsageError when the file has none or several and the flag names none.
QString lineName(const Arguments& a, const std::string& flag, const builders::LandXmlAlignment& alignment,
                 bool design) {
  if (const auto named = a.value(flag)) return QString::fromStdString(*named);
  QStringList names = builders::crossSectionLineNames(alignment, design);
  // Cut-step staircases are design lines too, but never the outline.
  names.removeAll(QLatin1String(kCutStepsSurfaceName));
  if (names.size() == 1) return names.front();
  if (design && names.contains(QLatin1String(kOutlineSurfaceName))) return QLatin1String(kOutlineSurfaceName);
  const std::string kind = design ? "DesignCrossSectSurf" : "CrossSectSurf";
  const std::string what = names.isEmpty()
                               ? "the file has no " + kind
                               : "the file has several " + kind + " lines: " + names.join(", ").toStdString();
  throw UsageError(flag + " NAME is needed: " + what);
}

// The cross sections of the first alignment of the file that has any, with the lines named
// kCutStepsSurfaceName as their cut steps.
pavix::CRBSectionArr landXmlSections(const std::string& file, const Arguments& a, const CliContext& ctx) {
  builders::LandXmlProject project;
  try {
    ProgressLine progress(ctx);
    project = builders::readLandXml(QString::fromStdString(file), std::nullopt, &progress,
                                    builders::landxml::SurfaceUse::kSkip);
  } catch (const builders::BuildError& e) {
    throw readerError(file, e.what());
  }
  for (const builders::LandXmlAlignment& alignment : project.alignments) {
    if (alignment.crossSections.empty()) continue;
    const QString ground = lineName(a, "--ground", alignment, false);
    const QString design = lineName(a, "--design", alignment, true);
    try {
      return builders::landXmlCrossSections(alignment, ground, design, QLatin1String(kCutStepsSurfaceName));
    } catch (const builders::BuildError& e) {
      throw readerError(file, e.what());
    }
  }
  throw InputError(file, 0, "no alignment of the file has CrossSects");
}

bool isLandXml(const std::string& file) {
  return QString::fromStdString(file).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

}  // namespace

int runAreas(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("areas", args, {"--ground", "--design", "--format", "--out"}, {"--cut-steps"}, 1);
  const std::string format = a.choice("--format", {"json", "csv"}).value_or("json");
  const std::string& file = a.positional(0);
  SectionsFile read;
  if (isLandXml(file))
    read.sections = landXmlSections(file, a, ctx);
  else
    read = readSectionsFile(file);
  const std::vector<SectionRecord> records = measure(read, a.has("--cut-steps"), file);
  int measured = 0;
  const std::vector<StakeProblem> problems = problemsOf(records, measured);
  const int code = reportStakeProblems(ctx, file, problems, measured);
  if (code == kExitInputError) return code;
  writeOutput(ctx, a.value("--out").value_or(""), format == "csv" ? sectionsCsv(records) : sectionsJson(records));
  return code;
}

}  // namespace quillet::cli
