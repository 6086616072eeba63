// The road's own quantities of a section: topsoil along the ground between the catch points.
#include "model/RoadQuantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using quillet::cli::SectionRecord;

// A record whose outline runs through `outline` (code-19 lines) over the ground `ground`.
SectionRecord record(const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground) {
  SectionRecord r;
  r.points = outline;
  for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) r.lines.push_back({i, i + 1, {19}});
  r.ground = ground;
  return r;
}

TEST(RoadQuantities, TopsoilAlongTheGroundBetweenTheCatchPoints) {
  // The ground rises 1 in 2 from (-20, -10) to (0, 0), then lies level to (20, 0).
  const std::vector<CRdVec2d> ground = {{-20.0, -10.0}, {0.0, 0.0}, {20.0, 0.0}};
  struct Case {
    const char* name;
    std::vector<CRdVec2d> outline;
    double area;  // depth 0.2 times the length by hand
  };
  const Case cases[] = {
      // From x = -8 to 0 along the 1 in 2 slope: 8 x sqrt(1.25); then 6 level.
      {"across the bend", {{-8.0, -4.0}, {0.0, 1.0}, {6.0, 0.0}}, 0.2 * (8.0 * std::sqrt(1.25) + 6.0)},
      // A vertical closure at a limit is not read; the outline ends at its last sloping line.
      {"closed at a limit", {{2.0, 0.0}, {5.0, 1.0}, {5.0, 0.0}}, 0.2 * 3.0},
      // Beyond the ground's end only the ground there is stripped.
      {"past the ground", {{10.0, 0.0}, {30.0, 2.0}}, 0.2 * 10.0},
      {"no outline", {}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(quillet::cli::topsoilArea(record(c.outline, ground), 0.2), c.area, 1e-12);
  }
}

}  // namespace
