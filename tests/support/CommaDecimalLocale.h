// A process locale whose decimal separator is a comma, for checking that text does not follow it.
#pragma once
#include <string>

namespace quillet::test {

// While it lives, the process's LC_NUMERIC is a comma-decimal locale: an installed one if there is
// one, else a minimal one compiled with localedef into a temporary folder. The previous LC_NUMERIC
// comes back on destruction. When neither works, active() is false and nothing was changed.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace quillet::test
