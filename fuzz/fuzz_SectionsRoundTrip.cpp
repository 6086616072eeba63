// Fuzzes the round trip of measured sections: what the sections reader accepts is measured as
// `quillet areas` measures it, written as JSON, read back and measured again; the second
// measurement must give the same areas and the same answer, section by section.
#include <boost/numeric/conversion/converter_policies.hpp>

#include <vector>

#include "Quillet/RoadSectionUtils.h"
#include "ScratchFile.h"
#include "commands/CliErrors.h"
#include "model/SectionRecord.h"
#include "readers/SectionsFileReader.h"
#include "writers/SectionWriters.h"

namespace {

const quillet::fuzz::ScratchFile& inputFile() {
  static const quillet::fuzz::ScratchFile file("roundtrip-in");
  return file;
}

const quillet::fuzz::ScratchFile& writtenFile() {
  static const quillet::fuzz::ScratchFile file("roundtrip-out");
  return file;
}

std::vector<quillet::cli::SectionRecord> measured(const std::string& file) {
  pavix::CRBSectionArr sections = quillet::cli::readSectionsFile(file).sections;
  std::vector<quillet::cli::SectionRecord> records;
  for (pavix::CRBSection& section : sections)
    records.push_back(quillet::cli::recordOf(section, pavix::RoadSectionUtils::CalcSectionArea(section, true)));
  return records;
}

bool sameAreas(const quillet::cli::SectionRecord& a, const quillet::cli::SectionRecord& b) {
  return a.measured == b.measured && a.fill == b.fill && a.cut == b.cut && a.cutStepArea == b.cutStepArea;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inputFile().write(data, size);
  std::vector<quillet::cli::SectionRecord> first;
  try {
    first = measured(inputFile().path());
  } catch (const boost::numeric::bad_numeric_cast&) {
    return 0;  // an area beyond float range: `areas` refuses the file
  } catch (const quillet::cli::InputError&) {
    return 0;
  }
  const std::string json = quillet::cli::sectionsJson(first);
  writtenFile().write(json.data(), json.size());
  std::vector<quillet::cli::SectionRecord> second;
  try {
    second = measured(writtenFile().path());
  } catch (...) {
    __builtin_trap();  // what the tool wrote, it must read back
  }
  if (second.size() != first.size()) __builtin_trap();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (!sameAreas(first[i], second[i])) __builtin_trap();
  return 0;
}
