// Bad input to the tool's readers at the edges of what their parsers take: numbers beyond double,
// float and int range, nesting deeper than the parser allows, empty texts, members given twice,
// and numbers too wide for the fixed-point text of the reports.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ToolTestSupport.h"
#include "commands/CliErrors.h"
#include "readers/ProjectReader.h"
#include "readers/SectionsFileReader.h"
#include "writers/TextFormat.h"

namespace {

using quillet::cli::InputError;

const std::string kAlignment = R"("alignment": {"start": [0, 0], "jds": [], "end": [100, 0]})";

// The diagnostic of reading `text` as a project, or "<no error>".
std::string projectDiagnostic(const std::string& text) {
  try {
    quillet::cli::readProjectText("p.json", text);
  } catch (const InputError& e) {
    return e.diagnostic();
  }
  return "<no error>";
}

TEST(ProjectReaderBadInput, TextsBeyondTheParserAreInputErrors) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"empty text", "", 1, "not valid JSON"},
      {"root is an array", "[1, 2]", 1, "the file must hold one JSON object"},
      {"number beyond double range", "{" + kAlignment + ",\n \"settings\": {\"northDirection\": 1e400}}", 2,
       "not valid JSON"},
      // 5000 levels: more than the parser nests, and far less than would exhaust a stack.
      {"nesting deeper than the parser takes",
       "{" + kAlignment + ",\n \"name\": " + std::string(5000, '[') + std::string(5000, ']') + "}", 2,
       "not valid JSON"},
      // Checked against the range before it becomes an int: 1e300 does not fit one.
      {"whole number far beyond int", "{" + kAlignment + ",\n \"settings\": {\"decimals\": 1e300}}", 2,
       "settings.decimals: must be at most 12 (got 1e+300)"},
      {"negative count", "{" + kAlignment + ",\n \"settings\": {\"decimals\": -1e300}}", 2,
       "settings.decimals: must be at least 0 (got -1e+300)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string diagnostic = projectDiagnostic(c.text);
    EXPECT_EQ(diagnostic.rfind("quillet: p.json:" + std::to_string(c.line) + ": ", 0), 0u) << diagnostic;
    EXPECT_NE(diagnostic.find(c.message), std::string::npos) << diagnostic;
  }
}

// Qt 5.15's JSON parser loses the first value of a member given twice when the values are objects
// or arrays that hold something, so the reader refuses the duplicate before the parser sees the
// text; under LeakSanitizer this test shows whether it still does.
TEST(ProjectReaderBadInput, MemberGivenTwiceIsRejectedWithoutLoss) {
  const std::string text = "{" + kAlignment + ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 1}]},\n" +
                           " \"road\": {\"segments\": [{\"from\": 0, \"to\": 1}]}}";
  const std::string diagnostic = projectDiagnostic(text);
  EXPECT_EQ(diagnostic.rfind("quillet: p.json:3: ", 0), 0u) << diagnostic;
  EXPECT_NE(diagnostic.find("road: given twice"), std::string::npos) << diagnostic;
}

// The centre elevation is a float on the host like the points: one beyond float range is refused
// like them (stored, it would become infinite and be written back as null).
TEST(SectionsFileReaderBadInput, CentreElevationBeyondFloatRangeIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = quillet::test::writeFile(
      dir, "s.json",
      "{\"sections\": [\n {\"stake\": 10, \"centerElevation\": 1e300, \"points\": [[-5, 2], [5, 2]],\n"
      "  \"lines\": [{\"from\": 0, \"to\": 1, \"codes\": [19]}], \"ground\": [[-10, 0], [10, 0]]}]}");
  std::string diagnostic = "<no error>";
  try {
    quillet::cli::readSectionsFile(file);
  } catch (const InputError& e) {
    diagnostic = e.diagnostic();
  }
  EXPECT_NE(diagnostic.find(":2: sections[0].centerElevation: must be at most"), std::string::npos) << diagnostic;
}

// Fixed-point text of numbers wider than a small buffer (a LandXML alignment 1e200 m long once
// showed raw buffer bytes in `quillet info`): the whole number, as the C library's "%.*f" writes it
// in the "C" locale (an independent formatter).
TEST(TextFormatBadInput, NumbersWiderThanTheBufferAreWrittenWhole) {
  for (const double value : {1e61, -2.5e100, 1.4142135623730951e200, 1.7976931348623157e308}) {
    SCOPED_TRACE(value);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.3f", value);
    EXPECT_EQ(quillet::cli::fixedNumber(value, 3), expected);
  }
}

}  // namespace
