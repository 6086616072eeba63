// The command line of one command: its positional arguments and its flags, checked against the
// flags the command knows. Every problem is a UsageError that names the flag.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/Stations.h"

namespace quillet::cli {

class Arguments {
 public:
  // `valueFlags` take a value ("--from 100" or "--from=100"); `switches` take none. Throws
  // UsageError for an unknown flag, a value flag without its value, a flag given twice, or a
  // positional count other than `positionals`.
  Arguments(const std::string& command, const std::vector<std::string>& args, const std::set<std::string>& valueFlags,
            const std::set<std::string>& switches, int positionals);

  const std::string& positional(int index) const { return positionals_.at(static_cast<std::size_t>(index)); }
  bool has(const std::string& flag) const { return values_.count(flag) != 0 || switches_.count(flag) != 0; }
  std::optional<std::string> value(const std::string& flag) const;
  // The value as a finite number; UsageError naming the flag when it is not one.
  std::optional<double> number(const std::string& flag) const;
  // The value as a whole number in [min, max].
  std::optional<int> integer(const std::string& flag, int min, int max) const;
  // A stake as typed: a plain number (own measure) or a station ("K0+700", "25+00").
  std::optional<TypedStake> stake(const std::string& flag) const;
  // A comma-separated list of such stakes.
  std::optional<std::vector<TypedStake>> stakeList(const std::string& flag) const;
  // The value, which must be one of `choices`.
  std::optional<std::string> choice(const std::string& flag, const std::set<std::string>& choices) const;
  // UsageError when both flags are given.
  void exclusive(const std::string& a, const std::string& b) const;

 private:
  std::string command_;
  std::vector<std::string> positionals_;
  std::map<std::string, std::string> values_;
  std::set<std::string> switches_;
};

// A whole command-line number ("12.5", "-3", "1e2"); false for anything else, locale-free.
bool parseNumber(const std::string& text, double& value);

}  // namespace quillet::cli
