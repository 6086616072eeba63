// The tool's commands. Each takes the arguments after its name, throws UsageError or InputError,
// and returns the exit code when it ran.
#pragma once
#include <string>
#include <vector>

#include "commands/CliContext.h"

namespace quillet::cli {

int runDemo(const std::vector<std::string>& args, const CliContext& ctx);
int runTables(const std::vector<std::string>& args, const CliContext& ctx);
int runSections(const std::vector<std::string>& args, const CliContext& ctx);
int runAreas(const std::vector<std::string>& args, const CliContext& ctx);
int runInfo(const std::vector<std::string>& args, const CliContext& ctx);
int runExport(const std::vector<std::string>& args, const CliContext& ctx);

}  // namespace quillet::cli
