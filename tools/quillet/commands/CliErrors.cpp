// The diagnostic line of an input error.
#include "commands/CliErrors.h"

namespace quillet::cli {

std::string InputError::diagnostic() const {
  std::string text = "quillet: " + file_;
  if (line_ > 0) text += ":" + std::to_string(line_);
  return text + ": " + what();
}

}  // namespace quillet::cli
