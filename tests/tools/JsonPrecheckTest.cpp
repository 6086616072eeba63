// The checks before a JSON text is read: names given twice, named by path and line.
#include "readers/JsonPrecheck.h"

#include <gtest/gtest.h>

namespace {

using quillet::cli::JsonPrecheck;

TEST(JsonPrecheck, DuplicateMembersPerObject) {
  // "x" twice in the second object (line 3); "x" in two different objects is no duplicate.
  const JsonPrecheck check("{\"a\": {\"x\": 1},\n \"b\": {\"x\": 2,\n  \"x\": 3}}");
  ASSERT_EQ(check.duplicates().size(), 1u);
  EXPECT_EQ(check.duplicates()[0].path, "b.x");
  EXPECT_EQ(check.duplicates()[0].line, 3);
}

// Names are compared and indexed as the parser decodes them; a path is the decoded text.
TEST(JsonPrecheck, NamesAreDecodedEscapes) {
  struct Case {
    const char* name;
    const char* text;
    const char* duplicate;  // path of the member given twice
    int line;
  } cases[] = {
      {"\\u escape", "{\"s\": {\"radius\": 1,\n \"radi\\u0075s\": 2}}", "s.radius", 2},
      {"upper-case hex digits", "{\"\\u00C5\": 1,\n \"\u00c5\": 2}", "\u00c5", 2},
      {"surrogate pair", "{\"\\ud83d\\ude00\": 1,\n\n \"\U0001F600\": 2}", "\U0001F600", 3},
      {"short escapes", "{\"a\\tb\\/c\\\"d\": 1, \"a\tb/c\\\"d\": 2}", "a\tb/c\"d", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonPrecheck check(c.text);
    ASSERT_EQ(check.duplicates().size(), 1u);
    EXPECT_EQ(check.duplicates()[0].path, c.duplicate);
    EXPECT_EQ(check.duplicates()[0].line, c.line);
  }
}

TEST(JsonPrecheck, LineAtOffset) {
  const std::string text = "ab\ncd\n\nef";
  struct Case {
    int offset;
    int line;
  } cases[] = {{0, 1}, {2, 1}, {3, 2}, {6, 3}, {7, 4}, {100, 4}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(JsonPrecheck::lineAtOffset(text, c.offset), c.line);
  }
}

}  // namespace
