// `quillet tables`.
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"

namespace quillet::cli {

int runTables(const std::vector<std::string>&, const CliContext&) { throw UsageError("'tables' is not available yet"); }

}  // namespace quillet::cli
