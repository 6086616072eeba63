// A typical section through the tool: fill to the subgrade, topsoil and the pavement layers per
// section in the sections CSV and per interval in the demo's volumes.csv; what info says of it.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using quillet::test::runCli;
using quillet::test::writeFile;

// A 7.5 m road (two 3.75 m carriageways, the axis between them) 2 m above flat ground, with 0.2 m
// of surface over 0.3 m of base and 1 : 1.5 fill slopes from the finished grade's edges, toes
// 3 m out at +-6.75. By hand: fill 7.5 x 1.5 under the subgrade plus two triangles 3 x 2 / 2,
// 17.25; surface 7.5 x 0.2 = 1.5; base 7.5 x 0.3 = 2.25; topsoil 0.1 x 13.5 = 1.35.
const char* const kPavedFill = R"({
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
  "profile": {"points": [{"stake": 0, "elevation": 102}, {"stake": 200, "elevation": 102}]},
  "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 200, "scheme": "bands", "axisBand": 0, "axisPosition": "rightEdge",
             "bands": [{"kind": "carriageway", "width": 3.75, "crossSlope": 0},
                       {"kind": "carriageway", "width": 3.75, "crossSlope": 0}]}],
           "slopes": {"fill": {"ratio": 1.5}},
           "pavement": {"layers": [{"name": "surface", "thickness": 0.2}, {"name": "base", "thickness": 0.3}]},
           "topsoil": {"depth": 0.1}}
})";

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(TypicalSectionQuantities, PerSectionAndPerInterval) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "p.json", kPavedFill);
  const auto sections = runCli({"sections", project, "--stakes", "50,100", "--format", "csv"});
  ASSERT_EQ(sections.code, 0) << sections.err;
  const auto rows = lines(sections.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem,topsoil,surface,base");
  const double perSection[] = {17.25, 0.0, 0.0, 1.35, 1.5, 2.25};  // fill, cut, cut steps, topsoil, layers
  for (std::size_t r = 1; r < 3; ++r) {
    const auto cells = split(rows[r]);
    ASSERT_EQ(cells.size(), 12u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(std::stod(cells[3 + k]), perSection[k], 1e-4) << rows[r];
    for (std::size_t k = 3; k < 6; ++k) EXPECT_NEAR(std::stod(cells[6 + k]), perSection[k], 1e-4) << rows[r];
  }

  const auto json = runCli({"sections", project, "--stakes", "50", "--format", "json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const QJsonObject first =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["sections"].toArray()[0].toObject();
  const QJsonObject quantities = first["quantities"].toObject();
  EXPECT_EQ(quantities.keys(), (QStringList{"base", "surface", "topsoil"}));
  EXPECT_NEAR(quantities["topsoil"].toDouble(), 1.35, 1e-4);
  EXPECT_NEAR(quantities["surface"].toDouble(), 1.5, 1e-4);
  EXPECT_NEAR(quantities["base"].toDouble(), 2.25, 1e-4);

  const std::string out = dir.filePath("out").toStdString();
  const auto demo = runCli({"demo", "--project", project, "--out", out});
  ASSERT_EQ(demo.code, 0) << demo.err;
  // Over the 200 m road: each area times 200.
  EXPECT_NE(
      demo.out.find("earthwork: fill 3450.0 m\u00b3, cut 0.0 m\u00b3, cut steps 0.0 m\u00b3, topsoil 270.0 m\u00b3, "
                    "surface 300.0 m\u00b3, base 450.0 m\u00b3\n"),
      std::string::npos)
      << demo.out;
  const std::string page = quillet::test::readFile(out + "/index.html");
  for (const char* heading : {"<th>Topsoil (m\u00b3)</th><th>Cumulative topsoil (m\u00b3)</th>",
                              "<th>Surface (m\u00b3)</th><th>Cumulative surface (m\u00b3)</th>",
                              "<th>Base (m\u00b3)</th><th>Cumulative base (m\u00b3)</th>"})
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  const auto volumes = lines(quillet::test::readFile(out + "/volumes.csv"));
  ASSERT_GE(volumes.size(), 2u);
  EXPECT_EQ(
      volumes[0],
      "fromStake,fromStation,toStake,toStation,length,fill,cut,cutStep,cumulativeFill,cumulativeCut,"
      "cumulativeCutStep,"
      "adjustedCut,adjustedFill,net,massOrdinate,problem,topsoil,cumulative topsoil,surface,cumulative surface,base,"
      "cumulative base");
  // The sections lie every 20 m: each interval's volume is the area times 20, the cumulative
  // volume that times the intervals so far.
  for (std::size_t r = 1; r < volumes.size(); ++r) {
    const auto cells = split(volumes[r]);
    ASSERT_EQ(cells.size(), 22u);
    const double length = std::stod(cells[4]);
    const double sofar = std::stod(cells[2]) - std::stod(split(volumes[1])[0]);
    const double areas[] = {1.35, 1.5, 2.25};
    for (std::size_t q = 0; q < 3; ++q) {
      EXPECT_NEAR(std::stod(cells[16 + 2 * q]), areas[q] * length, 1e-2) << volumes[r];
      EXPECT_NEAR(std::stod(cells[17 + 2 * q]), areas[q] * sofar, 1e-2) << volumes[r];
    }
  }
}

TEST(TypicalSectionQuantities, InfoDescribesRoadsidePavementAndTopsoil) {
  QTemporaryDir dir;
  const auto info = runCli({"info", writeFile(dir, "p.json", kPavedFill)});
  ASSERT_EQ(info.code, 0) << info.err;
  for (const char* line : {"\nroadside: left slopes only; right slopes only; 0 segments with their own\n",
                           "\npavement: 2 layers, 0.500 m (surface 0.2, base 0.3)\n", "\ntopsoil: 0.1 m\n"})
    EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
}

TEST(TypicalSectionQuantities, SegmentsHaveTheirOwnSides) {
  // The same 7.5 m road 2 m above the ground without pavement; from stake 100 on the right side
  // stops at 5 m, 1.25 m out from the edge and 2 - 1.25 / 1.5 above the ground. By hand: 15 under
  // the road, 3 under the left slope, and on the right 3 (stake 50) or 1.25 x (2 + 2 - 1.25 / 1.5) / 2.
  const std::string project = R"({
    "alignment": {"start": [0, 0], "jds": [], "end": [200, 0]},
    "profile": {"points": [{"stake": 0, "elevation": 102}, {"stake": 200, "elevation": 102}]},
    "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
                "faces": [[0, 1, 2], [0, 2, 3]]},
    "road": {"slopes": {"fill": {"ratio": 1.5}},
             "segments": [{"from": 0, "to": 100, "scheme": "bands", "bands": [{"kind": "carriageway", "width": 7.5, "crossSlope": 0}]},
                          {"from": 100, "to": 200, "scheme": "bands", "bands": [{"kind": "carriageway", "width": 7.5, "crossSlope": 0}],
                           "sides": {"right": {"limit": 5}}}]}})";
  QTemporaryDir dir;
  const auto run = runCli({"sections", writeFile(dir, "p.json", project), "--stakes", "50,150", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(std::stod(split(rows[1])[3]), 15.0 + 3.0 + 3.0, 1e-3);
  EXPECT_NEAR(std::stod(split(rows[2])[3]), 15.0 + 3.0 + 1.25 * (4.0 - 1.25 / 1.5) / 2.0, 1e-3);
}

}  // namespace
