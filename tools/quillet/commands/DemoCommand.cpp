// `quillet demo`.
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"

namespace quillet::cli {

int runDemo(const std::vector<std::string>&, const CliContext&) { throw UsageError("'demo' is not available yet"); }

}  // namespace quillet::cli
