// The path -> line index that lets input messages name the line of a value.
#include "readers/JsonLocator.h"

#include <gtest/gtest.h>

namespace {

using quillet::cli::JsonLocator;

// Lines counted by hand in the text below (line 1 is the opening brace).
const char* const kText =
    "{\n"                                          // 1
    "  \"name\": \"a {tricky: \\\"text\\\"} [x]\",\n"  // 2: braces, colon and quotes inside a string
    "  \"alignment\": {\n"                         // 3
    "    \"jds\": [\n"                             // 4
    "      {\"x\": 1, \"y\": 2},\n"                // 5
    "      {\"x\": 3,\n"                           // 6
    "       \"y\": 4}\n"                           // 7
    "    ],\n"                                     // 8
    "    \"end\":\n"                               // 9
    "      [5, 6]\n"                               // 10: a value on the line after its key
    "  }\n"                                        // 11
    "}\n";

TEST(JsonLocator, LinesOfNestedValues) {
  const JsonLocator locator(kText);
  struct Case {
    const char* path;
    int line;
  } cases[] = {
      {"", 1},
      {"name", 2},
      {"alignment", 3},
      {"alignment.jds", 4},
      {"alignment.jds[0]", 5},
      {"alignment.jds[0].y", 5},
      {"alignment.jds[1]", 6},
      {"alignment.jds[1].y", 7},
      {"alignment.end", 10},
      {"alignment.end[1]", 10},
      {"alignment.jds[7].x", 4},   // not in the text: the nearest enclosing value
      {"settings.decimals", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(locator.lineOf(c.path), c.line);
  }
  EXPECT_TRUE(locator.duplicates().empty());
}

TEST(JsonLocator, DuplicateMembersPerObject) {
  // "x" twice in the second object (line 3); "x" in two different objects is no duplicate.
  const JsonLocator locator("{\"a\": {\"x\": 1},\n \"b\": {\"x\": 2,\n  \"x\": 3}}");
  ASSERT_EQ(locator.duplicates().size(), 1u);
  EXPECT_EQ(locator.duplicates()[0].path, "b.x");
  EXPECT_EQ(locator.duplicates()[0].line, 3);
}

// Names are compared and indexed as the parser decodes them; a path is the decoded text.
TEST(JsonLocator, NamesAreDecodedEscapes) {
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
    const JsonLocator locator(c.text);
    ASSERT_EQ(locator.duplicates().size(), 1u);
    EXPECT_EQ(locator.duplicates()[0].path, c.duplicate);
    EXPECT_EQ(locator.duplicates()[0].line, c.line);
  }
  const JsonLocator escaped("{\"s\":\n {\"radi\\u0075s\":\n 5}}");
  EXPECT_EQ(escaped.lineOf("s.radius"), 3);
}

// Values below long names are indexed without keeping the names once per value.
TEST(JsonLocator, ManyValuesBelowALongName) {
  const std::string name(30000, 'k');
  std::string text = "{\"" + name + "\": [\n0";
  for (int i = 1; i < 17000; ++i) text += ",0";
  text += "]}";
  const JsonLocator locator(text);
  EXPECT_EQ(locator.lineOf(name), 1);
  EXPECT_EQ(locator.lineOf(name + "[16999]"), 2);
  EXPECT_EQ(locator.lineOf(name + "[17000]"), 1);  // not in the text: the array, on line 1
}

TEST(JsonLocator, LineAtOffset) {
  const std::string text = "ab\ncd\n\nef";
  struct Case {
    int offset;
    int line;
  } cases[] = {{0, 1}, {2, 1}, {3, 2}, {6, 3}, {7, 4}, {100, 4}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(JsonLocator::lineAtOffset(text, c.offset), c.line);
  }
}

}  // namespace
