// `quillet areas`: measures sections made elsewhere with CalcSectionArea.
#include <boost/numeric/conversion/converter_policies.hpp>

#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "model/SectionRecord.h"
#include "Quillet/RoadSectionUtils.h"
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
      throw InputError(file, 0, "section at stake " + std::to_string(section.Stake()) + ": " + e.what());
    }
    records.push_back(recordOf(section, measured));
  }
  return records;
}

}  // namespace

int runAreas(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("areas", args, {"--ground", "--design", "--format", "--out"}, {"--cut-steps"}, 1);
  const std::string format = a.choice("--format", {"json", "csv"}).value_or("json");
  const std::string file = a.positional(0);
  pavix::CRBSectionArr sections = readSectionsFile(file);
  const std::vector<SectionRecord> records = measure(sections, a.has("--cut-steps"), file);
  emit(ctx, a.value("--out").value_or(""), format == "csv" ? sectionsCsv(records) : sectionsJson(records));
  return kExitDone;
}

}  // namespace quillet::cli
