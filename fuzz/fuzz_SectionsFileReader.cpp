// Fuzzes the tool's sections file reader on any text, then measures what it accepts. A file it
// cannot use must end in InputError naming the file. The sections it accepts hold coordinates that
// fit a float; measuring them may still overflow the float of a stored area (near 1e38 squared),
// which raises the numeric conversion's overflow and nothing else.
#include <unistd.h>

#include <boost/numeric/conversion/converter_policies.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Quillet/RoadSectionUtils.h"
#include "commands/CliErrors.h"
#include "readers/SectionsFileReader.h"

namespace {

// The reader takes a path: every input is written to one scratch file of this process, removed
// when the process ends.
class ScratchFile {
 public:
  ScratchFile() {
    char name[] = "/tmp/quillet-fuzz-sections-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    path_ = name;
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path();
}

void writeScratch(const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(scratchFile().c_str(), "wb");
  if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeScratch(data, size);
  try {
    pavix::CRBSectionArr sections = quillet::cli::readSectionsFile(scratchFile());
    pavix::RoadSectionUtils::CalcSectionsArea(sections, true);
  } catch (const boost::numeric::positive_overflow&) {
  } catch (const boost::numeric::negative_overflow&) {
  } catch (const quillet::cli::InputError& error) {
    if (error.file() != scratchFile()) __builtin_trap();
  }
  return 0;
}
