// Tests of the shared cell texts: azimuths of directions and angle texts in degrees.
#include "Quillet/detail/TableCells.h"

#include <gtest/gtest.h>

#include "tables/PlanTableFixture.h"

namespace {

using namespace quillet::test;
using quillet::detail::azimuthOf;
using quillet::detail::degreesText;

TEST(AzimuthOf, MeasuresClockwiseFromNorthInOneTurn) {
  struct Case {
    const char* name;
    double direction;
    double north;
    double azimuth;
  };
  // Hand values: the azimuth turns clockwise from north, directions counter-clockwise from +X.
  const Case cases[] = {
      {"north itself", kPi / 2.0, kPi / 2.0, 0.0},
      {"east with north +Y", 0.0, kPi / 2.0, kPi / 2.0},
      {"west with north +Y", kPi, kPi / 2.0, 1.5 * kPi},
      {"north along +X", kPi / 2.0, 0.0, 1.5 * kPi},
      {"a direction beyond one turn is still an azimuth", 3.0 * kPi, kPi / 2.0, 1.5 * kPi},  // 3 pi is west
      {"a negative direction", -kPi / 2.0, kPi / 2.0, kPi},  // south
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(azimuthOf(c.direction, c.north), c.azimuth, 1e-12);
  }
}

TEST(DegreesText, ThreeDecimalsWithTheDegreeSignOnlyForFormatZero) {
  struct Case {
    const char* name;
    double radians;
    int format;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"format 0", 123.4567 * kDegree, 0, L"123.457°"},
      {"another format", 123.4567 * kDegree, 1, L"123.457"},
      {"negative format", 0.5, -1, L"28.648"},  // 0.5 rad = 28.6479 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(degreesText(c.radians, c.format)), c.text);
  }
}

}  // namespace
