// `quillet info` on LandXML files: the public sample files and small hand-written ones are each
// described in the file's own units and kinds, also when they hold no alignment.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "support/TestData.h"

namespace {

using quillet::test::CliRun;
using quillet::test::runCli;
using quillet::test::testDataPath;
using quillet::test::writeFile;

// Checks that `r` is a successful run whose output holds each of `lines` as a whole line.
void expectLines(const CliRun& r, const std::vector<std::string>& lines) {
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string text = "\n" + r.out;
  for (const std::string& l : lines) EXPECT_NE(text.find("\n" + l + "\n"), std::string::npos) << l << "\n" << r.out;
}

TEST(InfoCommand, DescribesEverySampleFile) {
  struct Case {
    const char* name;
    const char* file;  // below tests/data/landxml
    std::vector<std::string> lines;
  } cases[] = {
      // Every count below is from SOURCES.md next to the files, unless a comment says otherwise.
      {"A1 alignment with spirals, grads",
       "bsi-ifc-infra-unit-test/UT-Alignment-Aplitop-1.xml",
       {"LandXML version: 1.2 (http://www.landxml.org/schema/LandXML-1.2)",
        "units: metre; area square metre, volume cubic metre; angles in grads, directions in grads", "alignments: 1",
        "alignment: \"Horizontal\"",
        // Own stakes to a tenth of a millimetre: the element lengths of the file add up to 507.066812.
        "  stake range: K0+000.000 to K0+507.067 (own stakes 0 to 507.0668)",
        // 15 elements: 4 Line, 4 Curve, 7 Spiral. Profile: 2 PVI and 2 ParaCurve. Curve units by
        // hand from the element order (host/src/Axis/README.md): straight | R25 + spiral out |
        // spiral in + R22 + spiral out | straight | R50 curve | straight | R60 curve | straight.
        "  elements: 15 (4 lines, 4 curves, 7 spirals); 8 curve units",
        "  design profile: \"Vertical\", 4 grade points, 2 vertical curves", "  ground profiles: none",
        "  cross sections: none", "surfaces: none"}},
      {"A3 LandXML 1.0 with a ground profile and cross sections",
       "bsi-ifc-infra-unit-test/SectionedSurface-Aplitop-1.XML",
       {"LandXML version: 1.0 (http://www.landxml.org/schema/LandXML-1.0)",
        "units: metre; area square metre, volume cubic metre; angles in grads, directions in grads",
        // 41.600 + 19.678 of straights around an arc of radius 90 turning 0.3322 rad (from the
        // file's coordinates by hand): 110.8176.
        "alignment: \"demo2\"", "  stake range: K0+000.000 to K0+110.818 (own stakes 0 to 110.8176)",
        // Line, Curve, Line: a straight, the curve, a straight.
        "  elements: 3 (2 lines, 1 curve, 0 spirals); 3 curve units",
        "  design profile: \"demo2\", 3 grade points, 1 vertical curve", "  ground profiles: 1",
        // Counted by hand in the file's PntList2D: 10 + 10 + 7 station/elevation pairs.
        "    \"demo2\": 27 points", "  cross sections: 7", "surfaces: none"}},
      {"A8 terrain only, radians, ISO-8859-1",
       "bsi-ifc-infra-unit-test/DrainageSystem-1-2.xml",
       {"LandXML version: 1.2 (http://www.inframodel.fi/inframodel)",
        "units: metre; area square metre, volume cubic metre; angles in radians, directions in radians",
        "alignments: none", "surfaces: 1", "surface: \"Ylin yhdistelm\xC3\xA4pinta\"", "  2309 points, 4068 faces",
        "  elevations 124.28 to 127.65"}},
      {"B1 main road, circular vertical curves",
       "inframodel-m3-road/M3_RS-CL.tg.xml",
       {"units: metre; area square metre, volume cubic metre; angles in grads, directions in grads",
        // The file gives length="1266.246238".
        "alignment: \"M3_RS - CL\"", "  stake range: K0+000.000 to K1+266.246 (own stakes 0 to 1266.2462)",
        // 8 Line and 7 Curve, each its own curve unit; profile: 4 PVI and 9 CircCurve.
        "  elements: 15 (8 lines, 7 curves, 0 spirals); 15 curve units",
        "  design profile: \"M3_RS - CL\", 13 grade points, 9 vertical curves", "surfaces: none"}},
      {"B2 side road Y10",
       "inframodel-m3-road/Y10_RS-CL.tg.xml",
       {"  stake range: K0+000.000 to K0+037.340 (own stakes 0 to 37.3399)",  // length="37.339894"
        "  elements: 3 (2 lines, 1 curve, 0 spirals); 3 curve units",
        "  design profile: \"Y10_RS - CL\", 4 grade points, 2 vertical curves"}},
      {"B2 side road Y11",
       "inframodel-m3-road/Y11_RS-CL.tg.xml",
       {"  stake range: K0+000.000 to K0+048.602 (own stakes 0 to 48.6019)",  // length="48.601865"
        "  elements: 5 (3 lines, 2 curves, 0 spirals); 5 curve units",
        "  design profile: \"Y11_RS - CL\", 5 grade points, 2 vertical curves"}},
      {"B3 terrain only, ids not contiguous",
       "inframodel-m3-road/M3_Terrain.mm.xml",
       {"units: metre; area square metre, volume cubic metre; angles in grads, directions in grads", "alignments: none",
        "surface: \"M3_Terrain - Terrain\"", "  19872 points, 36067 faces", "  elevations 14.82 to 22.81"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectLines(runCli({"info", testDataPath(std::string("landxml/") + c.file)}), c.lines);
  }
}

TEST(InfoCommand, HandWrittenFiles) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing we read, no Units element",
       R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2"><Project name="empty"/></LandXML>
)",
       // Without a Units element LandXML values are metres and radians.
       {"units: not declared (read as metre; angles in radians, directions in radians)", "alignments: none",
        "surfaces: none"}},
      {"feet with elevations in metres, no area or volume unit, two alignments",
       R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Imperial linearUnit="USSurveyFoot" elevationUnit="meter" angularUnit="decimal degrees"
    directionUnit="decimal degrees"/></Units>
  <Alignments>
    <Alignment name="A"><CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom></Alignment>
    <Alignment name="B"><CoordGeom><Line><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment>
  </Alignments>
</LandXML>
)",
       // Shown in the file's own unit, with 100-foot stations.
       {"units: US survey foot, elevations in metre; angles in decimal degrees, directions in decimal degrees",
        "shown in: usFeet (lengths in US survey feet, areas in ft\u00b2, volumes in yd\u00b3)", "alignments: 2",
        "alignment: \"A\"", "  stake range: 0+00.00 to 1+00.00 (own stakes 0 to 100.000)",
        "  elements: 1 (1 line, 0 curves, 0 spirals); 1 curve unit", "  design profile: none", "alignment: \"B\"",
        "  stake range: 0+00.00 to 0+10.00 (own stakes 0 to 10.000)", "surfaces: none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectLines(runCli({"info", writeFile(dir, "f.xml", c.text)}), c.lines);
  }
}

TEST(InfoCommand, UnreadableFilesAreInputErrors) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"missing file", dir.filePath(QStringLiteral("nowhere.xml")).toStdString()},
      {"not XML", writeFile(dir, "broken.xml", "<LandXML><Units>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli({"info", c.file});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(r.err.rfind("quillet: " + c.file, 0), 0u) << r.err;
  }
}

TEST(InfoCommand, JsonProjectKeepsItsDescription) {
  QTemporaryDir dir;
  const std::string project =
      writeFile(dir, "p.json", R"({"alignment": {"start": [0, 0], "jds": [], "end": [200, 0]}})");
  // A straight of 200 m: one element; our JSON projects are in metres and degrees.
  expectLines(runCli({"info", project}),
              {"units: metric (lengths in metres, areas in m\u00b2, volumes in m\u00b3), angles in degrees",
               "elements: 1 curve units; 1 straights, 0 circular arcs, 0 transitions",
               "stake range: K0+000.000 to K0+200.000 (own stakes 0 to 200.000)", "profile: none", "terrain: none",
               "road: none"});
}

}  // namespace
