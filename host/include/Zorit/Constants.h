// The platform's numeric constants.
#pragma once

namespace zorit {

class Constants {
 public:
  // The tolerance for comparing doubles that should be equal up to rounding.
  static constexpr double DOUBLE_EPS = 1e-10;
};

}  // namespace zorit
