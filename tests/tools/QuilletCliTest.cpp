// The quillet tool run in-process: exit codes, messages naming file and line, areas, volumes,
// well-formed SVG and XHTML, and no output left behind by a failed run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sstream>

#include "commands/Cli.h"
#include "model/EarthworkVolumes.h"
#include "support/TestData.h"

namespace {

struct CliRun {
  int code = -99;  // sentinel: not run
  std::string out;
  std::string err;
};

CliRun runCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliRun r;
  r.code = quillet::cli::run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::string writeFile(const QTemporaryDir& dir, const std::string& name, const std::string& text) {
  const QString path = dir.filePath(QString::fromStdString(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text.data(), static_cast<qint64>(text.size()));
  return path.toStdString();
}

bool wellFormedXml(const std::string& text) {
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  while (!xml.atEnd()) xml.readNext();
  return !xml.hasError();
}

const char* const kMinimalProject = R"({
  "alignment": {
    "start": [0, 0],
    "jds": [{"x": 500, "y": 0, "radius": 0}],
    "end": [1000, 0]
  }
})";

TEST(QuilletCli, UsageErrorsNameTheFlagAndExitTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* mention;
  } cases[] = {
      {"no command", {}, "no command"},
      {"unknown command", {"frobnicate"}, "frobnicate"},
      {"unknown flag", {"info", "x.json", "--colour"}, "--colour"},
      {"missing value", {"tables", "x.json", "--table"}, "--table"},
      {"bad number", {"tables", "x.json", "--table", "mainpoints", "--from", "abc"}, "--from"},
      {"bad kind", {"tables", "x.json", "--table", "roads"}, "--table"},
      {"exclusive flags", {"sections", "x.json", "--cut-steps", "--no-cut-steps"}, "--cut-steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
  }
}

TEST(QuilletCli, ProjectErrorsNameFileLineAndField) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* text;
    int line;          // line of the offending value, counted by hand in `text`
    const char* field;
  } cases[] = {
      {"unknown field", "{\n \"alignment\": {\"start\": [0, 0], \"jds\": [], \"end\": [1, 0]},\n \"colour\": 1\n}", 3,
       "colour: unknown field"},
      {"wrong type", "{\n \"alignment\": {\n  \"name\": 5,\n  \"start\": [0, 0], \"jds\": [], \"end\": [1, 0]}\n}", 3,
       "alignment.name: expected a text"},
      {"negative radius",
       "{\"alignment\": {\"start\": [0, 0],\n \"jds\": [\n  {\"x\": 5, \"y\": 5, \"radius\": -3}],\n \"end\": [9, 0]}}", 3,
       "alignment.jds[0].radius: must be at least 0"},
      {"not json", "{\n \"alignment\": {\n", 3, "not valid JSON"},
      {"duplicate", "{\"alignment\": {},\n \"alignment\": {}}", 2, "alignment: given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeFile(dir, "p.json", c.text);
    const CliRun r = runCli({"info", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("quillet: " + file + ":" + std::to_string(c.line) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(QuilletCli, AreasOfAFlatFill) {
  QTemporaryDir dir;
  // Outline y = 0 over x in [-5, 5] above flat ground y = -1: fill 10 x 1 = 10 (hand calculation).
  const std::string file = writeFile(dir, "s.json", R"({"sections": [{"stake": 100,
    "points": [[-5, 0], [5, 0]], "lines": [{"from": 0, "to": 1, "codes": [19]}],
    "ground": [[-10, -1], [10, -1]]}]})");
  const CliRun r = runCli({"areas", file, "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "stake,centerElevation,fill,cut,cutStepArea,measured\n100,0,10,0,0,true\n");
}

TEST(QuilletCli, AreasRejectsALineToAMissingPoint) {
  QTemporaryDir dir;
  const std::string file = writeFile(dir, "s.json", "{\"sections\": [{\"points\": [[0, 0], [1, 0]],\n"
                                                    " \"lines\": [{\"from\": 0, \"to\": 7, \"codes\": [19]}]}]}");
  const CliRun r = runCli({"areas", file});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(file + ":2: sections[0].lines[0].to"), std::string::npos) << r.err;
}

TEST(QuilletCli, MainPointTableOfAStraightAlignment) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kMinimalProject);
  const CliRun r = runCli({"tables", project, "--table", "mainpoints", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Header from the record's field names; the first row is the start at stake 0 (the host's stake
  // text K0+000.000), azimuth 90 degrees for a line along +X with north along +Y.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "strAxisName,strPointName,strStake,strX,strY,strAzimuth");
  EXPECT_NE(r.out.find("K0+000.000,0.000,0.000,90.000\u00b0"), std::string::npos) << r.out;
}

TEST(QuilletCli, FailedRunLeavesNoFile) {
  QTemporaryDir dir;
  const std::string bad = writeFile(dir, "bad.json", "{\"alignment\": 3}");
  const std::string out = dir.filePath("out.csv").toStdString();
  const CliRun r = runCli({"tables", bad, "--table", "mainpoints", "--out", out});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // only bad.json
}

TEST(QuilletCli, DemoWritesWellFormedDrawingsAndPage) {
  QTemporaryDir dir;
  const std::string out = dir.filePath("report").toStdString();
  const CliRun r = runCli({"demo", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  const QDir report(QString::fromStdString(out));
  for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("plan.svg"), QStringLiteral("profile.svg")}) {
    SCOPED_TRACE(name.toStdString());
    QFile f(report.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wellFormedXml(f.readAll().toStdString()));
  }
  const QStringList sections = QDir(report.filePath("sections")).entryList({"*.svg"});
  ASSERT_FALSE(sections.isEmpty());
  QFile first(report.filePath("sections/" + sections.front()));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_TRUE(wellFormedXml(first.readAll().toStdString()));
}

TEST(AverageEndAreaVolumes, IntervalsAndRunningTotals) {
  using quillet::cli::SectionRecord;
  std::vector<SectionRecord> sections(3);
  // Given out of order on purpose: the method sorts by stake.
  sections[0].stake = 20.0, sections[0].fill = 4.0f, sections[0].cut = 0.0f;
  sections[1].stake = 0.0, sections[1].fill = 2.0f, sections[1].cut = 1.0f;
  sections[2].stake = 50.0, sections[2].fill = 0.0f, sections[2].cut = 3.0f;
  const auto v = quillet::cli::averageEndAreaVolumes(sections);
  ASSERT_EQ(v.size(), 2u);
  // (2 + 4) / 2 * 20 = 60 fill, (1 + 0) / 2 * 20 = 10 cut; then (4 + 0) / 2 * 30 = 60, (0 + 3) / 2 * 30 = 45.
  EXPECT_DOUBLE_EQ(v[0].fill, 60.0);
  EXPECT_DOUBLE_EQ(v[0].cut, 10.0);
  EXPECT_DOUBLE_EQ(v[1].fill, 60.0);
  EXPECT_DOUBLE_EQ(v[1].cut, 45.0);
  EXPECT_DOUBLE_EQ(v[1].cumulativeFill, 120.0);
  EXPECT_DOUBLE_EQ(v[1].cumulativeCut, 55.0);
}

}  // namespace
