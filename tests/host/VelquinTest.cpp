// The publishing utilities: number text, angle format, north direction and printed coordinates.
#include "Pub/Velquin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "Pub/VelquinSettings.h"
#include "support/CommaDecimalLocale.h"

namespace {

// Checks number text, angle format, north direction and printed coordinates against values worked
// out by hand. FormatString gets its value, decimals and trimming as arguments, while the other
// functions read settings that the pavix::standin setters change for the whole process. Each test
// therefore begins and ends with resetVelquin(), and a test that needs other settings makes them
// itself before it calls Velquin.
constexpr double kPi = 3.141592653589793;

class VelquinTest : public ::testing::Test {
 protected:
  void SetUp() override { pavix::standin::resetVelquin(); }
  // Runs even after a failed ASSERT has cut a test short, so changed settings do not reach the
  // next test.
  void TearDown() override { pavix::standin::resetVelquin(); }
};

struct FormatCase {
  const char* name;
  double value;
  int decimals;
  const wchar_t* expected;
};

// Expected texts are the values rounded by hand; no case sits on an exact tie.
TEST_F(VelquinTest, FormatStringRoundsToFixedDecimals) {
  // The sign is decided after rounding: -0.0004 at three decimals becomes zero and loses its
  // minus, while -0.0006 becomes -0.001 and keeps it.
  const FormatCase cases[] = {
      {"three decimals", 1234.5678, 3, L"1234.568"},
      {"pads with zeros", 12.0, 2, L"12.00"},
      {"negative", -12.3456, 2, L"-12.35"},
      {"rounding carries into the units", 0.999, 2, L"1.00"},
      {"no decimals", 2.7, 0, L"3"},
      {"negative decimals count as none", 7.25, -1, L"7"},
      {"large coordinate", 3456789.0049, 2, L"3456789.00"},
      {"rounds to zero from below", -0.0004, 3, L"0.000"},
      {"rounds to zero, no decimals", -0.4, 0, L"0"},
      {"negative zero", -0.0, 3, L"0.000"},
      {"just past the zero band", -0.0006, 3, L"-0.001"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Velquin::FormatString(c.value, c.decimals, false).str(), std::wstring(c.expected));
  }
}

TEST_F(VelquinTest, FormatStringTrimsZerosWhenAsked) {
  // Trimming follows rounding and touches only the digits after the point: 0.1004 becomes 0.100
  // and then 0.1, 3.000 loses its point too, and 120 without decimals keeps its zero.
  const FormatCase cases[] = {
      {"trailing zeros", 12.5, 3, L"12.5"},
      {"whole number loses the point", 3.0, 3, L"3"},
      {"zeros of the integer part stay", 120.0, 0, L"120"},
      {"rounded fraction", 0.1004, 3, L"0.1"},
      {"rounds to zero", -0.0004, 3, L"0"},
      {"nothing to trim", -2.125, 3, L"-2.125"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Velquin::FormatString(c.value, c.decimals, true).str(), std::wstring(c.expected));
  }
}

TEST_F(VelquinTest, FormatStringNamesNonFiniteValues) {
  // Neither the decimals nor the trim flag changes these names; negative infinity keeps its sign.
  EXPECT_EQ(Velquin::FormatString(std::numeric_limits<double>::quiet_NaN(), 3, false).str(), L"nan");
  EXPECT_EQ(Velquin::FormatString(std::numeric_limits<double>::infinity(), 3, true).str(), L"inf");
  EXPECT_EQ(Velquin::FormatString(-std::numeric_limits<double>::infinity(), 3, false).str(), L"-inf");
}

TEST_F(VelquinTest, FormatStringIgnoresACommaDecimalLocale) {
  quillet::test::CommaDecimalLocale comma;
  // Whether such a locale can be had depends on the machine, so its absence skips the test instead
  // of failing it.
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale could be made here";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the C library does follow the locale now
  EXPECT_EQ(Velquin::FormatString(1234.5, 2, false).str(), L"1234.50");
  // Dropping the sign of a rounded zero must also work while the C library would write this value
  // as -0,000.
  EXPECT_EQ(Velquin::FormatString(-0.0004, 3, false).str(), L"0.000");
}

TEST_F(VelquinTest, DefaultsAreDegreesAndNorthAlongY) {
  // Starting from -1, which is no default, shows that the call wrote both values.
  int format = -1;
  int precision = -1;
  Velquin::GetAngleFormat(format, precision);
  EXPECT_EQ(format, 0);
  EXPECT_EQ(precision, 3);
  EXPECT_DOUBLE_EQ(Velquin::GetNorthDirection(), kPi / 2.0);
  OdGePoint3d out(-1.0, -1.0, -1.0);
  // With the default settings the point passes through unchanged.
  Velquin::TransCoord(OdGePoint3d(512345.678, 3456789.012, 45.6), out, 0);
  EXPECT_EQ(out, OdGePoint3d(512345.678, 3456789.012, 45.6));
}

struct TransCase {
  const char* name;
  // The rotation is in radians, counter-clockwise about the origin, and comes before the
  // translation.
  double dx, dy, rotation;
  bool swap;
  OdGePoint3d in;
  OdGePoint3d expected;
};

TEST_F(VelquinTest, TransCoordRotatesTranslatesAndSwaps) {
  const TransCase cases[] = {
      {"translation", 100.0, 200.0, 0.0, false, {1.0, 2.0, 3.0}, {101.0, 202.0, 3.0}},
      // A quarter turn counter-clockwise takes +X to +Y.
      {"rotation", 0.0, 0.0, kPi / 2.0, false, {1.0, 0.0, 5.0}, {0.0, 1.0, 5.0}},
      {"swap", 0.0, 0.0, 0.0, true, {1.0, 2.0, 3.0}, {2.0, 1.0, 3.0}},
      // (1, 2) turned a quarter: (-2, 1); moved by (10, 20): (8, 21); swapped: (21, 8).
      {"all three in order", 10.0, 20.0, kPi / 2.0, true, {1.0, 2.0, 0.0}, {21.0, 8.0, 0.0}},
  };
  for (const TransCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three settings are made in each pass, so nothing carries over from the case before.
    pavix::standin::setCoordTranslation(c.dx, c.dy);
    pavix::standin::setCoordRotation(c.rotation);
    pavix::standin::setCoordSwapXY(c.swap);
    OdGePoint3d out(-1.0, -1.0, -1.0);
    Velquin::TransCoord(c.in, out, 0);
    // The cosine of kPi / 2 is not exactly 0 in floating point, hence the tolerance; z takes no
    // part in the turn and is compared exactly.
    EXPECT_NEAR(out.x, c.expected.x, 1e-9);
    EXPECT_NEAR(out.y, c.expected.y, 1e-9);
    EXPECT_EQ(out.z, c.expected.z);
    // The inverse mode takes the printed point back to the drawing.
    OdGePoint3d back(-1.0, -1.0, -1.0);
    // The steps are undone in reverse order: (21, 8) swaps to (8, 21), moves back to (-2, 1) and
    // turns back to (1, 2).
    Velquin::TransCoord(out, back, 1);
    EXPECT_NEAR(back.x, c.in.x, 1e-9);
    EXPECT_NEAR(back.y, c.in.y, 1e-9);
    // In and out may be one object.
    OdGePoint3d inPlace = c.in;
    // Both results of a turn need both inputs, so writing x before y is computed would spoil y
    // here.
    Velquin::TransCoord(inPlace, inPlace, 0);
    EXPECT_NEAR(inPlace.x, c.expected.x, 1e-9);
    EXPECT_NEAR(inPlace.y, c.expected.y, 1e-9);
  }
}

TEST_F(VelquinTest, ResetRestoresEveryDefault) {
  pavix::standin::setAngleFormat(2, 5);
  pavix::standin::setNorthDirection(0.25);
  pavix::standin::setCoordTranslation(1.0, 2.0);
  pavix::standin::setCoordRotation(0.5);
  pavix::standin::setCoordSwapXY(true);
  int format = -1;
  int precision = -1;
  // Reading the changed values first proves that the setters work; otherwise the checks after the
  // reset could pass without it.
  Velquin::GetAngleFormat(format, precision);
  EXPECT_EQ(format, 2);
  EXPECT_EQ(precision, 5);
  EXPECT_EQ(Velquin::GetNorthDirection(), 0.25);

  pavix::standin::resetVelquin();
  Velquin::GetAngleFormat(format, precision);
  EXPECT_EQ(format, 0);
  EXPECT_EQ(precision, 3);
  EXPECT_DOUBLE_EQ(Velquin::GetNorthDirection(), kPi / 2.0);
  OdGePoint3d out(-1.0, -1.0, -1.0);
  // Any translation, rotation or swap still in force would move this point.
  Velquin::TransCoord(OdGePoint3d(3.0, 4.0, 5.0), out, 0);
  EXPECT_EQ(out, OdGePoint3d(3.0, 4.0, 5.0));
}

}  // namespace
