// Projects in their own units and station style: a LandXML road in US survey feet shown in feet
// with 100-foot stations, the same file read into a metric or a feet JSON project, and stakes typed
// as stations of either style.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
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
// in the profile, road segments and their ditches' bottom grades, superelevation and widening given
// as a station instead.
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
      QJsonObject sides = s.value("sides").toObject();
      for (const char* side : {"left", "right"}) {
        QJsonObject roadside = sides.value(side).toObject();
        QJsonObject ditch = roadside.value("ditch").toObject();
        if (!ditch.contains("bottom")) continue;
        each(ditch, "bottom", [&](QJsonObject& p) { toStation(p, "stake", length); });
        roadside.insert("ditch", ditch);
        sides.insert(side, roadside);
      }
      if (!sides.isEmpty()) s.insert("sides", sides);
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
  // A grade point, a segment, a superelevation section, a widening, a ditch bottom grade point.
  for (const char* station : {"\"K1+450.000\"", "\"K2+400.000\"", "\"K2+758.199\"", "\"K3+988.295\"", "\"K2+780.000\""})
    EXPECT_NE(stationed.find(station), std::string::npos) << station;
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

namespace {

// A straight of 200 (m or ft, as `settings` says) displayed from K0+200 (2+00 in feet), the grade
// line 1 below flat ground at 100, a two-lane road in cut with a left ditch on its own bottom
// grade at 97.5 from stake `from` to stake `to` (JSON values as typed), each point on a line of
// its own; `segmentSides` is the segment's own "sides" member, if any.
std::string ditchGradeRoad(const std::string& settings, const std::string& from, const std::string& to,
                           const std::string& segmentSides = "") {
  return "{" + settings + R"(
  "alignment": {"start": [0, 0], "jds": [], "end": [200, 0], "startStake": 200},
  "profile": {"points": [{"stake": 0, "elevation": 99}, {"stake": 200, "elevation": 99}]},
  "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {
    "segments": [{"from": 0, "to": 200)" +
         segmentSides + R"(}],
    "slopes": {"fill": {"ratio": 1.5}, "cut": {"ratio": 1.0}},
    "sides": {"left": {"ditch": {"where": "cut", "bottom": [
      {"stake": )" +
         from + R"(, "elevation": 97.5},
      {"stake": )" +
         to + R"(, "elevation": 97.5}]}}}
  }
})";
}

// The line of `text` on which `marker` first stands.
int lineOf(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return at == std::string::npos
             ? 0
             : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(ProjectUnits, DitchBottomGradeStakesAsStations) {
  QTemporaryDir dir;
  const std::string feet = R"("settings": {"units": "usFeet"},)";
  const std::string segmentSides = R"(, "sides": {"right": {"limit": 30}})";
  struct Case {
    const char* name;
    std::string settings;
    std::string from, to;
    std::string segmentSides;
    // Empty: the sections are those of the grade given by the numbers 0 and 200; else the message
    // after "FILE:LINE: ", the line being that of `marker`.
    std::string message;
    std::string marker;
  };
  const std::vector<Case> cases = {
      {"two stations", "", "\"K0+200\"", "\"K0+400\"", "", "", ""},
      {"a station and a number", "", "\"K0+200\"", "200", "", "", ""},
      {"stations in feet", feet, "\"2+00\"", "\"4+00\"", "", "", ""},
      // The segment's own sides keep the road's ditch, and its stations become own stakes there too.
      {"kept by a segment's own sides", "", "\"K0+200\"", "\"K0+400\"", segmentSides, "", ""},
      {"a station of neither style", "", "\"K0+2x0\"", "200", "",
       "road.sides.left.ditch.bottom[0].stake: expected a stake (120.5) or a station (\"K0+120.500\", \"1+20.50\")",
       "K0+2x0"},
      {"a station before the start", "", "\"K0+100\"", "200", "",
       "road.sides.left.ditch.bottom[0].stake: no point of the alignment has the station 100", "K0+100"},
      {"numbers out of order", "", "200", "0", "",
       "road.sides.left.ditch.bottom[1]: stake 0 must be greater than the previous point's 200",
       "{\"stake\": 0, \"elevation\": 97.5}"},
      {"stations out of order", "", "\"K0+400\"", "\"K0+200\"", "",
       "road: ditch bottom point 2: stake 0 must be greater than the previous point's 200", "\"road\""},
  };
  const auto sectionAt100 = [&](const std::string& text) {
    const std::string project = writeFile(dir, "p.json", text);
    CliRun r = runCli({"sections", project, "--stakes", "100", "--format", "csv"});
    r.err = r.err.empty() ? "" : r.err.substr(r.err.find(project) + project.size());
    return r;
  };
  // The grade decides the section at 100: a grade that does not cover it leaves the ditch at its
  // depth, 0.6 below the edge instead of at 97.5, and the section differs.
  const CliRun byGrade = sectionAt100(ditchGradeRoad("", "0", "200"));
  const CliRun byDepth = sectionAt100(ditchGradeRoad("", "150", "200"));
  ASSERT_EQ(byGrade.code, 0) << byGrade.err;
  EXPECT_NE(byDepth.out, byGrade.out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ditchGradeRoad(c.settings, c.from, c.to, c.segmentSides);
    const CliRun r = sectionAt100(text);
    if (c.message.empty()) {
      const CliRun byNumbers = sectionAt100(ditchGradeRoad(c.settings, "0", "200", c.segmentSides));
      ASSERT_EQ(byNumbers.code, 0) << byNumbers.err;
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out, byNumbers.out);
    } else {
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.err, ":" + std::to_string(lineOf(text, c.marker)) + ": " + c.message + "\n");
    }
  }
}

}  // namespace
