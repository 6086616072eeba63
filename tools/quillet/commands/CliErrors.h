// The two kinds of failure the tool reports: a bad command line and a bad input file.
#pragma once
#include <stdexcept>
#include <string>

namespace quillet::cli {

// Exit codes of every command. kExitIncomplete: the run finished, but some stakes were skipped or
// their sections are incomplete (each listed on stderr and in the outputs); kExitInputError also
// when nothing could be made.
constexpr int kExitDone = 0;
constexpr int kExitInputError = 1;
constexpr int kExitUsageError = 2;
constexpr int kExitIncomplete = 3;

// A command line the tool cannot run; the message names the flag or command at fault.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// An input file the tool cannot use. `line` is 1-based; 0 when no line applies (a missing file).
// Printed as "quillet: FILE:LINE: message", or "quillet: FILE: message" without a line.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, int line, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  // The whole diagnostic line, without the trailing newline.
  std::string diagnostic() const;

 private:
  std::string file_;
  int line_;
};

}  // namespace quillet::cli
