// Rules of the cut-step area that the other area tests leave open: the ground's highest elevation at
// a riser under a step line's end, and the side that a line touching the ground takes.
#include <gtest/gtest.h>

#include <vector>

#include "Quillet/detail/SectionAreaFunctions.h"

namespace {

using pavix::RoadSectionUtils::CalcStepLineArea;
using Line = std::vector<CRdVec2d>;

TEST(CalcStepLineArea, RisersUnderTheEndsAndLinesTouchingTheGround) {
  struct Case {
    const char* name;
    CRdVec2d a, b;
    Line ground;
    double above, below;  // hand calculation
  };
  const Case cases[] = {
      // The ground has two elevations at x = 2 (0 and 3); the higher one counts, so the tread at
      // y = 1 lies 2 below the ground over 3 m: 2 x 3.
      {"ground riser under the start", {2, 1}, {5, 1}, {{0, 0}, {2, 0}, {2, 3}, {5, 3}}, 0, 6},
      // The same at the end: the ground is 3 and 0 at x = 3, the higher one counts: 2 x 3.
      {"ground riser under the end", {0, 1}, {3, 1}, {{0, 3}, {3, 3}, {3, 0}, {5, 0}}, 0, 6},
      // Starting on the ground (d1 = 0) and rising above it: the triangle 4 x 2 / 2 lies above.
      {"leaving the ground upwards", {0, 0}, {4, 2}, {{0, 0}, {4, 0}}, 4, 0},
      // Coming down onto the ground (d2 = 0) from above: the triangle 4 x 2 / 2 lies above.
      {"landing on the ground from above", {0, 2}, {4, 0}, {{0, 0}, {4, 0}}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double above = 100.0, below = 200.0;  // the totals are only added to
    CalcStepLineArea(c.a, c.b, c.ground, &above, &below);
    EXPECT_NEAR(above, 100.0 + c.above, 1e-12);
    EXPECT_NEAR(below, 200.0 + c.below, 1e-12);
  }
}

}  // namespace
