// The host string: wide formatting with the host's %s convention, Replace, and 8-bit (GBK) texts.
#include "Pub/CZelString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "support/CommaDecimalLocale.h"

namespace {

struct FormatCase {
  const char* name;
  std::function<void(CZelString&)> format;
  const wchar_t* expected;
};

TEST(CZelStringFormat, FollowsTheHostConventions) {
  const std::wstring longText(1000, L'x');
  const FormatCase cases[] = {
      // %s takes a wide text, as on the host.
      {"wide %s", [](CZelString& s) { s.Format(L"%s-%s", L"K1", L"全"); }, L"K1-全"},
      {"narrow %hs", [](CZelString& s) { s.Format(L"[%hs]", "abc"); }, L"[abc]"},
      {"wide %c", [](CZelString& s) { s.Format(L"%c%c", L'°', L'A'); }, L"°A"},
      {"%d with width and flags", [](CZelString& s) { s.Format(L"%d|%5d|%-3d|", 42, -7, 3); }, L"42|   -7|3  |"},
      // 12.3456 to three decimals: 12.346 (the next digit is 6).
      {"%.3lfd keeps the d", [](CZelString& s) { s.Format(L"%.3lfd", 12.3456); }, L"12.346d"},
      {"percent sign", [](CZelString& s) { s.Format(L"%d%%", 100); }, L"100%"},
      // Longer than the first buffer: the text must come out whole.
      {"long text", [&longText](CZelString& s) { s.Format(L"%s", longText.c_str()); }, longText.c_str()},
      {"replaces what was there", [](CZelString& s) { s.Format(L"%s", L""); }, L""},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    CZelString text(L"sentinel");
    c.format(text);
    EXPECT_EQ(text.str(), std::wstring(c.expected));
  }
}

TEST(CZelStringFormat, AzimuthTextGetsTheDegreeSign) {
  // The azimuth cell: "%.3lfd" with the "d" replaced by "°"; 87.65432 rounds to 87.654.
  CZelString text;
  text.Format(L"%.3lfd", 87.65432);
  EXPECT_EQ(text.Replace(L"d", L"°"), 1);
  EXPECT_EQ(text, CZelString(L"87.654°"));
}

TEST(CZelStringFormat, IgnoresACommaDecimalLocale) {
  quillet::test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale could be made here";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the C library does follow the locale now
  CZelString text;
  text.Format(L"%.3lf", 1234.5);
  EXPECT_EQ(text.str(), L"1234.500");
}

struct ReplaceCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* from;
  const wchar_t* to;
  const wchar_t* expected;
  int expectedCount;
};

TEST(CZelStringReplace, ReplacesEveryOccurrenceAndCountsThem) {
  const ReplaceCase cases[] = {
      {"one", L"12.346d", L"d", L"°", L"12.346°", 1},
      {"several, to nothing", L"a-b-c-", L"-", L"", L"abc", 3},
      {"none", L"xyz", L"q", L"r", L"xyz", 0},
      // Left to right without overlaps: "aaa" holds one "aa" and a rest.
      {"no overlaps", L"aaa", L"aa", L"b", L"ba", 1},
      // The replacement is not searched again.
      {"replacement holds the pattern", L"ab", L"a", L"aa", L"aab", 1},
      {"empty pattern", L"abc", L"", L"x", L"abc", 0},
      {"empty text", L"", L"a", L"b", L"", 0},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CZelString text(c.text);
    EXPECT_EQ(text.Replace(c.from, c.to), c.expectedCount);
    EXPECT_EQ(text.str(), std::wstring(c.expected));
  }
}

TEST(CZelStringConstruction, GbkBytesDecodeToTheirCharacters) {
  // GBK: C8AB 全, BCD3 加, BFED 宽, BFAA 开, CABC 始 (code page 936).
  const char gbk[] = "\xC8\xAB\xBC\xD3\xBF\xED\xBF\xAA\xCA\xBC";
  const std::wstring expected = L"\u5168\u52A0\u5BBD\u5F00\u59CB";
  const CZelString constructed(gbk);
  EXPECT_EQ(constructed.str(), expected);
  EXPECT_EQ(constructed.GetLength(), 5);
  CZelString assigned(L"sentinel");
  assigned = gbk;
  EXPECT_EQ(assigned.str(), expected);
}

TEST(CZelStringConstruction, NullTextsGiveEmptyStrings) {
  EXPECT_TRUE(CZelString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  EXPECT_TRUE(CZelString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_TRUE(CZelString().IsEmpty());
}

TEST(CZelStringConstruction, CopiesAndSumsAreIndependentValues) {
  CZelString original(L"K0+");
  const CZelString copy(original);
  original = original + CZelString(L"100") + L".000";
  EXPECT_EQ(original.str(), L"K0+100.000");
  EXPECT_EQ(copy.str(), L"K0+");
  EXPECT_TRUE(copy != original);
}

}  // namespace
