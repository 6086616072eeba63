// Angle reduction and the left-turn test of the alignment library.
#include <gtest/gtest.h>

#include "Axis/RDAxisPub.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

TEST(RDAxisPubMakeAngleIn2PI, ReducesIntoZeroToTwoPi) {
  struct Case {
    const char* name;
    double angle;
    double expected;
  };
  // The range is half open: 0 belongs to it and two pi does not. Angles several turns away must
  // also come back in one call.
  const Case cases[] = {
      {"zero", 0.0, 0.0},
      {"inside stays", 2.5, 2.5},
      {"two pi is zero", kTwoPi, 0.0},
      {"above two pi", 7.0, 7.0 - kTwoPi},
      {"negative quarter", -kPi / 2.0, 1.5 * kPi},
      {"two turns and a bit", 2.0 * kTwoPi + 0.25, 0.25},
      // -1e-17 + 2 pi rounds to 2 pi exactly, which is the angle 0.
      {"tiny negative is zero, not two pi", -1e-17, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double got = RDAxisPub::MakeAngleIn2PI(c.angle);
    EXPECT_NEAR(got, c.expected, 1e-14);
    // The tolerance alone would accept -1e-17 as 0, so the lower bound is checked separately.
    EXPECT_GE(got, 0.0);
    EXPECT_LT(got, kTwoPi);
  }
}

// A turn is left when cur - prev, reduced to one turn, lies strictly between 0 and pi. From 6.0 to
// 0.2 the difference is -5.8, which reduces to about 0.483, a left turn. From -0.3 to 6.1 it is
// 6.4, which reduces to about 0.117, also left.
TEST(RDAxisPubIsDirectAngles, TrueForCounterClockwiseTurns) {
  struct Case {
    const char* name;
    double prev;
    double cur;
    bool left;
  };
  const Case cases[] = {
      {"small left", 0.0, 0.5, true},
      {"small right", 0.5, 0.0, false},
      {"left across zero", 6.0, 0.2, true},
      {"right across zero", 0.2, 6.0, false},
      {"no turn", 1.0, 1.0, false},
      {"reversal is not a left turn", 0.0, kPi, false},
      {"just under half a turn left", 0.0, kPi - 0.001, true},
      {"just over half a turn is right", 0.0, kPi + 0.001, false},
      {"unreduced directions", -0.3, 6.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RDAxisPub::IsDirectAngles(c.prev, c.cur), c.left);
  }
}

}  // namespace
