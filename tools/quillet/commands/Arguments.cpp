// The command line of one command, checked against the flags it knows.
#include "commands/Arguments.h"

#include <QString>
#include <QStringList>
#include <cmath>

#include "commands/CliErrors.h"

namespace quillet::cli {

namespace {

std::string unknownFlag(const std::string& flag, const std::string& command) {
  return "unknown flag " + flag + " for '" + command + "'";
}

}  // namespace

bool parseNumber(const std::string& text, double& value) {
  bool ok = false;
  value = QString::fromStdString(text).toDouble(&ok);
  return ok && std::isfinite(value);
}

// One pass sorts the arguments into positionals, values and switches, and the positional count is
// checked last, so a bad flag is reported before a missing file.
Arguments::Arguments(const std::string& command, const std::vector<std::string>& args,
                     const std::set<std::string>& valueFlags, const std::set<std::string>& switches, int positionals)
    : command_(command) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a leading "--" makes a flag, so "-" and "-3" are positionals. A bare "--" goes on as a
    // flag and ends as an unknown one.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positionals_.push_back(arg);
      continue;
    }
    const std::size_t eq = arg.find('=');
    // Without an '=', `eq` is npos and substr takes the whole argument; "--from=100" gives
    // "--from".
    const std::string flag = arg.substr(0, eq);
    // Checked before anything is stored, so "--from 1 --from=2" fails instead of the last value
    // winning.
    if (has(flag)) throw UsageError(flag + " is given twice");
    if (switches.count(flag)) {
      if (eq != std::string::npos) throw UsageError(flag + " takes no value");
      switches_.insert(flag);
      continue;
    }
    if (!valueFlags.count(flag)) throw UsageError(unknownFlag(flag, command));
    // The value is all that follows the first '=', so it may hold further '=' signs, and "--out="
    // stores an empty text.
    if (eq != std::string::npos) {
      values_[flag] = arg.substr(eq + 1);
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
    // The next argument is taken whatever it looks like, which lets "--from -3" work; the
    // increment keeps it from being read again as a positional.
    values_[flag] = args[++i];
  }
  if (static_cast<int>(positionals_.size()) < positionals)
    throw UsageError("'" + command + "' needs " + (positionals == 1 ? "a file" : "more arguments"));
  if (static_cast<int>(positionals_.size()) > positionals)
    throw UsageError("unexpected argument '" + positionals_[static_cast<std::size_t>(positionals)] + "' for '" +
                     command + "'");
}

std::optional<std::string> Arguments::value(const std::string& flag) const {
  const auto it = values_.find(flag);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> Arguments::number(const std::string& flag) const {
  const auto text = value(flag);
  if (!text) return std::nullopt;
  double v = 0.0;
  if (!parseNumber(*text, v)) throw UsageError(flag + ": expected a number, got '" + *text + "'");
  return v;
}

std::optional<int> Arguments::integer(const std::string& flag, int min, int max) const {
  const auto v = number(flag);
  if (!v) return std::nullopt;
  // The range is tested before the cast because converting a double that int cannot hold is
  // undefined. "1e2" passes as 100, "2.5" does not.
  if (*v != std::floor(*v) || *v < min || *v > max)
    throw UsageError(flag + ": expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", got '" + *value(flag) + "'");
  return static_cast<int>(*v);
}

std::optional<TypedStake> Arguments::stake(const std::string& flag) const {
  const auto text = value(flag);
  if (!text) return std::nullopt;
  const auto typed = parseTypedStake(*text);
  if (!typed)
    throw UsageError(flag + ": expected a stake (120.5) or a station (K0+120.500, 1+20.50), got '" + *text + "'");
  return typed;
}

std::optional<std::vector<TypedStake>> Arguments::stakeList(const std::string& flag) const {
  const auto text = value(flag);
  if (!text) return std::nullopt;
  std::vector<TypedStake> list;
  // split keeps empty parts, so "100,,200" gives three parts, the middle one empty. Order and
  // duplicates stay as typed.
  for (const QString& part : QString::fromStdString(*text).split(QLatin1Char(','))) {
    const auto typed = parseTypedStake(part.toStdString());
    if (!typed)
      throw UsageError(flag + ": expected stakes or stations separated by commas, got '" + part.toStdString() + "'");
    list.push_back(*typed);
  }
  return list;
}

std::optional<std::string> Arguments::choice(const std::string& flag, const std::set<std::string>& choices) const {
  auto text = value(flag);
  if (!text) return std::nullopt;
  if (choices.count(*text)) return text;
  std::string list;
  // The set is ordered, so the message lists the choices alphabetically: "csv | json".
  for (const std::string& c : choices) list += (list.empty() ? "" : " | ") + c;
  throw UsageError(flag + ": '" + *text + "' is not one of " + list);
}

void Arguments::exclusive(const std::string& a, const std::string& b) const {
  if (has(a) && has(b)) throw UsageError(a + " and " + b + " cannot be given together");
}

}  // namespace quillet::cli
