// The platform's numeric comparisons.
#pragma once

namespace zorit {

class MathUtils {
 public:
  // True when tolerance >= |a - b|: the bound itself counts as equal.
  static bool IsEqual(double a, double b, double tolerance);
};

}  // namespace zorit
