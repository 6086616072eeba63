// Sections at the key points: main points and arc middles, grade points and vertical curve ends,
// superelevation and widening stations, beside the round stations of --every.
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ToolTestSupport.h"

namespace {

using quillet::test::CliRun;
using quillet::test::runCli;
using quillet::test::writeFile;

// A 90-degree left curve of radius 100 without transitions at JD (200, 0): T = 100, so ZY at 100,
// the arc of 100 pi / 2 = 157.0796 with its middle QZ at 178.5398, YZ at 257.0796, the end at
// 357.0796. Grade +2 % to -1 % at 180 with R 2000: T = R |dg| / 2 = 30, the curve from 150 to 210.
// Superelevation at 90 and 120, widening at 80, 110, 250 and 280.
std::string project(const std::string& sections) {
  return R"({
  "alignment": {"start": [0, 0], "jds": [{"x": 200, "y": 0, "radius": 100}], "end": [200, 200]},
  "profile": {"points": [{"stake": 0, "elevation": 100}, {"stake": 180, "elevation": 103.6, "radius": 2000},
                         {"stake": 357.0796327, "elevation": 101.829204}]},
  "terrain": {"points": [[-50, -50, 100], [300, -50, 100], [300, 300, 100], [-50, 300, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 357.0796327}], "slopes": {},
           "superelevation": [{"sections": [{"stake": 90, "values": [{"band": 0, "value": -2}]},
                                            {"stake": 120, "values": [{"band": 0, "value": 4}]}]}],
           "widenings": [{"widenStart": 80, "fullStart": 110, "fullEnd": 250, "widenEnd": 280, "fullWiden": 1}]},
  "sections": )" +
         sections + "}";
}

std::vector<double> sectionStakes(const std::string& csv) {
  std::vector<double> stakes;
  const QStringList lines = QString::fromStdString(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (int i = 1; i < lines.size(); ++i) stakes.push_back(lines[i].section(QLatin1Char(','), 0, 0).toDouble());
  return stakes;
}

TEST(KeyPoints, AddedToTheRoundStations) {
  QTemporaryDir dir;
  // The round hundreds and both ends, with the key points in order.
  const std::vector<double> expected = {0,   80,  90,  100, 110,      120, 150, 178.5398,
                                        180, 200, 210, 250, 257.0796, 280, 300, 357.0796};
  struct Case {
    const char* name;
    const char* sections;
    std::vector<std::string> flags;
  } cases[] = {
      {"by the command line", R"({"every": 100})", {"--key-points"}},
      {"by the project file", R"({"every": 100, "keyPoints": true})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"sections", writeFile(dir, "p.json", project(c.sections)), "--format", "csv"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const CliRun r = runCli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<double> stakes = sectionStakes(r.out);
    ASSERT_EQ(stakes.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < stakes.size(); ++i) EXPECT_NEAR(stakes[i], expected[i], 1e-3) << i;
  }
  const CliRun plain = runCli({"sections", writeFile(dir, "p.json", project(R"({"every": 100})")), "--format", "csv"});
  EXPECT_EQ(sectionStakes(plain.out).size(), 5u) << plain.err;  // 0, 100, 200, 300 and the end
}

}  // namespace
