// Bad input to the tool's readers at the edges of what their parsers take: numbers beyond double,
// float and int range, nesting beyond the depth limit, empty texts, members given twice (also
// through escapes), counts beyond their limits, files that are not regular or too large, values
// whose derived geometry lies beyond the domain, and numbers too wide for the fixed-point text of
// the reports.
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ToolTestSupport.h"
#include "commands/CliErrors.h"
#include "readers/ProjectReader.h"
#include "readers/SectionsFileReader.h"
#include "writers/TextFormat.h"

namespace {

using quillet::cli::InputError;

const std::string kAlignment = R"("alignment": {"start": [0, 0], "jds": [], "end": [100, 0]})";

std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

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
      // The depth limit is 256 levels with the root object: 255 arrays inside it are within it (and
      // then the wrong type), 256 are one too many, 5000 far too many.
      {"nesting at the depth limit",
       "{" + kAlignment + ",\n \"name\": " + std::string(255, '[') + std::string(255, ']') + "}", 2,
       "name: expected a text, got an array"},
      {"nesting one level beyond the depth limit",
       "{" + kAlignment + ",\n \"name\": " + std::string(256, '[') + std::string(256, ']') + "}", 2,
       "nested deeper than 256 levels (the JSON depth limit)"},
      {"nesting far beyond the depth limit",
       "{" + kAlignment + ",\n \"name\": " + std::string(40000, '[') + std::string(40000, ']') + "}", 2,
       "nested deeper than 256 levels"},
      // Names are compared as the parser decodes them: "decim\u0061ls" is "decimals".
      {"member given twice, once with an escape",
       "{" + kAlignment + ",\n \"settings\": {\"decimals\": 3,\n \"decim\\u0061ls\": 4}}", 3,
       "settings.decimals: given twice"},
      {"member given twice, once with an escaped first letter",
       "{" + kAlignment + ",\n \"name\": \"a\", \"settings\": {},\n \"\\u0073ettings\": {}}", 3,
       "settings: given twice"},
      {"section range that runs backwards", "{" + kAlignment + ",\n \"sections\": {\"from\": 80,\n \"to\": 20}}", 3,
       "sections.to: must not be below \"from\""},
      {"more listed stakes than one run makes",
       "{" + kAlignment + ",\n \"sections\": {\"stakes\": [" + repeated("1, ", 20000) + "1]}}", 2,
       "sections.stakes: 20001 stakes are more than the limit of 20000 stakes per run"},
      {"extension beyond the terrain extent limit", "{" + kAlignment + ",\n \"sections\": {\"extension\": 1e300}}", 2,
       "sections.extension: must be at most 10000000"},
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

namespace {

const char* const kLandXmlHead =
    "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n<Alignments>\n";

// A quarter circle of radius 38.197186342 m to the left, 60 m long (r pi / 2), as the file writes
// it (northing first), with `attributes` on the Curve; after it, `more` inside the Alignment.
std::string quarterCircle(const std::string& attributes, const std::string& more = "") {
  return std::string(kLandXmlHead) + "<Alignment name=\"A\">\n<CoordGeom>\n<Curve rot=\"ccw\"" + attributes +
         ">\n<Start>0 0</Start><Center>38.197186342 0</Center><End>38.197186342 38.197186342</End></Curve>\n"
         "</CoordGeom>\n" +
         more + "</Alignment>\n</Alignments>\n</LandXML>\n";
}

// Values that pass every reader but lie beyond what the tool can build or compute: each is an
// input error naming file, line and field, never an unexpected failure, a hang or a run that ends
// well with nothing measured.
TEST(ProjectBadInput, ValuesBeyondTheDomainAreInputErrors) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string road = R"("profile": {"points": [{"stake": 0, "elevation": 1}, {"stake": 100, "elevation": 1}]},
 "road": {"segments": [{"from": 0, "to": 100}]})";
  struct Case {
    const char* name;
    std::string file;  // written to the folder as this name
    std::string text;
    std::vector<std::string> args;  // after the command and the file
    const char* command;
    int code;
    std::string message;  // after "quillet: "
  };
  const Case cases[] = {
      {"clothoid to a radius of 1e-7",
       "c.json",
       R"({"alignment": {"start": [0, 0], "startDirection": 0,
 "elements": [{"kind": "clothoid", "length": 100, "endRadius": 1e-7}]}})",
       {},
       "info",
       1,
       "c.json:1: alignment: element 1: curvature times length is 1e+09"},
      {"clothoid turning more than a full circle",
       "c2.json",
       R"({"alignment": {"start": [0, 0], "startDirection": 0,
 "elements": [{"kind": "clothoid", "length": 130, "endRadius": 10}]}})",
       {},
       "info",
       1,
       "c2.json:1: alignment: element 1: curvature times length is 13"},
      {"grid whose extent overflows",
       "g.json",
       "{" + kAlignment +
           ",\n \"terrain\": {\"grid\": {\"originX\": 1e308, \"originY\": 0, \"cellX\": 1e305,"
           " \"columns\": 4000, \"rows\": 1}, \"height\": {}}}",
       {},
       "info",
       1,
       "g.json:2: terrain: the grid spans"},
      {"mesh wider than the terrain extent limit",
       "m.json",
       "{" + kAlignment +
           ",\n \"terrain\": {\"points\": [[0, 0, 0], [1e300, 0, 0], [0, 1, 0]], \"faces\": [[0, 1, 2]]}}",
       {},
       "info",
       1,
       "m.json:2: terrain: the terrain spans 1e+300 m; at most 1e+07 m"},
      {"stakes too large for the step to advance",
       "s.json",
       "{" + kAlignment + "}",
       {"--table", "stakecoords", "--from", "1e17", "--to", "100000000000016000", "--every", "1"},
       "tables",
       2,
       "tables: --every: a step of 1 is finer than numbers near stake 1.00000000000016e+17 can tell apart"},
      {"backward range in a project that demo runs",
       "d.json",
       "{" + kAlignment + ",\n" + road + ",\n \"sections\": {\"from\": 80, \"to\": 20}}",
       {},
       "demo",
       1,
       "d.json:4: sections.to: must not be below \"from\""},
      // 100 m / 0.001 m = 100,000 multiples, and both ends: the project's step is at fault, not a flag.
      {"project step that makes too many stakes",
       "e.json",
       "{" + kAlignment + ",\n" + road + ",\n \"sections\": {\"every\": 0.001}}",
       {},
       "demo",
       1,
       "e.json:4: sections.every makes 100002 stakes; at most 20000"},
      // The cut steps convert to float while the sections are made, the areas when they are measured.
      {"grade line at 1e300 with cut steps",
       "f.json",
       "{" + kAlignment +
           ",\n \"profile\": {\"points\": [{\"stake\": 0, \"elevation\": 1e300}, {\"stake\": 100, "
           "\"elevation\": 1e300}]},\n \"terrain\": {\"points\": [[-50, -50, 0], [150, -50, 0], [150, 50, 0]], "
           "\"faces\": [[0, 1, 2]]},\n"
           " \"road\": {\"segments\": [{\"from\": 0, \"to\": 100}], \"slopes\": {}},\n \"cutSteps\": {\"enabled\": "
           "true}}",
       {"--stakes", "50"},
       "sections",
       1,
       "f.json:4: road: a section coordinate is beyond float range"},
      {"Curve whose length says 1e300 over 60 m",
       "l.xml",
       quarterCircle(" length=\"1e300\""),
       {},
       "info",
       1,
       "l.xml:6: Curve: length 1e+300 m disagrees with its coordinates, which give 60.0000 m"},
      {"station equation of 1e300",
       "e.xml",
       quarterCircle("", "<StaEquation staAhead=\"1e300\" staInternal=\"10\"/>\n"),
       {},
       "info",
       1,
       "e.xml:9: StaEquation: station 1e+300 m lies beyond the largest station, 1e+09 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = quillet::test::writeFile(dir, c.file, c.text);
    std::vector<std::string> args{c.command};
    if (std::string(c.command) == "demo")
      args.insert(args.end(), {"--project", file, "--out", dir.filePath("out").toStdString()});
    else
      args.push_back(file);
    args.insert(args.end(), c.args.begin(), c.args.end());
    const quillet::test::CliRun run = quillet::test::runCli(args);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find("quillet: " + (c.code == 1 ? file.substr(0, file.size() - c.file.size()) : "") + c.message),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("unexpected failure"), std::string::npos) << run.err;
  }
}

// A grade line flat at 1e300 leaves the drawings a window in which a grid step of any size cannot
// be told apart from the values; the drawings are made without a grid instead of stepping forever.
TEST(ProjectBadInput, DrawingsOfValuesBeyondTheirGridFinish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string project =
      quillet::test::writeFile(dir, "p.json",
                               "{" + kAlignment +
                                   ",\n \"profile\": {\"points\": [{\"stake\": 0, \"elevation\": 1e300}, "
                                   "{\"stake\": 100, \"elevation\": 1e300}]}}");
  const std::vector<std::vector<std::string>> runs = {
      {"demo", "--project", project, "--out", dir.filePath("out").toStdString()},
      {"export", project, "--format", "dxf", "--out", dir.filePath("p.dxf").toStdString()}};
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    const quillet::test::CliRun run = quillet::test::runCli(args);
    EXPECT_EQ(run.code, 0) << run.err;
  }
}

#ifndef _WIN32

// Input files are read whole, so only regular files below the size limit are read: a device or a
// FIFO would deliver without end, and a file over the limit would take its size in memory.
TEST(ProjectBadInput, InputFilesMustBeRegularAndWithinTheSizeLimit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string project = quillet::test::writeFile(dir, "p.json", "{" + kAlignment + "}");
  const std::string fifo = dir.filePath("fifo.json").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A LandXML file is known by its name: a link named .xml stands for a device given as one.
  const std::string device = dir.filePath("zero.xml").toStdString();
  ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(device)));
  const std::string viaProject =
      quillet::test::writeFile(dir, "q.json", "{" + kAlignment + ",\n \"terrain\": {\"landxml\": \"/dev/zero\"}}");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* limit;  // QUILLET_MAX_INPUT_SIZE, or null
    std::string message;
  };
  const Case cases[] = {
      {"a FIFO as the project", {"info", fifo}, nullptr, fifo + ": cannot open: it is not a regular file"},
      {"a device as a LandXML file", {"info", device}, nullptr, device + ": cannot open: it is not a regular file"},
      {"a device named by the project",
       {"info", viaProject},
       nullptr,
       "/dev/zero: cannot open: it is not a regular file"},
      {"a device as a sections file",
       {"areas", "/dev/zero"},
       nullptr,
       "/dev/zero: cannot open: it is not a regular file"},
      {"a project over a lowered limit",
       {"info", project},
       "32",
       project + ": the file is " + std::to_string(QFileInfo(QString::fromStdString(project)).size()) +
           " bytes; input files must be smaller than 32 bytes (QUILLET_MAX_INPUT_SIZE)"},
      {"a limit that is not a size", {"info", project}, "lots", "QUILLET_MAX_INPUT_SIZE: expected a size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.limit) setenv("QUILLET_MAX_INPUT_SIZE", c.limit, 1);
    const quillet::test::CliRun run = quillet::test::runCli(c.args);
    unsetenv("QUILLET_MAX_INPUT_SIZE");
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

#endif

}  // namespace
