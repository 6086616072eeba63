// Stakes as typed (numbers and stations of either style), stations back to own stakes through the
// start stake and station equations, and round stations along the alignment.
#include "model/Stations.h"

#include <gtest/gtest.h>

#include "Axis/AxisSettings.h"
#include "builders/AlignmentBuilder.h"

namespace {

using quillet::cli::TypedStake;

TEST(Stations, ParsesNumbersAndBothStationStyles) {
  struct Case {
    const char* text;
    bool valid;
    double value;
    bool displayed;
  } cases[] = {
      {"120.5", true, 120.5, false},
      {"1e2", true, 100.0, false},
      {"K0+700", true, 700.0, true},
      {"k1+234.567", true, 1234.567, true},
      {"1+234", true, 1234.0, true},
      {"25+00", true, 2500.0, true},
      {"12+34.56", true, 1234.56, true},
      {" 21+03.72 ", true, 2103.72, true},
      {"-0+05.5", true, -5.5, true},
      {"K12+34", false, 0, false},
      {"12+3", false, 0, false},
      {"12+3456", false, 0, false},
      {"K", false, 0, false},
      {"abc", false, 0, false},
      {"", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto typed = quillet::cli::parseTypedStake(c.text);
    ASSERT_EQ(typed.has_value(), c.valid);
    if (!typed) continue;
    EXPECT_DOUBLE_EQ(typed->value, c.value);
    EXPECT_EQ(typed->displayed, c.displayed);
  }
}

// A straight of 1000 with display 500 at its start; from own 400 the display jumps forward to
// 1000 (displays 900..1000 exist nowhere), from own 700 back to 1250 (1250..1300 exist twice).
std::unique_ptr<CRDAxis> equationAxis() {
  quillet::builders::AlignmentDesign d;
  d.start = OdGePoint3d(0, 0, 0);
  d.end = OdGePoint3d(1000, 0, 0);
  d.startStake = 500.0;
  auto axis = quillet::builders::buildAlignment(d);
  axis::standin::stakeEquations(*axis) = {{400.0, 1000.0}, {700.0, 1250.0}};
  return axis;
}

TEST(Stations, TypedStationsHonourStartStakeAndEquations) {
  const auto axis = equationAxis();
  struct Case {
    const char* text;
    bool found;
    double own;  // by hand from the displays above
  } cases[] = {
      {"120", true, 120.0},     {"K0+600", true, 100.0}, {"K0+500", true, 0.0}, {"K0+950", false, 0},
      {"K1+100", true, 500.0},  {"12+00", true, 600.0},  {"K1+280", false, 0},  {"K1+500", true, 950.0},
      {"K1+550", true, 1000.0}, {"K1+560", false, 0},    {"-K0+005", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const auto own = quillet::cli::ownStake(*axis, *quillet::cli::parseTypedStake(c.text), problem);
    ASSERT_EQ(own.has_value(), c.found) << problem;
    if (own)
      EXPECT_NEAR(*own, c.own, 1e-9);
    else
      EXPECT_FALSE(problem.empty());
  }
  std::string problem;
  quillet::cli::ownStake(*axis, TypedStake{1280.0, true}, problem);
  EXPECT_EQ(problem,
            "the station 1280 lies twice on the alignment (own stakes 680 and 730); give the own stake as "
            "a plain number");
}

TEST(Stations, RoundStationsAndBothEnds) {
  struct Case {
    const char* name;
    double startStake;
    bool equations;
    double step, from, to;
    std::vector<double> stakes;  // by hand: own = display - start display of the run
  } cases[] = {
      // Display K0+641.215 at the start: the round twenties are own 18.785, 38.785 ...
      {"start off the round", 641.215, false, 20.0, 0.0, 100.0, {0.0, 18.785, 38.785, 58.785, 78.785, 98.785, 100.0}},
      {"a multiple within a millimetre of an end is that end", 640.0005, false, 20.0, 0.0, 40.0, {0.0, 19.9995, 40.0}},
      // Runs: own 0..400 shows 500..900, 400..700 shows 1000..1300, 700..1000 shows 1250..1550.
      {"across a jump and an overlap",
       500.0,
       true,
       100.0,
       0.0,
       1000.0,
       {0.0, 100.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0, 750.0, 850.0, 950.0, 1000.0}},
      {"a part of the alignment", 500.0, true, 100.0, 150.0, 520.0, {150.0, 200.0, 300.0, 400.0, 500.0, 520.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto axis = equationAxis();
    axis::standin::startStake(*axis) = c.startStake;
    if (!c.equations) axis::standin::stakeEquations(*axis).clear();
    const std::vector<double> stakes = quillet::cli::stakesAtRoundStations(*axis, c.step, c.from, c.to);
    ASSERT_EQ(stakes.size(), c.stakes.size());
    for (std::size_t i = 0; i < stakes.size(); ++i) EXPECT_NEAR(stakes[i], c.stakes[i], 1e-9) << i;
  }
}

}  // namespace
