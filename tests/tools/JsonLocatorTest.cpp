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
