// What every command is handed: where its text output and its messages go.
#pragma once
#include <ostream>
#include <string>

namespace quillet::cli {

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;  // true when progress lines may go to `err` (it is a terminal)

  // A progress line on `err`, only when progress is wanted.
  void note(const std::string& line) const {
    if (progress) err << line << "\n";
  }
};

// Writes `bytes` to the file at `outPath`, or to ctx.out when `outPath` is empty.
void writeOutput(const CliContext& ctx, const std::string& outPath, const std::string& bytes);

}  // namespace quillet::cli
