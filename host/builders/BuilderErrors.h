// The error a builder raises for a description it cannot turn into a host object.
#pragma once
#include <stdexcept>
#include <string>

namespace quillet::builders {

// What was wrong, in words a user can act on ("radius must be positive"); the caller adds the
// file and line it read the description from.
class BuildError : public std::runtime_error {
 public:
  explicit BuildError(const std::string& what) : std::runtime_error(what) {}
};

// `value` as the builders' messages write it: as a stream writes a double by default (six
// significant digits), with a '.' whatever the process locale.
std::string messageNumber(double value);

}  // namespace quillet::builders
