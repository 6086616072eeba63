// Fuzzes the tool's JSON project reader on any text: it accepts a project or throws InputError
// naming the file; nothing else may leave it.
#include <string>

#include "commands/CliErrors.h"
#include "readers/ProjectReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    quillet::cli::readProjectText("fuzz.json", text);
  } catch (const quillet::cli::InputError& error) {
    if (error.file() != "fuzz.json") __builtin_trap();
  }
  return 0;
}
