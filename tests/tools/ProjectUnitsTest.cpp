// Projects in their own units and station style: a LandXML road in US survey feet shown in feet
// with 100-foot stations, the same file read into a metric or a feet JSON project, and stakes typed
// as stations of either style.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "support/TestData.h"

namespace {

using quillet::test::CliRun;
using quillet::test::runCli;
using quillet::test::writeFile;

// Built by hand in US survey feet from station 20+00: a line east 103.72 ft, a left arc of radius
// 500 ft and 200 ft (0.4 rad), a line of 300 ft. Arc end: (103.72 + 500 sin 0.4, 500 (1 - cos 0.4))
// = (298.429, 39.470); the last line ends 300 ft further at (574.747, 156.295). Coordinates are
// written northing first, as LandXML does.
const char* const kFeetRoad = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Imperial linearUnit="USSurveyFoot" areaUnit="squareFoot" volumeUnit="cubicYard"
    angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
  <Alignments>
    <Alignment name="CR 12" length="603.72" staStart="2000">
      <CoordGeom>
        <Line staStart="2000" length="103.72"><Start>0 0</Start><End>0 103.72</End></Line>
        <Curve rot="ccw" staStart="2103.72" length="200" radius="500"><Start>0 103.72</Start>
          <Center>500 103.72</Center><End>39.469502998557 298.429171154325</End><PI>0 205.075017754336</PI></Curve>
        <Line staStart="2303.72" length="300"><Start>39.469502998557 298.429171154325</Start>
          <End>156.295005691153 574.747469355191</End></Line>
      </CoordGeom>
    </Alignment>
  </Alignments>
</LandXML>
)";

TEST(ProjectUnits, FeetLandXmlShownInFeetWithPlusStations) {
  QTemporaryDir dir;
  const std::string road = writeFile(dir, "road.xml", kFeetRoad);
  const CliRun r = runCli({"tables", road, "--table", "mainpoints"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The azimuth of the last line is 90 - 0.4 rad = 90 - 22.918 = 67.082 degrees.
  EXPECT_EQ(r.out,
            "Alignment,Point,Stake,X (ft),Y (ft),Azimuth (\u00b0)\n"
            "CR 12,QD,20+00.00,0.000,0.000,90.000\u00b0\n"
            "CR 12,ZY,21+03.72,103.720,0.000,90.000\u00b0\n"
            "CR 12,YZ,23+03.72,298.429,39.470,67.082\u00b0\n"
            "CR 12,ZD,26+03.72,574.747,156.295,67.082\u00b0\n");
  const CliRun info = runCli({"info", road});
  EXPECT_NE(info.out.find("shown in: usFeet (lengths in US survey feet, areas in ft\u00b2, volumes in yd\u00b3)"),
            std::string::npos)
      << info.out;
}

TEST(ProjectUnits, JsonProjectReadsLandXmlIntoItsUnit) {
  QTemporaryDir dir;
  writeFile(dir, "road.xml", kFeetRoad);
  struct Case {
    const char* name;
    const char* settings;
    const char* zyStake;  // the end of the first line, 2103.72 US survey feet
    const char* zyX;
  } cases[] = {
      // 2103.72 * 1200 / 3937 = 641.215 m; 103.72 * 1200 / 3937 = 31.614 m.
      {"metric by default", "{}", "K0+641.215", "31.614"},
      {"US survey feet", R"({"units": "usFeet"})", "21+03.72", "103.720"},
      {"US survey feet with K stations", R"({"units": "usFeet", "stations": "k"})", "K2+103.720", "103.720"},
      {"metres with plus stations of one decimal", R"({"stations": "plus", "stationDecimals": 1})", "6+41.2", "31.614"},
      // International feet: 641.215 m / 0.3048 = 2103.716 ft.
      {"international feet", R"({"units": "feet"})", "21+03.72", "103.720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(
        dir, "p.json", std::string(R"({"settings": )") + c.settings + R"(, "alignment": {"landxml": "road.xml"}})");
    const CliRun r = runCli({"tables", project, "--table", "mainpoints"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("CR 12,ZY,") + c.zyStake + "," + c.zyX + ","), std::string::npos) << r.out;
  }
}

TEST(ProjectUnits, StakesTypedAsStationsOfEitherStyle) {
  QTemporaryDir dir;
  const std::string road = writeFile(dir, "road.xml", kFeetRoad);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* out;  // the whole output, or the start of the message on stderr
  } cases[] = {
      // Own stake 50 three ways: station 20+50, the same station as K2+050, the plain number.
      {"one point three ways",
       {"--stakes", "20+50,K2+050,50"},
       0,
       "Stake,X (ft),Y (ft),Azimuth (\u00b0)\n20+50.00,50.000,0.000,90.000\u00b0\n"
       "20+50.00,50.000,0.000,90.000\u00b0\n20+50.00,50.000,0.000,90.000\u00b0\n"},
      // Round stations of 50 ft from 20+25 to the end of the first line.
      {"every 50 from a station to a station",
       {"--every", "50", "--from", "20+25", "--to", "21+03.72"},
       0,
       "Stake,X (ft),Y (ft),Azimuth (\u00b0)\n20+25.00,25.000,0.000,90.000\u00b0\n20+50.00,50.000,0.000,90.000\u00b0\n"
       "21+00.00,100.000,0.000,90.000\u00b0\n21+03.72,103.720,0.000,90.000\u00b0\n"},
      {"a station before the start",
       {"--stakes", "19+00"},
       2,
       "quillet: tables: --stakes: no point of the alignment has the station 1900"},
      {"a station of neither style", {"--from", "2+5"}, 2, "quillet: tables: --from: expected a stake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"tables", road, "--table", "stakecoords"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = runCli(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0)
      EXPECT_EQ(r.out, c.out);
    else
      EXPECT_EQ(r.err.rfind(c.out, 0), 0u) << r.err;
  }
}

}  // namespace

namespace {

// A straight of 200 m displayed from K0+200 with a level grade line 1 m above flat ground, a level
// two-lane road (fill 13.5 m2 in every section, as in the CLI tests), and the project file's
// section stakes given as `sections`.
std::string stationedRoad(const std::string& sections) {
  return R"({
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0], "startStake": 200},
  "profile": {"points": [{"stake": 0, "elevation": 101}, {"stake": 200, "elevation": 101}]},
  "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 200, "scheme": "twoLane",
             "layout": {"laneSlope": 0, "hardShoulderSlope": 0, "softShoulderSlope": 0}}],
           "slopes": {"fill": {"ratio": 1.5}, "cut": {"ratio": 1.0}}},
  "sections": )" +
         sections + "\n}";
}

TEST(ProjectUnits, ProjectFileStakesAsStations) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* sections;
    int code;
    const char* text;  // the whole CSV, or the message after "FILE:LINE: "
  } cases[] = {
      // K0+250 is own stake 50 (display = 200 + own); 120 stays own.
      {"a station and a number", R"({"stakes": ["K0+250", 120]})", 0,
       "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem\n50,K0+250.000,101,13.5,0,0,true,ok,"
       "\n"
       "120,K0+320.000,101,13.5,0,0,true,ok,\n"},
      // Round 50s of the display from K0+330 (own 130) to 3+90 (own 190, a 100-unit station).
      {"a range in stations", R"({"every": 50, "from": "K0+330", "to": "3+90"})", 0,
       "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem\n"
       "130,K0+330.000,101,13.5,0,0,true,ok,\n150,K0+350.000,101,13.5,0,0,true,ok,\n"
       "190,K0+390.000,101,13.5,0,0,true,ok,\n"},
      {"a station before the start", R"({"stakes": ["K0+150"]})", 1,
       "sections.stakes[0]: no point of the alignment has the station 150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = writeFile(dir, "p.json", stationedRoad(c.sections));
    const CliRun r = runCli({"sections", project, "--format", "csv"});
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.out, c.text);
    } else {
      // The sections block is on line 9 of the file.
      EXPECT_EQ(r.err, "quillet: " + project + ":9: " + c.text + "\n");
    }
  }
}

}  // namespace

namespace {

// The station text of own stake `own` on an alignment displayed from 1000: K1+234.567.
QString kStation(double own) {
  const double shown = 1000.0 + own;
  const int km = static_cast<int>(shown / 1000.0);
  return QString("K%1+%2").arg(km).arg(shown - 1000.0 * km, 7, 'f', 3, QChar('0'));
}

// Replaces the stake `key` of `o` by its station when it lies on an alignment of length `length`
// (a stake beyond the ends has no station).
void toStation(QJsonObject& o, const char* key, double length) {
  const double own = o.value(key).toDouble();
  if (o.value(key).isDouble() && own >= 0.0 && own <= length) o.insert(key, kStation(own));
}

// The hill road displayed from K1+000, its stakes as numbers, or with every stake on the alignment
// in the profile, road segments, superelevation and widening given as a station instead.
std::string hillRoadFromK1(bool stations) {
  const std::string text = quillet::test::readFile(quillet::test::examplesPath("hill-road.json"));
  QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
  QJsonObject alignment = root.value("alignment").toObject();
  alignment.insert("startStake", 1000);
  root.insert("alignment", alignment);
  if (stations) {
    const double length = 3757.751;  // the hill road's length as `quillet info` gives it, rounded down
    const auto each = [&](QJsonObject& holder, const char* list, const std::function<void(QJsonObject&)>& change) {
      QJsonArray items = holder.value(list).toArray();
      for (auto item : items) {
        QJsonObject o = item.toObject();
        change(o);
        item = o;
      }
      holder.insert(list, items);
    };
    QJsonObject profile = root.value("profile").toObject();
    each(profile, "points", [&](QJsonObject& p) { toStation(p, "stake", length); });
    root.insert("profile", profile);
    QJsonObject road = root.value("road").toObject();
    each(road, "segments", [&](QJsonObject& s) {
      toStation(s, "from", length);
      toStation(s, "to", length);
    });
    each(road, "superelevation",
         [&](QJsonObject& run) { each(run, "sections", [&](QJsonObject& s) { toStation(s, "stake", length); }); });
    each(road, "widenings", [&](QJsonObject& w) {
      for (const char* key : {"widenStart", "fullStart", "fullEnd", "widenEnd"}) toStation(w, key, length);
    });
    root.insert("road", road);
  }
  return QJsonDocument(root).toJson().toStdString();
}

TEST(ProjectUnits, RoadAndProfileStakesAsStationsGiveTheSameRoad) {
  QTemporaryDir dir;
  const std::string byNumber = writeFile(dir, "numbers.json", hillRoadFromK1(false));
  const std::string byStation = writeFile(dir, "stations.json", hillRoadFromK1(true));
  const std::string stationed = quillet::test::readFile(byStation);
  for (const char* station : {"\"K1+450.000\"", "\"K2+400.000\"", "\"K2+758.199\"", "\"K3+988.295\""})
    EXPECT_NE(stationed.find(station), std::string::npos) << station;  // grade point, segment, superelevation, widening
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"tables", "", "--table", "all", "--format", "json"},
        std::vector<std::string>{"sections", "", "--every", "250", "--format", "csv"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> a = command;
    std::vector<std::string> b = command;
    a[1] = byNumber;
    b[1] = byStation;
    const CliRun numbers = runCli(a);
    const CliRun byStations = runCli(b);
    ASSERT_EQ(numbers.code, 0) << numbers.err;
    EXPECT_EQ(byStations.code, 0) << byStations.err;
    EXPECT_EQ(byStations.out, numbers.out);
  }
}

}  // namespace
