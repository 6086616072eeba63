// The tool's command line, run in-process: argv (without the program name) to exit code.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace quillet::cli {

// Runs one command. Output goes to `out`, diagnostics ("quillet: ...") to `err`; progress lines
// go to `err` only when `progress` is true. Returns 0 done, 3 done with stakes skipped or
// incomplete, 1 input error or nothing made, 2 usage error.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress = false);

// The usage text that `quillet help` prints.
std::string usageText();

}  // namespace quillet::cli
