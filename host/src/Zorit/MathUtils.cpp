// The platform's numeric comparisons.
#include "Zorit/MathUtils.h"

#include <cmath>

namespace zorit {

bool MathUtils::IsEqual(double a, double b, double tolerance) { return tolerance >= std::fabs(a - b); }

}  // namespace zorit
