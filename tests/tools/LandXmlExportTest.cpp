// `quillet export --format landxml`: the document reads back through the tool's own LandXML import
// to the same tables and areas as the project, in the schema's element order, with the parts that
// were asked for.
#include <gtest/gtest.h>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include "ToolTestSupport.h"
#include "support/TestData.h"

namespace {

using quillet::test::CliRun;
using quillet::test::examplesPath;
using quillet::test::readFile;
using quillet::test::runCli;
using quillet::test::wellFormedXml;
using quillet::test::writeFile;

// The child elements that the LandXML 1.2 schema allows under the parents we write, in schema
// order; a child may repeat, but never come before one listed ahead of it. Names joined by "|" are
// a choice: they may come in any order among themselves.
const QMap<QString, QStringList>& schemaOrder() {
  static const QMap<QString, QStringList> order = {
      {"LandXML", {"Units", "Project", "Application", "Alignments", "Surfaces"}},
      {"Units", {"Metric"}},
      {"Alignments", {"Alignment"}},
      {"Alignment", {"CoordGeom", "StaEquation", "Profile", "CrossSects"}},
      {"CoordGeom", {"Line|Curve|Spiral"}},
      {"Line", {"Start", "End"}},
      {"Curve", {"Start", "Center", "End", "PI"}},
      {"Spiral", {"Start", "PI", "End"}},
      {"Profile", {"ProfAlign"}},
      {"ProfAlign", {"PVI|ParaCurve|CircCurve"}},
      {"CrossSects", {"CrossSect", "Feature"}},
      {"CrossSect", {"CrossSectSurf|DesignCrossSectSurf", "Feature"}},
      {"Feature", {"Property"}},
      {"CrossSectSurf", {"PntList2D"}},
      {"DesignCrossSectSurf", {"CrossSectPnt"}},
      {"Surfaces", {"Surface"}},
      {"Surface", {"Definition"}},
      {"Definition", {"Pnts", "Faces"}},
      {"Pnts", {"P"}},
      {"Faces", {"F"}},
  };
  return order;
}

// The first element out of schema order ("Parent/Child"), or "" when all are in order; also
// counts the elements by name.
std::string firstOutOfOrder(const std::string& text, QMap<QString, int>& counts) {
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  struct Open {
    QString name;
    int rank = 0;
  };
  std::vector<Open> open;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement()) open.pop_back();
    if (!xml.isStartElement()) continue;
    const QString name = xml.name().toString();
    ++counts[name];
    if (!open.empty()) {
      const QStringList allowed = schemaOrder().value(open.back().name);
      int rank = -1;
      for (int i = 0; i < allowed.size(); ++i)
        if (allowed[i].split('|').contains(name)) rank = i;
      if (rank < open.back().rank) return (open.back().name + "/" + name).toStdString();
      open.back().rank = rank;
    } else if (xml.namespaceUri() != QLatin1String("http://www.landxml.org/schema/LandXML-1.2")) {
      return "LandXML namespace";
    }
    open.push_back({name, 0});
  }
  return xml.hasError() ? "not well formed" : "";
}

std::string tableOf(const std::string& project, const std::string& kind) {
  std::vector<std::string> args{"tables", project, "--table", kind, "--format", "csv"};
  if (kind == "stakecoords") args.insert(args.end(), {"--every", "20"});
  const CliRun r = runCli(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return r.out;
}

// The line of `info` that starts with `label` (after indentation), without it.
std::string infoLine(const std::string& info, const std::string& label) {
  const std::size_t at = info.find(label);
  if (at == std::string::npos) return "<no " + label + ">";
  return info.substr(at, info.find('\n', at) - at);
}

// stake, fill, cut and cut-step area of each row of a sections CSV.
std::vector<std::array<double, 4>> areaRows(const std::string& csv) {
  std::vector<std::array<double, 4>> rows;
  const QStringList lines = QString::fromStdString(csv).split('\n', Qt::SkipEmptyParts);
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList cells = lines[i].split(',');
    rows.push_back({cells[0].toDouble(), cells[2].toDouble(), cells[3].toDouble(), cells[4].toDouble()});
  }
  return rows;
}

TEST(LandXmlExport, SamplesReadBackToTheSameTablesAndAreas) {
  QTemporaryDir dir;
  for (const char* sample : {"hill-road.json", "m3-road.json"}) {
    SCOPED_TRACE(sample);
    const std::string project = examplesPath(sample);
    const std::string file = dir.filePath(QString(sample) + ".xml").toStdString();
    const CliRun exported = runCli({"export", project, "--format", "landxml", "--out", file});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const std::string text = readFile(file);
    QMap<QString, int> counts;
    EXPECT_EQ(firstOutOfOrder(text, counts), "");
    EXPECT_GT(counts["CrossSect"], 10);
    EXPECT_GT(counts["F"], 1000);
    // Beside each outline the finished grade over the paved bands: more design lines than sections,
    // and still `areas` below finds the outline by itself.
    EXPECT_GT(counts["DesignCrossSectSurf"], counts["CrossSect"]);

    for (const char* kind : {"hcurve", "mainpoints", "stakecoords", "lines", "vcurve"}) {
      SCOPED_TRACE(kind);
      EXPECT_EQ(tableOf(file, kind), tableOf(project, kind));
    }
    const std::string projectInfo = runCli({"info", project}).out;
    const std::string fileInfo = runCli({"info", file}).out;
    EXPECT_EQ(infoLine(fileInfo, "stake range:"), infoLine(projectInfo, "stake range:"));

    // The sections' areas are floats; read back from absolute elevations written to micrometres
    // they agree far inside the two decimals the drawings print.
    const CliRun sections = runCli({"sections", project, "--format", "csv"});
    const CliRun areas = runCli({"areas", file, "--cut-steps", "--format", "csv"});
    ASSERT_EQ(areas.code, 0) << areas.err;
    const auto expected = areaRows(sections.out);
    const auto measured = areaRows(areas.out);
    ASSERT_EQ(measured.size(), expected.size());
    // The centre elevation read back is the design line's at offset 0: with a pavement the
    // subgrade, the pavement's thickness below the finished grade at every section alike.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      for (std::size_t k : {0, 2, 3})
        EXPECT_NEAR(measured[i][k], expected[i][k], 0.001) << "row " << i << " column " << k;
      EXPECT_NEAR(measured[i][1] - expected[i][1], measured[0][1] - expected[0][1], 0.001) << "row " << i;
    }
  }
}

// The flat fill (ToolTestSupport.h): every section is 13.5 m2 of fill, so each 20 m interval
// holds 13.5 * 20 = 270 m3. The drawing settings move the plan by (1000, 2000), which survey
// coordinates carry, northing first.
const std::string kShiftedFlatFill =
    std::string(R"({"settings": {"coordinates": {"translateX": 1000, "translateY": 2000}},)") +
    quillet::test::kFlatFillMembers + "}";

TEST(LandXmlExport, AreasVolumesAndSurveyCoordinates) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "flat.json", kShiftedFlatFill);
  const std::string file = dir.filePath("flat.xml").toStdString();
  ASSERT_EQ(runCli({"export", project, "--format", "landxml", "--out", file}).code, 0);
  const std::string text = readFile(file);
  EXPECT_NE(text.find("<Start>2000.000000 1000.000000</Start>"), std::string::npos);
  EXPECT_NE(text.find("<End>2000.000000 1040.000000</End>"), std::string::npos);
  EXPECT_NE(text.find("<CrossSect sta=\"0.000000\" name=\"K0+000.000\" areaCut=\"0\" areaFill=\"13.5\">"),
            std::string::npos);
  EXPECT_NE(text.find("areaCut=\"0\" areaFill=\"13.5\" volumeCut=\"0.000\" volumeFill=\"270.000\""), std::string::npos);
  // The terrain's corner (-50, -50) moved by the settings.
  EXPECT_NE(text.find("<P id=\"1\">1950.000000 950.000000 100.000000</P>"), std::string::npos);
}

TEST(LandXmlExport, FeetProjectsInImperialUnits) {
  QTemporaryDir dir;
  // The flat fill read in US survey feet: the same numbers, so 13.5 ft2 per section and
  // 13.5 * 20 = 270 ft3 = 10 yd3 per interval.
  const std::string project = writeFile(
      dir, "feet.json", std::string(R"({"settings": {"units": "usFeet"},)") + quillet::test::kFlatFillMembers + "}");
  const std::string file = dir.filePath("feet.xml").toStdString();
  ASSERT_EQ(runCli({"export", project, "--format", "landxml", "--out", file}).code, 0);
  const std::string text = readFile(file);
  EXPECT_NE(text.find("<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" volumeUnit=\"cubicYard\""),
            std::string::npos);
  EXPECT_NE(text.find("areaFill=\"13.5\" volumeCut=\"0.000\" volumeFill=\"10.000\""), std::string::npos);
  for (const char* kind : {"mainpoints", "vcurve"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(tableOf(file, kind), tableOf(project, kind));
  }
}

TEST(LandXmlExport, StationEquationsCarryOver) {
  QTemporaryDir dir;
  // 100 m east from station 1000; from internal station 1050 on the display reads 2000, so the end
  // reads 2050 (by hand), and just before the break it reads 1050.
  const std::string source = writeFile(dir, "eq.xml", R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Alignments><Alignment name="Q" length="100" staStart="1000">
    <CoordGeom><Line staStart="1000"><Start>0 0</Start><End>0 100</End></Line></CoordGeom>
    <StaEquation staInternal="1050" staAhead="2000"/>
  </Alignment></Alignments>
</LandXML>
)");
  const std::string file = dir.filePath("out.xml").toStdString();
  ASSERT_EQ(runCli({"export", source, "--format", "landxml", "--out", file}).code, 0);
  EXPECT_NE(readFile(file).find(
                "<StaEquation staInternal=\"1050.000000\" staBack=\"1050.000000\" staAhead=\"2000.000000\"/>"),
            std::string::npos);
  const std::string table = tableOf(file, "stakecoords");
  EXPECT_EQ(table, tableOf(source, "stakecoords"));
  EXPECT_NE(table.find("K2+050.000"), std::string::npos);
}

TEST(LandXmlExport, PartsLeftOutAndUsage) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "flat.json", kShiftedFlatFill);
  const std::string file = dir.filePath("out.xml").toStdString();
  struct Case {
    const char* flag;
    const char* absent;
  };
  const Case cases[] = {{"--no-terrain", "Surfaces"}, {"--no-sections", "CrossSects"}, {"--no-profile", "ProfAlign"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    ASSERT_EQ(runCli({"export", project, "--format", "landxml", "--out", file, c.flag}).code, 0);
    QMap<QString, int> counts;
    EXPECT_EQ(firstOutOfOrder(readFile(file), counts), "");
    EXPECT_EQ(counts.value(c.absent), 0);
    EXPECT_EQ(counts.value("Alignment"), 1);
  }
  EXPECT_EQ(runCli({"export", project, "--out", file}).code, 2);
  EXPECT_EQ(runCli({"export", project, "--format", "landxml"}).code, 2);
  EXPECT_EQ(runCli({"export", project, "--format", "shp", "--out", file}).code, 2);
  // The project is never overwritten by its own export, however its path is spelt.
  const std::string before = readFile(project);
  const std::string again = dir.filePath("./flat.json").toStdString();
  const CliRun self = runCli({"export", project, "--format", "landxml", "--out", again});
  EXPECT_EQ(self.code, 2);
  EXPECT_NE(self.err.find("--out names the project itself"), std::string::npos) << self.err;
  EXPECT_EQ(readFile(project), before);
  EXPECT_NE(runCli({"--help"}).out.find("export PROJECT --format landxml"), std::string::npos);
}

// The line of a table CSV whose cells include `cell`, or "<none>".
std::string rowWith(const std::string& csv, const std::string& cell) {
  for (const QString& line : QString::fromStdString(csv).split('\n'))
    if (line.contains(QString::fromStdString("," + cell + ","))) return line.toStdString();
  return "<none>";
}

TEST(LandXmlExport, PlanInTheSurveyFrameWhateverTheTablesShow) {
  QTemporaryDir dir;
  // 50 m east from the origin, a quarter circle of radius 50 to the left, 50 m north: ZY at
  // host (50, 0). Rotated by 30 degrees and moved by 1000 east, ZY lies at (50 cos 30 + 1000,
  // 50 sin 30) = (1043.301, 25), the first line heading 30 degrees left of east, azimuth 60, the
  // last one 120 degrees left of east, azimuth 330.
  struct Case {
    const char* name;
    const char* settings;
    const char* end;  // the first Line's End, northing first
    const char* firstDir;
    const char* lastDir;
    const char* projectRow;  // the ZY row of the main point table of the project, then of the file
    const char* fileRow;
  } cases[] = {
      {"default settings", "{}", "<End>0.000000 50.000000</End>", "90.00000000", "0.00000000",
       "A1,ZY,K0+050.000,50.000,0.000,90.000\u00b0", "A1,ZY,K0+050.000,50.000,0.000,90.000\u00b0"},
      // The tables print the host's azimuths, from its north, whatever the rotation of the printed
      // coordinates; the file's directions are those of its coordinates.
      {"rotated and moved", R"({"coordinates": {"rotation": 30, "translateX": 1000}})",
       "<End>25.000000 1043.301270</End>", "60.00000000", "330.00000000",
       "A1,ZY,K0+050.000,1043.301,25.000,90.000\u00b0", "A1,ZY,K0+050.000,1043.301,25.000,60.000\u00b0"},
      {"rotated with north turned alike",
       R"({"northDirection": 60, "coordinates": {"rotation": 30, "translateX": 1000}})",
       "<End>25.000000 1043.301270</End>", "60.00000000", "330.00000000",
       "A1,ZY,K0+050.000,1043.301,25.000,60.000\u00b0", "A1,ZY,K0+050.000,1043.301,25.000,60.000\u00b0"},
      // Northing first in the X column of the tables; the point itself does not move.
      {"northing printed first", R"({"coordinates": {"swapXY": true}})", "<End>0.000000 50.000000</End>", "90.00000000",
       "0.00000000", "A1,ZY,K0+050.000,0.000,50.000,90.000\u00b0", "A1,ZY,K0+050.000,50.000,0.000,90.000\u00b0"},
      // The project's north is not carried: the file's north is its northing axis.
      {"north turned", R"({"northDirection": 80})", "<End>0.000000 50.000000</End>", "90.00000000", "0.00000000",
       "A1,ZY,K0+050.000,50.000,0.000,80.000\u00b0", "A1,ZY,K0+050.000,50.000,0.000,90.000\u00b0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "plan.json", std::string(R"({"settings": )") + c.settings + R"(,
  "alignment": {"start": [0, 0], "jds": [{"x": 100, "y": 0, "radius": 50}], "end": [100, 100]}})");
    const std::string file = dir.filePath("plan.xml").toStdString();
    ASSERT_EQ(runCli({"export", project, "--format", "landxml", "--out", file}).code, 0);
    const std::string text = readFile(file);
    EXPECT_NE(text.find(c.end), std::string::npos) << text;
    EXPECT_EQ(text.find("<Line dir=\"" + std::string(c.firstDir) + "\""), text.find("<Line dir="));
    EXPECT_NE(text.find("<Line dir=\"" + std::string(c.lastDir) + "\""), std::string::npos);
    EXPECT_EQ(rowWith(tableOf(project, "mainpoints"), "ZY"), c.projectRow);
    EXPECT_EQ(rowWith(tableOf(file, "mainpoints"), "ZY"), c.fileRow);
  }
}

}  // namespace
