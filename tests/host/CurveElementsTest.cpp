// The makers of the host's horizontal elements: a transition's parameter and its own radius.
#include "builders/CurveElements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quillet::builders::transitionCElement;

constexpr double kInf = CElement::kInfiniteRadius;

// A = sqrt(L / |1/R2 - 1/R1|) by hand; the element's own radius is its tighter end.
TEST(CurveElements, TransitionParameterAndRadiusFromItsEnds) {
  struct Case {
    const char* name;
    double startRadius, endRadius, length;
    double a;       // sqrt(L R) from a straight, sqrt(L / (1/100 - 1/200)) between radii
    double radius;  // the tighter end
  } cases[] = {
      {"from a straight into R 200 over 50 m", kInf, 200.0, 50.0, 100.0, 200.0},
      {"out of R 200 onto a straight over 50 m", 200.0, kInf, 50.0, 100.0, 200.0},
      {"from R 200 into R 100 over 30 m", 200.0, 100.0, 30.0, std::sqrt(6000.0), 100.0},
      {"from R 100 out to R 200 over 30 m", 100.0, 200.0, 30.0, std::sqrt(6000.0), 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CElement e = transitionCElement(c.startRadius, c.endRadius, c.length);
    EXPECT_EQ(e.nType, CElement::kTransition);
    EXPECT_NEAR(e.dA, c.a, 1e-9);
    EXPECT_EQ(e.dRadius, c.radius);
    EXPECT_EQ(e.dStartRadius, c.startRadius);
    EXPECT_EQ(e.dEndRadius, c.endRadius);
    EXPECT_EQ(e.dLength, c.length);
    // A parameter handed over is kept as it is, whatever the radii and length give.
    EXPECT_EQ(transitionCElement(c.startRadius, c.endRadius, c.length, 77.0).dA, 77.0);
  }
}

}  // namespace
