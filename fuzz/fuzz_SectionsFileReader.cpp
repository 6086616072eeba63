// Fuzzes the tool's sections file reader on any text, then measures what it accepts. A file it
// cannot use must end in InputError naming the file. The sections it accepts hold coordinates that
// fit a float; measuring them may still overflow the float of a stored area (near 1e38 squared),
// which raises the numeric conversion's overflow and nothing else.
#include <boost/numeric/conversion/converter_policies.hpp>

#include "Quillet/RoadSectionUtils.h"
#include "ScratchFile.h"
#include "commands/CliErrors.h"
#include "readers/SectionsFileReader.h"

namespace {

const quillet::fuzz::ScratchFile& scratchFile() {
  static const quillet::fuzz::ScratchFile file("sections");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratchFile().write(data, size);
  try {
    pavix::CRBSectionArr sections = quillet::cli::readSectionsFile(scratchFile().path()).sections;
    pavix::RoadSectionUtils::CalcSectionsArea(sections, true);
  } catch (const boost::numeric::positive_overflow&) {
  } catch (const boost::numeric::negative_overflow&) {
  } catch (const quillet::cli::InputError& error) {
    if (error.file() != scratchFile().path()) __builtin_trap();
  }
  return 0;
}
