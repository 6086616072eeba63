// `quillet sections`.
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"

namespace quillet::cli {

int runSections(const std::vector<std::string>&, const CliContext&) { throw UsageError("'sections' is not available yet"); }

}  // namespace quillet::cli
