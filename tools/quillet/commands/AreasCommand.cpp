// `quillet areas`: measures sections made elsewhere with CalcSectionArea.
#include <boost/numeric/conversion/converter_policies.hpp>

#include "builders/BuilderErrors.h"
#include "builders/LandXmlProject.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "model/HostProject.h"
#include "model/SectionRecord.h"
#include "Quillet/RoadSectionUtils.h"
#include "readers/JsonInput.h"
#include "readers/SectionsFileReader.h"
#include "writers/SectionWriters.h"

namespace quillet::cli {

namespace {

// Measures every section; a coordinate the library cannot take as a float is the file's fault.
std::vector<SectionRecord> measure(pavix::CRBSectionArr& sections, bool withCutSteps, const std::string& file) {
  std::vector<SectionRecord> records;
  for (pavix::CRBSection& section : sections) {
    bool measured = false;
    try {
      measured = pavix::RoadSectionUtils::CalcSectionArea(section, withCutSteps);
    } catch (const boost::numeric::bad_numeric_cast& e) {
      throw InputError(file, 0, "section at stake " + numberText(section.Stake()) + ": " + e.what());
    }
    records.push_back(recordOf(section, measured));
  }
  return records;
}

// The cross sections of the first alignment of the file that has any.
pavix::CRBSectionArr landXmlSections(const std::string& file, const std::string& ground, const std::string& design) {
  try {
    const builders::LandXmlProject project = builders::readLandXml(QString::fromStdString(file));
    for (const builders::LandXmlAlignment& a : project.alignments)
      if (!a.crossSections.empty())
        return builders::landXmlCrossSections(a, QString::fromStdString(ground), QString::fromStdString(design));
  } catch (const builders::BuildError& e) {
    throw readerError(file, e.what());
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
  const std::string file = a.positional(0);
  if (isLandXml(file) && (!a.has("--ground") || !a.has("--design")))
    throw UsageError("a LandXML file needs --ground NAME and --design NAME (its CrossSectSurf names)");
  pavix::CRBSectionArr sections = isLandXml(file) ? landXmlSections(file, *a.value("--ground"), *a.value("--design"))
                                                  : readSectionsFile(file);
  const std::vector<SectionRecord> records = measure(sections, a.has("--cut-steps"), file);
  writeOutput(ctx, a.value("--out").value_or(""), format == "csv" ? sectionsCsv(records) : sectionsJson(records));
  return kExitDone;
}

}  // namespace quillet::cli
