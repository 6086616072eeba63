// Locale-free number text of the writers: fixed-point text of numbers wider than a small buffer.
#include "writers/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Fixed-point text of numbers wider than a small buffer (a LandXML alignment 1e200 m long once
// showed raw buffer bytes in `quillet info`): the whole number, as the C library's "%.*f" writes it
// in the "C" locale (an independent formatter).
TEST(TextFormat, NumbersWiderThanTheBufferAreWrittenWhole) {
  for (const double value : {1e61, -2.5e100, 1.4142135623730951e200, 1.7976931348623157e308}) {
    SCOPED_TRACE(value);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.3f", value);
    EXPECT_EQ(quillet::cli::fixedNumber(value, 3), expected);
  }
}

}  // namespace
