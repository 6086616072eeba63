// Tolerance comparisons include their bound.
#include "Zorit/MathUtils.h"

#include <gtest/gtest.h>

#include "Zorit/Constants.h"

namespace {

struct EqualCase {
  const char* name;
  double a, b, tolerance;
  bool expected;
};

TEST(MathUtilsIsEqual, ToleranceBoundCountsAsEqual) {
  // Differences chosen exact in binary so that the bound itself is tested.
  const EqualCase cases[] = {
      {"identical", 2.0, 2.0, 0.0, true},
      {"on the bound", 1.0, 1.5, 0.5, true},
      {"on the bound, reversed", 1.5, 1.0, 0.5, true},
      {"just outside", 1.0, 1.5, 0.4999, false},
      {"across zero", -1.0, 1.0, 2.0, true},
      {"within DOUBLE_EPS", 1.0, 1.0 + 0.5 * zorit::Constants::DOUBLE_EPS, zorit::Constants::DOUBLE_EPS, true},
      {"beyond DOUBLE_EPS", 1.0, 1.0 + 2.0 * zorit::Constants::DOUBLE_EPS, zorit::Constants::DOUBLE_EPS, false},
  };
  for (const EqualCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zorit::MathUtils::IsEqual(c.a, c.b, c.tolerance), c.expected);
  }
}

}  // namespace
