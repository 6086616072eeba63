// The quillet commands run in-process on small projects: exit codes, messages naming file and line,
// cell texts, areas, well-formed drawings and pages, and nothing left behind by a failed run; input
// that passes every reader but lies beyond what the tool can build or draw, and input files that
// are not regular or too large.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ToolTestSupport.h"
#include "support/CommaDecimalLocale.h"
#include "support/TestData.h"

namespace {

using quillet::test::CliRun;
using quillet::test::kStraightAlignmentMember;
using quillet::test::readFile;
using quillet::test::runCli;
using quillet::test::wellFormedXml;
using quillet::test::writeFile;

// A straight of 200 m along +X.
const char* const kStraight = R"({"alignment": {"start": [0, 0], "jds": [], "end": [200, 0]}})";

// The straight with a level grade line 1 m above flat ground at 100 m and a two-lane road whose
// bands are all level: every section is a trapezoid of fill, 12 m wide at the top (0.75 + 1.5 +
// 3.75 on each side) and 12 + 2 * 1.5 = 15 m at the bottom, 1 m high: (12 + 15) / 2 * 1 = 13.5 m2.
const char* const kFlatFill = R"({
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
  "profile": {"points": [{"stake": 0, "elevation": 101}, {"stake": 200, "elevation": 101}]},
  "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 200, "scheme": "twoLane",
             "layout": {"laneSlope": 0, "hardShoulderSlope": 0, "softShoulderSlope": 0}}],
           "slopes": {"fill": {"ratio": 1.5}, "cut": {"ratio": 1.0}}}
})";

// The same road on ground falling 1 : 4 to the left (+Y is left of the direction of travel), the
// grade line 3 m above the ground at the axis: the fill lies on ground of slope 0.25, inside the
// cut-step band 0.2 to 0.4, and cut steps are wanted from stake 40 to 60 only.
const char* const kSideLongFill = R"({
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
  "profile": {"points": [{"stake": 0, "elevation": 103}, {"stake": 200, "elevation": 103}]},
  "terrain": {"points": [[-50, -50, 112.5], [250, -50, 112.5], [250, 50, 87.5], [-50, 50, 87.5]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 200}], "slopes": {}},
  "cutSteps": {"minSlope": 0.2, "maxSlope": 0.4, "stepWidth": 2, "startStake": 40, "endStake": 60}
})";

// The header row of a sections CSV.
const char* const kSectionsCsvHeader = "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem\n";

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
      // Every kind in report order, the widening table included.
      {"no table kind",
       {"tables", "x.json"},
       "--table is required (hcurve | mainpoints | stakecoords | lines | vcurve | superelev | widen | all)"},
      {"bad number", {"tables", "x.json", "--table", "mainpoints", "--from", "abc"}, "--from"},
      {"bad kind", {"tables", "x.json", "--table", "roads"}, "'roads' is not one of hcurve | mainpoints | stakecoords"},
      {"bad format", {"sections", "x.json", "--format", "pdf"}, "--format"},
      {"svg without folder", {"sections", "x.json", "--format", "svg"}, "--out"},
      {"exclusive flags", {"sections", "x.json", "--cut-steps", "--no-cut-steps"}, "--cut-steps"},
      {"stakes and every", {"sections", "x.json", "--stakes", "1", "--every", "5"}, "--stakes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(QuilletCli, InputErrorsNameFileAndLine) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> args;  // after the file
    int line;                        // counted by hand in `text`; 0: no line
    const char* message;
  } cases[] = {
      {"unknown field", "{\n \"alignment\": {\"start\": [0, 0], \"jds\": [], \"end\": [1, 0]},\n \"colour\": 1\n}", {}, 3,
       "colour: unknown field"},
      {"wrong type", "{\n \"alignment\": {\n  \"name\": 5,\n  \"start\": [0, 0], \"jds\": [], \"end\": [1, 0]}\n}", {}, 3,
       "alignment.name: expected a text, got a number"},
      {"negative radius",
       "{\"alignment\": {\"start\": [0, 0],\n \"jds\": [\n  {\"x\": 5, \"y\": 5, \"radius\": -3}],\n \"end\": [9, 0]}}", {},
       3, "alignment.jds[0].radius: must be at least 0"},
      {"not json", "{\n \"alignment\": {\n", {}, 3, "not valid JSON"},
      {"duplicate", "{\"alignment\": {},\n \"alignment\": {}}", {}, 2, "alignment: given twice"},
      {"design the builder refuses",
       "{\"alignment\": {\"start\": [0, 0],\n \"jds\": [{\"x\": 100, \"y\": 0, \"radius\": 50}], \"end\": [200, 0]}}", {}, 1,
       "alignment: "},
      {"no road for sections", "{\"alignment\": {\"start\": [0, 0], \"jds\": [], \"end\": [200, 0]}}", {}, 0,
       "the project has no road"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeFile(dir, "p.json", c.text);
    std::vector<std::string> args{std::string(c.name) == "no road for sections" ? "sections" : "info", file};
    const CliRun r = runCli(args);
    EXPECT_EQ(r.code, 1);
    const std::string where = "quillet: " + file + (c.line ? ":" + std::to_string(c.line) : std::string()) + ": ";
    EXPECT_EQ(r.err.rfind(where, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(QuilletCli, MainPointTableAsJson) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kStraight);
  const CliRun r = runCli({"tables", project, "--table", "mainpoints", "--format", "json", "--decimals", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  EXPECT_EQ(o.value("table").toString(), "mainpoints");
  EXPECT_EQ(o.value("decimals").toInt(), 2);
  EXPECT_EQ(o.value("from").toDouble(), 0.0);
  EXPECT_EQ(o.value("to").toDouble(), 200.0);  // the whole alignment by default
  const QJsonArray columns = o.value("columns").toArray();
  ASSERT_EQ(columns.size(), 6);
  EXPECT_EQ(columns[0].toString(), "strAxisName");
  EXPECT_EQ(columns[5].toString(), "strAzimuth");
  // Labels and units beside the field names.
  EXPECT_EQ(o.value("labels").toArray()[2].toString(), "Stake");
  EXPECT_EQ(o.value("units").toArray()[2].toString(), "");
  EXPECT_EQ(o.value("units").toArray()[3].toString(), "m");
  EXPECT_EQ(o.value("units").toArray()[5].toString(), QString::fromUtf8("\u00b0"));
  const QJsonArray rows = o.value("rows").toArray();
  ASSERT_EQ(rows.size(), 2);  // start and end of a single straight
  // Hand values: the end lies at (200, 0); a direction along +X with north along +Y has azimuth 90.
  const QJsonArray end = rows[1].toArray();
  EXPECT_EQ(end[0].toString(), "A1");
  EXPECT_EQ(end[2].toString(), "K0+200.000");
  EXPECT_EQ(end[3].toString(), "200.00");
  EXPECT_EQ(end[4].toString(), "0.00");
  EXPECT_EQ(end[5].toString(), QString::fromUtf8("90.000\u00b0"));
}

// Commands that show nothing of the terrain never read it: a project whose terrain file is
// missing, or a LandXML project whose TIN is broken, still gives them, while those that need the
// ground name the file and the fault.
TEST(QuilletCli, CommandsThatShowNoTerrainLeaveItUnread) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", R"({
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
  "profile": {"points": [{"stake": 0, "elevation": 101}, {"stake": 200, "elevation": 101}]},
  "terrain": {"landxml": "missing-terrain.xml"},
  "road": {"segments": [{"from": 0, "to": 200}], "slopes": {}}
})");
  // Line 4 holds the malformed elevation.
  const std::string landXml = writeFile(dir, "t.xml",
                                        "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n"
                                        "<Alignments><Alignment name=\"A\"><CoordGeom><Line><Start>0 0</Start>"
                                        "<End>0 200</End></Line></CoordGeom></Alignment></Alignments>\n"
                                        "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>"
                                        "<P id=\"1\">0 0 x</P></Pnts></Definition></Surface></Surfaces>\n</LandXML>\n");
  const std::string out = dir.filePath("out").toStdString();
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string fault;  // in stderr; empty: none
  };
  const Case cases[] = {
      {{"tables", project, "--table", "mainpoints"}, 0, ""},
      {{"export", project, "--format", "landxml", "--no-terrain", "--no-sections", "--out", out}, 0, ""},
      {{"export", project, "--format", "dxf", "--no-profile", "--no-sheets", "--out", out}, 0, ""},
      {{"export", project, "--format", "landxml", "--no-sections", "--out", out}, 1, "missing-terrain.xml"},
      {{"export", project, "--format", "dxf", "--no-sheets", "--out", out}, 1, "missing-terrain.xml"},
      {{"info", project}, 1, "missing-terrain.xml"},
      {{"sections", project, "--out", out}, 1, "missing-terrain.xml"},
      {{"tables", landXml, "--table", "mainpoints"}, 0, ""},
      {{"export", landXml, "--format", "landxml", "--no-terrain", "--no-sections", "--out", out}, 0, ""},
      {{"info", landXml}, 1, "t.xml:4: P: malformed number \"x\""},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[1] << ": " << r.err;
    if (c.fault.empty()) {
      EXPECT_EQ(r.err, "") << c.args[0];
    } else {
      EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
    }
  }
}

TEST(QuilletCli, StakeCoordinatesEveryStepWithOffset) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kStraight);
  const CliRun r =
      runCli({"tables", project, "--table", "stakecoords", "--every", "75", "--offset", "5", "--decimals", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Stakes 0, 75, 150 and the end 200; 5 m to the right of a line along +X is y = -5.
  EXPECT_EQ(r.out, "Stake,X (m),Y (m),Azimuth (\u00b0)\n"
                   "K0+000.000,0.0,-5.0,90.000\u00b0\nK0+075.000,75.0,-5.0,90.000\u00b0\n"
                   "K0+150.000,150.0,-5.0,90.000\u00b0\nK0+200.000,200.0,-5.0,90.000\u00b0\n");
}

TEST(QuilletCli, StakesOutsideTheAlignmentAreNamed) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kStraight);
  struct Case {
    const char* name;
    std::string stakes;
    int code;
    std::string warning;  // the whole stderr
  } cases[] = {
      // The straight runs from 0 to 200; a millimetre beyond an end still counts as on it.
      {"all on it", "0,200.0008", 0, ""},
      {"one past the end", "50,250", 3,
       ": --stakes: 250 lies outside the alignment (0 to 200.000): the stakecoords table has no rows for it\n"},
      {"before the start and past the end", "-3,50,201", 3,
       ": --stakes: -3, 201 lie outside the alignment (0 to 200.000): the stakecoords table has no rows for them\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli({"tables", project, "--table", "stakecoords", "--stakes", c.stakes});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.warning.empty() ? std::string() : "quillet: " + project + c.warning);
  }
}

TEST(QuilletCli, TableWithoutItsSource) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kStraight);
  const CliRun single = runCli({"tables", project, "--table", "vcurve"});
  EXPECT_EQ(single.code, 1);
  EXPECT_NE(single.err.find("no vcurve table: the alignment has no design profile"), std::string::npos) << single.err;
  const CliRun all = runCli({"tables", project, "--table", "all"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_NE(all.out.find("# mainpoints\n"), std::string::npos);
  EXPECT_EQ(all.out.find("# vcurve\n"), std::string::npos);
  EXPECT_NE(all.err.find("vcurve table left out"), std::string::npos) << all.err;
}

// A design profile that starts 40 m before the alignment and ends 60 m past it: the vertical
// curve table lists all of it unless a range is asked for, each stake written as the host writes
// that stake, before the start or past the end.
TEST(QuilletCli, VerticalCurveTableCoversTheWholeProfile) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", R"({
    "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
    "profile": {"points": [{"stake": -40, "elevation": 100}, {"stake": 100, "elevation": 103, "radius": 2000},
                           {"stake": 260, "elevation": 101}]}})");
  struct Case {
    const char* name;
    std::vector<std::string> range;
    double from;
    double to;
    std::vector<QString> stakes;
  };
  const Case cases[] = {
      {"no range asked", {}, -40, 260, {"-K0+040.000", "K0+100.000", "K0+260.000"}},
      {"from the alignment's start", {"--from", "0"}, 0, 260, {"K0+100.000", "K0+260.000"}},
      {"to the alignment's end", {"--to", "200"}, -40, 200, {"-K0+040.000", "K0+100.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"tables", project, "--table", "vcurve", "--format", "json"};
    args.insert(args.end(), c.range.begin(), c.range.end());
    const CliRun r = runCli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(o.value("from").toDouble(), c.from);
    EXPECT_EQ(o.value("to").toDouble(), c.to);
    const QJsonArray rows = o.value("rows").toArray();
    ASSERT_EQ(rows.size(), static_cast<int>(c.stakes.size()));
    for (int i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i].toArray()[1].toString(), c.stakes[static_cast<std::size_t>(i)]);
  }
}

TEST(QuilletCli, SectionsOfAFlatFill) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const CliRun r = runCli({"sections", project, "--stakes", "50,120", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kSectionsCsvHeader) +
                       "50,K0+050.000,101,13.5,0,0,true,ok,\n120,K0+120.000,101,13.5,0,0,true,ok,\n");
}

TEST(QuilletCli, RoadSegmentsReachTheAlignmentsEnds) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* from;  // the segment's "from" and "to" as written in the file
    const char* to;
  } cases[] = {
      // The straight is 200 m long; ends within 1 mm of its start or end cover them.
      {"typed from a printout", "0", "199.9995"},
      {"starting just after the start", "0.0008", "200"},
      {"to the end by name", "0", "\"end\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = kFlatFill;
    const std::string segment = "\"from\": 0, \"to\": 200";
    text.replace(text.find(segment), segment.size(), std::string("\"from\": ") + c.from + ", \"to\": " + c.to);
    const std::string project = writeFile(dir, "p.json", text);
    const CliRun r = runCli({"sections", project, "--stakes", "0,200", "--format", "csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Both end sections are the full trapezoid of 13.5 m2.
    EXPECT_NE(r.out.find("\n0,K0+000.000,101,13.5,0,0,true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n200,K0+200.000,101,13.5,0,0,true"), std::string::npos) << r.out;
    const CliRun info = runCli({"info", project});
    EXPECT_NE(info.out.find("  K0+000.000 to K0+200.000: 5 bands"), std::string::npos) << info.out;
  }
}

// kFlatFill with `from` replaced by `to` in its text (the first occurrence).
std::string flatFillWith(const std::string& from, const std::string& to) {
  std::string text = kFlatFill;
  return text.replace(text.find(from), from.size(), to);
}

const char* const kFlatTerrain = R"("points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]])";

TEST(QuilletCli, StakesThatCannotBeMadeOrMeasuredAreListedAndTheRunGoesOn) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    std::string project;
    std::string stakes;
    int code;
    // Per asked-for stake, in order: its status and problem as the JSON output gives them.
    std::vector<std::pair<std::string, std::string>> records;
  };
  const std::vector<Case> cases = {
      {"stakes before the profile starts",
       flatFillWith("{\"stake\": 0, \"elevation\": 101}", "{\"stake\": 20, \"elevation\": 101}"),
       "0,10,50",
       3,
       {{"skipped", "outside the design profile (K0+020.000 to K0+200.000)"},
        {"skipped", "outside the design profile (K0+020.000 to K0+200.000)"},
        {"ok", ""}}},
      {"a stake between two segments",
       flatFillWith("{\"from\": 0, \"to\": 200,", "{\"from\": 0, \"to\": 80}, {\"from\": 120, \"to\": 200,"),
       "50,100,150",
       3,
       {{"ok", ""},
        {"skipped", "outside every road segment (K0+000.000 to K0+080.000, K0+120.000 to K0+200.000)"},
        {"ok", ""}}},
      // The terrain stops at x = 110: the section at 150 has no ground at all.
      {"a section beyond the terrain",
       flatFillWith("[250, -50, 100], [250, 50, 100]", "[110, -50, 100], [110, 50, 100]"),
       "100,150",
       3,
       {{"ok", ""}, {"incomplete", "no ground line: no terrain under the section"}}},
      // The terrain stops 5 m left of the axis (+Y is left): the left formation edge at -6 has no
      // ground under it and so no slope; the outline ends there.
      {"ground short of the left catch point",
       flatFillWith("[250, 50, 100], [-50, 50, 100]", "[250, 5, 100], [-50, 5, 100]"),
       "100",
       3,
       {{"incomplete", "the ground ends at offset -5.000 on the left, short of the catch point at -6.000"}}},
      {"nothing measurable",
       flatFillWith(kFlatTerrain, R"("points": [[500, 500, 100], [600, 500, 100], [600, 600, 100], [500, 600, 100]])"),
       "50",
       1,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "p.json", c.project);
    const CliRun r = runCli({"sections", project, "--stakes", c.stakes});
    EXPECT_EQ(r.code, c.code) << r.err;
    const QJsonArray sections =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("sections").toArray();
    ASSERT_EQ(static_cast<std::size_t>(sections.size()), c.records.size()) << r.out;
    std::string listed;  // the stderr lines the records call for, in order
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      const QJsonObject s = sections[static_cast<int>(i)].toObject();
      EXPECT_EQ(s.value("status").toString().toStdString(), c.records[i].first) << i;
      EXPECT_EQ(s.value("problem").toString().toStdString(), c.records[i].second) << i;
      if (c.records[i].first == "ok") continue;
      const double stake = s.value("stake").toDouble();
      listed += "quillet: " + project + ": K0+" + QString::number(stake, 'f', 3).rightJustified(7, '0').toStdString() +
                ": " + c.records[i].first + ": " + c.records[i].second + "\n";
    }
    if (c.code == 1) {
      EXPECT_NE(r.err.find(": no section could be measured"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, listed);
    }
    // The export of the same stakes lists them alike, with the same exit code, and marks them in
    // its file: the LandXML's CrossSect describes an incomplete section and a Feature holds each
    // stake's status and problem; the DXF notes an incomplete section in its frame.
    for (const std::string format : {"landxml", "dxf"}) {
      SCOPED_TRACE(format);
      const std::string file = dir.filePath(QString::fromStdString("p." + format)).toStdString();
      QFile::remove(QString::fromStdString(file));
      const CliRun e = runCli({"export", project, "--format", format, "--stakes", c.stakes, "--out", file});
      EXPECT_EQ(e.code, c.code) << e.err;
      const std::string text = readFile(file);
      if (c.code == 1) {
        EXPECT_NE(e.err.find(": no section could be measured"), std::string::npos) << e.err;
        EXPECT_EQ(text, "<missing>");
        continue;
      }
      EXPECT_EQ(e.err, listed);
      int incomplete = 0, skipped = 0;
      for (const auto& [status, problem] : c.records) {
        if (status == "ok") continue;
        (status == "incomplete" ? incomplete : skipped) += 1;
        const std::string note = std::string(status).append(": ").append(problem);
        if (format == "dxf") {
          EXPECT_EQ(text.find(note) != std::string::npos, status == "incomplete") << note;
          continue;
        }
        if (status == "incomplete") {
          EXPECT_NE(text.find(" desc=\"" + note + "\""), std::string::npos) << note;
        }
        EXPECT_NE(text.find("<Property label=\"status\" value=\"" + status + "\"/>"), std::string::npos);
        EXPECT_NE(text.find("<Property label=\"problem\" value=\"" + problem + "\"/>"), std::string::npos);
      }
      if (format == "landxml") {
        const QString xml = QString::fromStdString(text);
        EXPECT_EQ(xml.count("<Feature name=\"section status\""), incomplete + skipped);
        EXPECT_EQ(xml.count(QRegularExpression("<CrossSect [^>]* desc=")), incomplete);
        EXPECT_EQ(xml.count("<Property label=\"sta\""), skipped);
      }
    }
  }
}

TEST(QuilletCli, RoadEndingJustShortOverTerrainCoveringHalfTheSections) {
  QTemporaryDir dir;
  // The segment stops 0.5 mm before the alignment's end (200), and the terrain stops at x = 110.
  // Sections every 25 m: 0 to 100 are whole; 125, 150, 175 and 200 have no ground; none is skipped.
  std::string text = flatFillWith("\"to\": 200,", "\"to\": 199.9995,");
  const std::string east = "[250, -50, 100], [250, 50, 100]";
  text.replace(text.find(east), east.size(), "[110, -50, 100], [110, 50, 100]");
  const std::string project = writeFile(dir, "p.json", text);
  const CliRun r = runCli({"sections", project, "--every", "25", "--format", "csv"});
  EXPECT_EQ(r.code, 3) << r.err;
  std::string expected;
  for (const char* stake : {"K0+125.000", "K0+150.000", "K0+175.000", "K0+200.000"})
    expected += "quillet: " + project + ": " + stake + ": incomplete: no ground line: no terrain under the section\n";
  EXPECT_EQ(r.err, expected);
  for (const char* format : {"landxml", "dxf"}) {
    SCOPED_TRACE(format);
    const std::string file = dir.filePath("p.out").toStdString();
    const CliRun e = runCli({"export", project, "--format", format, "--every", "25", "--out", file});
    EXPECT_EQ(e.code, 3) << e.err;
    EXPECT_EQ(e.err, expected);
  }
  // Every asked-for stake has its row: the five whole ones, then the four marked.
  const std::string out = r.out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10) << out;
  EXPECT_NE(out.find("\n100,K0+100.000,101,13.5,0,0,true,ok,\n125,K0+125.000,101,0,0,0,false,incomplete,"),
            std::string::npos)
      << out;
}

TEST(QuilletCli, CutStepsOnlyInTheirRangeAndWhenWanted) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kSideLongFill);
  struct Case {
    const char* name;
    const char* flag;
    bool stepsAt50;
  } cases[] = {{"by the project file", "--cut-steps", true}, {"switched off", "--no-cut-steps", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli({"sections", project, "--stakes", "50,100", c.flag});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonArray sections =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("sections").toArray();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].toObject().value("cutStepArea").toDouble() > 0.0, c.stepsAt50);
    EXPECT_EQ(sections[1].toObject().value("cutStepArea").toDouble(), 0.0);  // stake 100 lies outside 40..60
    EXPECT_GT(sections[0].toObject().value("fill").toDouble(), 0.0);
  }
}

TEST(QuilletCli, SectionDrawingsOnePerSection) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const std::string out = dir.filePath("svg").toStdString();
  const CliRun r = runCli({"sections", project, "--every", "100", "--format", "svg", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  const QStringList names = QDir(QString::fromStdString(out)).entryList(QDir::Files);
  EXPECT_EQ(names, (QStringList{"section-K0+000.000.svg", "section-K0+100.000.svg", "section-K0+200.000.svg"}));
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const std::string svg = quillet::test::readFile(out + "/" + name.toStdString());
    EXPECT_TRUE(wellFormedXml(svg));
    EXPECT_NE(svg.find("Fill 13.50 m\u00b2"), std::string::npos);
  }
}

TEST(QuilletCli, AreasOfSectionsFiles) {
  QTemporaryDir dir;
  // Outline y = 0 over [-5, 5] above flat ground y = -1: fill 10 x 1 = 10.
  const std::string fill = R"({"stake": 100, "centerElevation": 12.5, "fill": 99,
         "points": [[-5, 0], [5, 0]], "lines": [{"from": 0, "to": 1, "codes": [19]}],
         "ground": [[-10, -1], [10, -1]]})";
  struct Case {
    const char* name;
    std::string sections;  // the members of "sections"
    int code;
    std::string csvRows;  // after the header; empty: nothing written
    std::string err;      // a line the run writes to stderr; empty: none
  } cases[] = {
      {"fill", fill, 0, "100,,12.5,10,0,0,true,ok,\n", ""},
      // Ground 2 above the outline over [-4, 4]: cut 8 x 2 = 16.
      {"cut", R"({"stake": 7, "points": [[-4, 0], [4, 0]], "lines": [{"from": 0, "to": 1, "codes": [19]}],
         "ground": [[-6, 2], [6, 2]]})",
       0, "7,,0,0,16,0,true,ok,\n", ""},
      // Ground only from -3 on: the left catch point at -5 has none. The area closes straight from
      // the ground's end to the outline's, (10 + 8) / 2 x 1 = 9, and the section is marked.
      {"ground short on the left",
       R"({"stake": 3, "points": [[-5, 0], [5, 0]], "lines": [{"from": 0, "to": 1, "codes": [19]}],
         "ground": [[-3, -1], [10, -1]]})",
       3,
       "3,,0,9,0,0,true,incomplete,\"the ground ends at offset -3.000 on the left, short of the catch point at "
       "-5.000\"\n",
       ": stake 3: incomplete: the ground ends at offset -3.000 on the left"},
      // No outline: not measured, nothing stored; with a measured one beside it the run goes on.
      {"one without outline", fill + R"(, {"stake": 1, "ground": [[-6, 2], [6, 2]]})", 3,
       "100,,12.5,10,0,0,true,ok,\n1,,0,0,0,0,false,incomplete,no earthwork outline\n",
       ": stake 1: incomplete: no earthwork outline"},
      {"nothing measurable", R"({"stake": 1, "ground": [[-6, 2], [6, 2]]})", 1, "", ": no section could be measured"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeFile(dir, "s.json", "{\"sections\": [" + c.sections + "]}");
    const CliRun r = runCli({"areas", file, "--format", "csv"});
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.csvRows.empty() ? std::string() : kSectionsCsvHeader + c.csvRows);
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find("quillet: " + file + c.err), std::string::npos) << r.err;
    }
  }
}

TEST(QuilletCli, AreasReadBackWhatSectionsWrote) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const CliRun made = runCli({"sections", project, "--stakes", "60"});
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string file = writeFile(dir, "s.json", made.out);
  const CliRun measured = runCli({"areas", file, "--format", "csv"});
  ASSERT_EQ(measured.code, 0) << measured.err;
  EXPECT_EQ(measured.out, std::string(kSectionsCsvHeader) + "60,,101,13.5,0,0,true,ok,\n");
}

TEST(QuilletCli, AreasOfTheBundledSamplesWriteTheSameFileBack) {
  QTemporaryDir dir;
  // Both samples have cut steps on, so the areas are measured with them too. The ground comes once,
  // from "ground" or the code-36 lines, so the cut-step areas and the file stay as they were.
  for (const char* sample : {"hill-road.json", "m3-road.json"}) {
    SCOPED_TRACE(sample);
    const CliRun made = runCli({"sections", quillet::test::examplesPath(sample)});
    ASSERT_EQ(made.code, 0) << made.err;
    const std::string file = writeFile(dir, "s.json", made.out);
    const CliRun measured = runCli({"areas", file, "--cut-steps"});
    ASSERT_EQ(measured.code, 0) << measured.err;
    EXPECT_TRUE(measured.out == made.out);  // the texts are megabytes: no diff printed
    // Some sections have cut steps, whose area doubled when the ground was read twice.
    EXPECT_TRUE(QString::fromStdString(made.out).contains(QRegularExpression("\"cutStepArea\": (0\\.|[1-9])")));
  }
}

TEST(QuilletCli, AreasTakeTheGroundFromOnePlace) {
  QTemporaryDir dir;
  // Outline y = 0 over [-5, 5]; a code-36 line at y = -1 in "lines" and a "ground" at y = -2:
  // "ground" is the section's ground line, fill 10 x 2 = 20. Without "ground" the code-36 line is,
  // fill 10 x 1 = 10.
  const std::string lines = R"("points": [[-5, 0], [5, 0], [-10, -1], [10, -1]],
      "lines": [{"from": 0, "to": 1, "codes": [19]}, {"from": 2, "to": 3, "codes": [36]}])";
  struct Case {
    const char* name;
    std::string section;
    const char* row;
  } cases[] = {
      {"from ground", "{\"stake\": 1, " + lines + ", \"ground\": [[-10, -2], [10, -2]]}", "1,,0,20,0,0,true,ok,\n"},
      {"from the code-36 lines", "{\"stake\": 1, " + lines + "}", "1,,0,10,0,0,true,ok,\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r =
        runCli({"areas", writeFile(dir, "s.json", "{\"sections\": [" + c.section + "]}"), "--format", "csv"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, kSectionsCsvHeader + std::string(c.row));
  }
}

// What `areas` writes holds the ground twice, as code-36 lines and as "ground"; read back, the
// ground is taken once, so the areas stay what they were (on sloping ground, reading it twice
// measured 52 m2 of fill where there are 80).
TEST(QuilletCli, AreasReadBackWhatAreasWrote) {
  QTemporaryDir dir;
  const std::string file = writeFile(dir, "s.json", R"({"sections": [{"stake": 0,
    "points": [[-8, 4], [8, 4]], "lines": [{"from": 0, "to": 1, "codes": [19]}],
    "ground": [[-12, 2], [-6, 0.5], [0, -1], [12, -4]]}]})");
  const CliRun first = runCli({"areas", file});
  ASSERT_EQ(first.code, 0) << first.err;
  const CliRun second = runCli({"areas", writeFile(dir, "again.json", first.out), "--format", "csv"});
  const CliRun firstCsv = runCli({"areas", file, "--format", "csv"});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out, firstCsv.out);
}

TEST(QuilletCli, AreasOfLandXmlCrossSections) {
  QTemporaryDir dir;
  // One CrossSect: ground EG 1 m below the design FG over FG's 10 m: fill 10 (hand calculation).
  const std::string file = writeFile(dir, "x.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"
    angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
  <Alignments>
    <Alignment name="A" length="100" staStart="0">
      <CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>
      <CrossSects>
        <CrossSect sta="50">
          <CrossSectSurf name="EG"><PntList2D>-10 99 10 99</PntList2D></CrossSectSurf>
          <CrossSectSurf name="FG"><PntList2D>-5 100 5 100</PntList2D></CrossSectSurf>
        </CrossSect>
      </CrossSects>
    </Alignment>
  </Alignments>
</LandXML>
)");
  const CliRun r = runCli({"areas", file, "--ground", "EG", "--design", "FG", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kSectionsCsvHeader) + "50,,100,10,0,0,true,ok,\n");
  const CliRun wrong = runCli({"areas", file, "--ground", "XX", "--design", "FG"});
  EXPECT_EQ(wrong.code, 1);
  EXPECT_EQ(wrong.err.rfind("quillet: " + file + ":", 0), 0u) << wrong.err;
  EXPECT_NE(wrong.err.find("XX"), std::string::npos) << wrong.err;
  // Without names the ground would be one of two CrossSectSurf lines, and there is no
  // DesignCrossSectSurf for the outline: each flag is asked for, with what the file has.
  const CliRun unnamed = runCli({"areas", file});
  EXPECT_EQ(unnamed.code, 2);
  EXPECT_NE(unnamed.err.find("--ground NAME is needed: the file has several CrossSectSurf lines: EG, FG"),
            std::string::npos)
      << unnamed.err;
  const CliRun noDesign = runCli({"areas", file, "--ground", "EG"});
  EXPECT_EQ(noDesign.code, 2);
  EXPECT_NE(noDesign.err.find("--design NAME is needed: the file has no DesignCrossSectSurf"), std::string::npos)
      << noDesign.err;
}

TEST(QuilletCli, AreasRejectsUnsafeSections) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* text;
    const char* where;  // path and line, counted by hand
  } cases[] = {
      {"line to a missing point",
       "{\"sections\": [{\"points\": [[0, 0], [1, 0]],\n \"lines\": [{\"from\": 0, \"to\": 7, \"codes\": [19]}]}]}",
       ":2: sections[0].lines[0].to: must be at most 1"},
      {"coordinate beyond float range", "{\"sections\": [{\n \"ground\": [[0, 0], [1e39, 0]]}]}",
       ":2: sections[0].ground[1][0]: must be at most"},
      {"code beyond 8 bits",
       "{\"sections\": [{\"points\": [[0, 0], [1, 0]],\n \"lines\": [{\"from\": 0, \"to\": 1, \"codes\": [300]}]}]}",
       ":2: sections[0].lines[0].codes[0]: must be at most 255"},
      {"no geometry", "{\"sections\": [\n {\"stake\": 5}]}", ":2: sections[0]: a section needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = writeFile(dir, "s.json", c.text);
    const CliRun r = runCli({"areas", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("quillet: " + file + c.where, 0), 0u) << r.err;
  }
}

TEST(QuilletCli, TerrainFromALandXmlSurface) {
  QTemporaryDir dir;
  // Two triangles over [-50, 250] x [-50, 50]; LandXML writes northing first.
  writeFile(dir, "t.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"
    angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
  <Surfaces><Surface name="EG"><Definition surfType="TIN">
    <Pnts><P id="1">-50 -50 100</P><P id="2">-50 250 100</P><P id="3">50 250 100</P><P id="4">50 -50 100</P></Pnts>
    <Faces><F>1 2 3</F><F>1 3 4</F></Faces>
  </Definition></Surface></Surfaces>
</LandXML>
)");
  struct Case {
    const char* name;
    const char* surface;
    int code;
    const char* mention;
  } cases[] = {
      {"named surface", "EG", 0, "terrain: 2 triangles"},
      {"missing surface", "FG", 1, "has no TIN surface \"FG\" (it has \"EG\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "p.json", std::string(R"({
      "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
      "terrain": {"landxml": "t.xml", "surface": ")") + c.surface + R"("}})");
    const CliRun r = runCli({"info", project});
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE((c.code ? r.err : r.out).find(c.mention), std::string::npos) << r.out << r.err;
  }
}

// A LandXML file with two alignments: "Main", a straight of 120 m north from (0, 0) with a grade
// line rising 1 % from 10 m, and "Spur" without a design profile.
const char* const kTwoAlignments = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"
    angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
  <Alignments>
    <Alignment name="Main"><CoordGeom><Line><Start>0 0</Start><End>120 0</End></Line></CoordGeom>
      <Profile><ProfAlign name="design"><PVI>0 10</PVI><PVI>120 11.2</PVI></ProfAlign></Profile>
    </Alignment>
    <Alignment name="Spur"><CoordGeom><Line><Start>0 0</Start><End>0 30</End></Line></CoordGeom></Alignment>
  </Alignments>
</LandXML>
)";

TEST(QuilletCli, AlignmentAndProfileFromLandXml) {
  QTemporaryDir dir;
  writeFile(dir, "roads.xml", kTwoAlignments);
  struct Case {
    const char* name;
    const char* alignment;  // the "alignment" and "profile" blocks
    const char* profile;
    std::vector<std::string> mentions;
  } cases[] = {
      // 120 m; the profile rises 1.2 m over it, so the vertical curve table has two grade points.
      {"first alignment and its profile", R"({"landxml": "roads.xml"})", R"({"landxml": "roads.xml"})",
       {"alignment: Main (from LandXML)", "stake range: K0+000.000 to K0+120.000", "profile: 2 grade points"}},
      // "Spur" is 30 m long; the profile still comes from "Main".
      {"named alignment, profile of another", R"({"landxml": "roads.xml", "landxmlName": "Spur"})",
       R"({"landxml": "roads.xml", "landxmlAlignment": "Main"})",
       {"alignment: Spur (from LandXML)", "stake range: K0+000.000 to K0+030.000", "profile: 2 grade points"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "p.json", std::string("{\"alignment\": ") + c.alignment +
                                                             ",\n \"profile\": " + c.profile + "}");
    const CliRun r = runCli({"info", project});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const std::string& m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
  }
}

TEST(QuilletCli, LandXmlPartErrorsNameFileAndLine) {
  QTemporaryDir dir;
  const std::string roads = writeFile(dir, "roads.xml", kTwoAlignments);
  // The grade point on line 7 has a word for its elevation.
  std::string broken = kTwoAlignments;
  writeFile(dir, "broken.xml", broken.replace(broken.find("11.2"), 4, "high"));
  struct Case {
    const char* name;
    const char* text;
    std::string where;  // file and line, counted by hand
    std::string message;
  } cases[] = {
      {"missing file", "{\"alignment\": {\n \"landxml\": \"nowhere.xml\"}}", "p.json:2",
       "alignment.landxml: cannot read"},
      {"alignment the file lacks", "{\"alignment\": {\n \"landxml\": \"roads.xml\", \"landxmlName\": \"East\"}}",
       "p.json:2", "has no alignment \"East\" (it has \"Main\", \"Spur\")"},
      {"alignment without a profile",
       "{\"alignment\": {\"landxml\": \"roads.xml\"},\n \"profile\": {\n  \"landxml\": \"roads.xml\",\n"
       "  \"landxmlAlignment\": \"Spur\"}}",
       "p.json:3", "profile.landxml: " + roads + ": alignment \"Spur\" has no design profile"},
      // Reported at the line of the LandXML file, not of the project.
      {"fault inside the file", "{\"alignment\": {\"landxml\": \"broken.xml\"}}", "broken.xml:7", "PVI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "p.json", c.text);
    const CliRun r = runCli({"info", project});
    EXPECT_EQ(r.code, 1);
    const std::string where = "quillet: " + dir.filePath(QString::fromStdString(c.where)).toStdString();
    EXPECT_EQ(r.err.rfind(where, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(QuilletCli, InfoOfAProject) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const CliRun r = runCli({"info", project});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stake range: K0+000.000 to K0+200.000"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("terrain: 2 triangles"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("5 bands, 12.00 m wide"), std::string::npos) << r.out;  // 2 x (0.75 + 1.5 + 3.75)
}

TEST(QuilletCli, InfoGivesTheTerrainsExtentAndWhereTheAlignmentLiesOverIt) {
  QTemporaryDir dir;
  // The straight runs along y = 0 from x = 0 to 200; the terrain is the rectangle of its corners.
  struct Case {
    const char* name;
    const char* east;  // the x of the terrain's east side (its west side lies at -50)
    std::string line;
  } cases[] = {
      {"covering it", "250",
       "terrain: 2 triangles, plan extent x -50.000 to 250.000, y -50.000 to 50.000; "
       "the alignment lies inside it"},
      {"covering half of it", "110",
       "terrain: 2 triangles, plan extent x -50.000 to 110.000, y -50.000 to 50.000; "
       "the alignment lies inside it only from K0+000.000 to K0+110.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string east = std::string("[") + c.east;
    std::string text = kFlatFill;
    for (int k = 0; k < 2; ++k) text.replace(text.find("[250"), 4, east);
    const CliRun r = runCli({"info", writeFile(dir, "p.json", text)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\n" + c.line + "\n"), std::string::npos) << r.out;
  }
  // West of the alignment's start altogether.
  const std::string west =
      flatFillWith(kFlatTerrain, R"("points": [[-90, -50, 100], [-10, -50, 100], [-10, 50, 100], [-90, 50, 100]])");
  const CliRun r = runCli({"info", writeFile(dir, "p.json", west)});
  EXPECT_NE(r.out.find("y -50.000 to 50.000; the alignment lies outside it\n"), std::string::npos) << r.out;
}

TEST(QuilletCli, FailedRunsLeaveNothingBehind) {
  QTemporaryDir dir;
  const std::string bad = writeFile(dir, "bad.json", "{\"alignment\": 3}");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"tables to a file", {"tables", bad, "--table", "mainpoints", "--out", dir.filePath("t.csv").toStdString()}},
      {"sections to a folder", {"sections", bad, "--format", "svg", "--out", dir.filePath("svg").toStdString()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runCli(c.args).code, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"bad.json"});
  }
}

TEST(QuilletCli, DemoWritesWellFormedReport) {
  QTemporaryDir dir;
  const std::string out = dir.filePath("report").toStdString();
  const CliRun r = runCli({"demo", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("report: " + out + "/index.html"), std::string::npos) << r.out;
  const QDir report(QString::fromStdString(out));
  for (const char* name : {"index.html", "plan.svg", "profile.svg", "masshaul.svg", "m3-road/masshaul.svg",
                           "sheets/sheet-001.svg", "m3-road/sheets/sheet-001.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(wellFormedXml(quillet::test::readFile(report.filePath(name).toStdString())));
  }
  // The hill road balances with a cut factor of 0.9 and 150 m of free haul (its project file).
  const std::string page = quillet::test::readFile(report.filePath("index.html").toStdString());
  EXPECT_NE(page.find("cut factor 0.9, fill factor 1; balance points: K0+"), std::string::npos);
  EXPECT_NE(page.find("free haul 150 m; overhaul "), std::string::npos);
  for (const char* table : {"hcurve", "mainpoints", "stakecoords", "lines", "vcurve", "superelev"}) {
    SCOPED_TRACE(table);
    EXPECT_TRUE(report.exists(QString("tables/%1.csv").arg(table)));
    EXPECT_TRUE(report.exists(QString("tables/%1.json").arg(table)));
  }
  const QStringList sections = QDir(report.filePath("sections")).entryList({"*.svg"});
  ASSERT_FALSE(sections.isEmpty());
  for (const QString& name : sections) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(wellFormedXml(quillet::test::readFile(report.filePath("sections/" + name).toStdString())));
  }
  EXPECT_TRUE(report.exists("volumes.csv"));
}

// What an XHTML page holds: its first-level headings, image sources and element ids.
struct PageOutline {
  bool wellFormed = false;
  QStringList headings;
  QStringList images;
  QStringList ids;
};

PageOutline outlineOf(const std::string& page) {
  PageOutline o;
  QXmlStreamReader xml(QByteArray::fromStdString(page));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (a.hasAttribute("id")) o.ids << a.value("id").toString();
    if (xml.name() == QLatin1String("img")) o.images << a.value("src").toString();
    if (xml.name() == QLatin1String("h1")) o.headings << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  o.wellFormed = !xml.hasError();
  return o;
}

TEST(QuilletCli, DemoReportHoldsBothProjects) {
  QTemporaryDir dir;
  const std::string out = dir.filePath("report").toStdString();
  const CliRun r = runCli({"demo", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  const QDir report(QString::fromStdString(out));
  const PageOutline page = outlineOf(quillet::test::readFile(out + "/index.html"));
  ASSERT_TRUE(page.wellFormed);
  // The names the two bundled project files give.
  EXPECT_EQ(page.headings, (QStringList{"Hill road A1, K0+000 to K3+758",
                                        "M3 road on its surveyed terrain, K0+000 to K1+266"}));
  for (const char* image : {"plan.svg", "profile.svg", "m3-road/plan.svg", "m3-road/profile.svg"}) {
    SCOPED_TRACE(image);
    EXPECT_TRUE(page.images.contains(image));
  }
  EXPECT_FALSE(page.images.filter(QRegularExpression("^m3-road/sections/section-.*\\.svg$")).isEmpty());
  for (const QString& image : page.images) {
    SCOPED_TRACE(image.toStdString());
    EXPECT_TRUE(report.exists(image));
  }
  EXPECT_EQ(page.ids.size(), QSet<QString>(page.ids.begin(), page.ids.end()).size());  // no id twice
  EXPECT_TRUE(page.ids.contains("m3-road-sections"));
  // The M3 alignment is 1266.246238 m long in its file; its main point table ends there.
  EXPECT_NE(quillet::test::readFile(out + "/m3-road/tables/mainpoints.csv").find("ZD,K1+266.246,"),
            std::string::npos);
  EXPECT_NE(r.out.find("M3 road on its surveyed terrain, K0+000 to K1+266 (in m3-road/):\n"), std::string::npos)
      << r.out;
}

// The Chinese report draws the mass haul and the cross-section sheets in the words of Chinese road
// drawings and names the topsoil in its volume table; the English report keeps its own words. The
// hill road's project file gives a free haul of 150 m, a topsoil depth and a layer "base".
TEST(QuilletCli, ChineseDemoWritesTheMassHaulTheSheetsAndTheQuantitiesInChinese) {
  QTemporaryDir dir;
  const std::string zh = dir.filePath("zh").toStdString();
  const std::string en = dir.filePath("en").toStdString();
  ASSERT_EQ(runCli({"demo", "--lang", "zh", "--out", zh}).code, 0);
  ASSERT_EQ(runCli({"demo", "--lang", "en", "--out", en}).code, 0);
  const std::vector<const char*> chineseHaul = {"土石方调配图", "纵断面",   "地面线",     "设计线",
                                                "平衡点",       "免费运距", "超运距运量", "土石方累计曲线纵坐标"};
  const std::vector<const char*> englishHaul = {"Mass haul of", "profile: ground", "design grade", "balance points",
                                                "free haul",    "overhaul",        "mass ordinate"};
  const std::vector<const char*> chineseSheet = {"横断面图", "基准高程", "填方面积", "挖方面积"};
  const std::vector<const char*> englishSheet = {"Cross sections of", "datum ", "elevations in", "earthwork outline"};
  const auto check = [](const std::string& text, const std::vector<const char*>& present,
                        const std::vector<const char*>& absent) {
    for (const char* word : present) EXPECT_NE(text.find(word), std::string::npos) << word;
    for (const char* word : absent) EXPECT_EQ(text.find(word), std::string::npos) << word;
  };
  {
    SCOPED_TRACE("zh");
    check(quillet::test::readFile(zh + "/masshaul.svg"), chineseHaul, englishHaul);
    check(quillet::test::readFile(zh + "/sheets/sheet-001.svg"), chineseSheet, englishSheet);
    check(quillet::test::readFile(zh + "/index.html"), {"清表土", "累计清表土", "累计base"}, {"Topsoil", "Cumulative"});
  }
  {
    SCOPED_TRACE("en");
    check(quillet::test::readFile(en + "/masshaul.svg"), englishHaul, chineseHaul);
    check(quillet::test::readFile(en + "/sheets/sheet-001.svg"), englishSheet, chineseSheet);
    check(quillet::test::readFile(en + "/index.html"), {"Topsoil", "Cumulative topsoil", "Cumulative base"},
          {"清表土", "累计"});
  }
}

TEST(QuilletCli, WideningTableOfAnArc) {
  QTemporaryDir dir;
  // A left turn of 45 degrees with R = 200 and no transitions; a widening of W = 0.5 inside the arc
  // (which runs from 217.157 to 374.237), 10 m transitions on each side of a 130 m full widening.
  const std::string project = writeFile(dir, "p.json", R"({
    "alignment": {"start": [0, 0], "jds": [{"x": 300, "y": 0, "radius": 200}], "end": [500, 200]},
    "profile": {"points": [{"stake": 0, "elevation": 100}, {"stake": 700, "elevation": 100}]},
    "road": {"segments": [{"from": 0, "to": 700}],
             "widenings": [{"widenStart": 220, "fullStart": 230, "fullEnd": 360, "widenEnd": 370,
                            "fullWiden": 0.5}]}})");
  const CliRun r = runCli({"tables", project, "--table", "widen", "--format", "json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray rows =
      QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("rows").toArray();
  ASSERT_EQ(rows.size(), 1);
  const QJsonArray row = rows[0].toArray();
  // Hand values: arc length 200 * pi / 4 = 157.080. Area: the strip on the inside edge (half width
  // 0.75 + 1.5 + 3.75 = 6) over 130 m of arc, 0.65 / 2 * (194^2 - 193.5^2) = 62.969, plus two
  // transitions of 1/2 * 0.5 * sqrt(10^2 - 0.5^2) = 2.497 each: 67.962.
  const char* expected[] = {"JD1", nullptr, "200.000", "0.500", "157.080", "10.000", "10.000", "150.000",
                            "67.962", "67.962", ""};
  ASSERT_EQ(row.size(), 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    if (expected[i]) {
      EXPECT_EQ(row[i].toString().toStdString(), expected[i]);
    }
  }
}

TEST(QuilletCli, TextDoesNotFollowTheLocale) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const std::vector<std::vector<std::string>> runs = {
      {"sections", project, "--stakes", "50.5", "--format", "csv"},
      {"tables", project, "--table", "stakecoords", "--stakes", "12.25", "--offset", "0.5", "--format", "json"},
  };
  std::vector<std::string> plain;
  plain.reserve(std::size(runs));
  for (const auto& args : runs) plain.push_back(runCli(args).out);
  quillet::test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale could be made";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i][0]);
    const CliRun r = runCli(runs[i]);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, plain[i]);
  }
  EXPECT_NE(plain[0].find("50.5,K0+050.500,101,13.5,"), std::string::npos) << plain[0];
  EXPECT_NE(plain[1].find("\"K0+012.250\", \"12.250\", \"-0.500\""), std::string::npos) << plain[1];
}

TEST(QuilletCli, StakeListsHaveBounds) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kFlatFill);
  const std::string planned = writeFile(dir, "planned.json", std::string(kFlatFill).replace(
      std::string(kFlatFill).rfind('}'), 1, ",\n \"sections\": {\"stakes\": [10, 900]}}"));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* mention;
  } cases[] = {
      // 200 m / 0.005 m = 40000 stakes, above the bound of 20000.
      {"too many sections", {"sections", project, "--every", "0.005"}, 2, "--every makes 40002 stakes"},
      {"stake beyond the end", {"sections", project, "--stakes", "50,250"}, 2, "--stakes: 250 lies beyond"},
      {"planned stake beyond the end", {"sections", planned}, 1, "sections.stakes: 900 lies beyond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
  }
}

TEST(QuilletCli, DemoListsTheStakesItCouldNotMeasure) {
  QTemporaryDir dir;
  // The terrain stops at x = 110; the plan asks for sections every 50 m: 0, 50, 100 whole, 150 and
  // 200 without ground.
  std::string text = flatFillWith("[250, -50, 100], [250, 50, 100]", "[110, -50, 100], [110, 50, 100]");
  text.replace(text.rfind('}'), 1, ",\n \"sections\": {\"every\": 50}}");
  const std::string project = writeFile(dir, "p.json", text);
  const std::string out = dir.filePath("report").toStdString();
  const CliRun r = runCli({"demo", "--project", project, "--out", out});
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.out.find("5 sections, 3 measured, 0 with cut steps, 2 sections incomplete"), std::string::npos) << r.out;
  // Of the intervals 100-150 and 150-200 none counts: the totals are 0-50 and 50-100, 2 x 13.5 x 50.
  EXPECT_NE(r.out.find("fill 1350.0 m\u00b3, cut 0.0 m\u00b3, cut steps 0.0 m\u00b3 (2 incomplete intervals left out"),
            std::string::npos)
      << r.out;
  const std::string page = quillet::test::readFile(out + "/index.html");
  EXPECT_TRUE(wellFormedXml(page));
  const std::string inProject = "quillet: " + project + ": ";
  for (const char* stake : {"K0+150.000", "K0+200.000"}) {
    SCOPED_TRACE(stake);
    const std::string line = std::string(stake) + ": incomplete: no ground line: no terrain under the section";
    EXPECT_NE(page.find("<li>" + line + "</li>"), std::string::npos);
    EXPECT_NE(r.err.find(inProject + line + "\n"), std::string::npos) << r.err;
  }
  EXPECT_NE(quillet::test::readFile(out + "/volumes.csv").find(",section at 150 incomplete\n"), std::string::npos);
}

TEST(QuilletCli, DemoOfAProjectWithoutRoad) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kStraight);
  const std::string out = dir.filePath("report").toStdString();
  const CliRun r = runCli({"demo", "--project", project, "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  // Each reason once, with every part it leaves out.
  EXPECT_NE(r.out.find("left out: superelevation table, widening table, sections and earthwork: no road runs on the "
                       "alignment\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("left out: vertical curve table, profile drawing: the alignment has no design profile\n"),
            std::string::npos)
      << r.out;
  const std::string page = quillet::test::readFile(out + "/index.html");
  EXPECT_TRUE(wellFormedXml(page));
  EXPECT_FALSE(QDir(QString::fromStdString(out)).exists("sections"));
  // The page has no profile and no earthwork, neither in its contents nor as a heading.
  EXPECT_FALSE(QDir(QString::fromStdString(out)).exists("profile.svg"));
  for (const char* id : {"\"#profile\"", "id=\"profile\"", "\"#volumes\"", "id=\"sections\""})
    EXPECT_EQ(page.find(id), std::string::npos) << id;
  EXPECT_NE(page.find("Left out: vertical curve table, profile drawing: the alignment has no design profile"),
            std::string::npos);
}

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
TEST(QuilletCli, ValuesBeyondTheDomainAreInputErrors) {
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
       "{" + kStraightAlignmentMember +
           ",\n \"terrain\": {\"grid\": {\"originX\": 1e308, \"originY\": 0, \"cellX\": 1e305,"
           " \"columns\": 4000, \"rows\": 1}, \"height\": {}}}",
       {},
       "info",
       1,
       "g.json:2: terrain: the grid spans"},
      {"mesh wider than the terrain extent limit",
       "m.json",
       "{" + kStraightAlignmentMember +
           ",\n \"terrain\": {\"points\": [[0, 0, 0], [1e300, 0, 0], [0, 1, 0]], \"faces\": [[0, 1, 2]]}}",
       {},
       "info",
       1,
       "m.json:2: terrain: the terrain spans 1e+300 m; at most 1e+07 m"},
      {"stakes too large for the step to advance",
       "s.json",
       "{" + kStraightAlignmentMember + "}",
       {"--table", "stakecoords", "--from", "1e17", "--to", "100000000000016000", "--every", "1"},
       "tables",
       2,
       "tables: --every: a step of 1 is finer than numbers near stake 1.00000000000016e+17 can tell apart"},
      {"backward range in a project that demo runs",
       "d.json",
       "{" + kStraightAlignmentMember + ",\n" + road + ",\n \"sections\": {\"from\": 80, \"to\": 20}}",
       {},
       "demo",
       1,
       "d.json:4: sections.to: must not be below \"from\""},
      // 100 m / 0.001 m = 100,000 multiples, and both ends: the project's step is at fault, not a flag.
      {"project step that makes too many stakes",
       "e.json",
       "{" + kStraightAlignmentMember + ",\n" + road + ",\n \"sections\": {\"every\": 0.001}}",
       {},
       "demo",
       1,
       "e.json:4: sections.every makes 100002 stakes; at most 20000"},
      // The cut steps convert to float while the sections are made, the areas when they are measured.
      {"grade line at 1e300 with cut steps",
       "f.json",
       "{" + kStraightAlignmentMember +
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
    const std::string file = writeFile(dir, c.file, c.text);
    std::vector<std::string> args{c.command};
    if (std::string(c.command) == "demo")
      args.insert(args.end(), {"--project", file, "--out", dir.filePath("out").toStdString()});
    else
      args.push_back(file);
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find("quillet: " + (c.code == 1 ? file.substr(0, file.size() - c.file.size()) : "") + c.message),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("unexpected failure"), std::string::npos) << run.err;
  }
}

// A grade line flat at 1e300 leaves the drawings a window in which a grid step of any size cannot
// be told apart from the values; the drawings are made without a grid instead of stepping forever.
TEST(QuilletCli, DrawingsOfValuesBeyondTheirGridFinish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string project = writeFile(dir, "p.json",
                                        "{" + kStraightAlignmentMember +
                                            ",\n \"profile\": {\"points\": [{\"stake\": 0, \"elevation\": 1e300}, "
                                            "{\"stake\": 100, \"elevation\": 1e300}]}}");
  const std::vector<std::vector<std::string>> runs = {
      {"demo", "--project", project, "--out", dir.filePath("out").toStdString()},
      {"export", project, "--format", "dxf", "--out", dir.filePath("p.dxf").toStdString()}};
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, 0) << run.err;
  }
}

#ifndef _WIN32

// Input files are read whole, so only regular files below the size limit are read: a device or a
// FIFO would deliver without end, and a file over the limit would take its size in memory.
TEST(QuilletCli, InputFilesMustBeRegularAndWithinTheSizeLimit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string project = writeFile(dir, "p.json", "{" + kStraightAlignmentMember + "}");
  const std::string fifo = dir.filePath("fifo.json").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A LandXML file is known by its name: a link named .xml stands for a device given as one.
  const std::string device = dir.filePath("zero.xml").toStdString();
  ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(device)));
  const std::string viaProject =
      writeFile(dir, "q.json", "{" + kStraightAlignmentMember + ",\n \"terrain\": {\"landxml\": \"/dev/zero\"}}");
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
    const CliRun run = runCli(c.args);
    unsetenv("QUILLET_MAX_INPUT_SIZE");
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

#endif

}  // namespace
