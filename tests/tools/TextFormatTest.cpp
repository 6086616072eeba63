// Locale-free number text of the writers: fixed-point text of numbers wider than a small buffer,
// and the shortest round-trip text of every kind of double and float.
#include "writers/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

template <class T>
T readBack(const std::string& text) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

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

// The shortest text "%.*g" (the C library, an independent formatter) gives that reads back as
// `value`, trying 1 to 17 significant digits.
template <class T>
std::string shortestPrintf(T value) {
  for (int precision = 1;; ++precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (readBack<T>(text) == value) return text;
  }
}

// Random bit patterns cover every exponent, subnormals, zeros, infinities and NaNs: each finite value
// reads back exactly from a text no longer than the shortest "%g" text that does, the others are
// written null, and a text appended to another is the text shortestNumber gives.
template <class T, class Bits>
void expectShortestTexts() {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    const auto bits = static_cast<Bits>(random());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = quillet::cli::shortestNumber(value);
    std::string appended = "x";
    quillet::cli::appendShortest(appended, value);
    ASSERT_EQ(appended, "x" + text);
    if (!std::isfinite(value)) {
      ASSERT_EQ(text, "null");
      continue;
    }
    SCOPED_TRACE(text);
    const T back = readBack<T>(text);
    Bits backBits = 0;
    std::memcpy(&backBits, &back, sizeof backBits);
    ASSERT_EQ(backBits, bits);
    ASSERT_LE(text.size(), shortestPrintf(value).size());
  }
}

TEST(TextFormat, ShortestTextsReadBackWithTheFewestDigits) {
  expectShortestTexts<double, std::uint64_t>();
  expectShortestTexts<float, std::uint32_t>();
}

}  // namespace
