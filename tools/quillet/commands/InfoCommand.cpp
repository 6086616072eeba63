// `quillet info`.
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"

namespace quillet::cli {

int runInfo(const std::vector<std::string>&, const CliContext&) { throw UsageError("'info' is not available yet"); }

}  // namespace quillet::cli
