// Average end area volumes between consecutive sections.
#include "model/EarthworkVolumes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quillet::cli::SectionRecord;

// Sets only the stake and the three areas; the tests that need quantities or another status assign
// them on the returned record. The areas are passed as float, and the values used here are small
// whole numbers or halves that float holds exactly, so the expected doubles can be worked out by
// hand.
SectionRecord section(double stake, float fill, float cut, float steps) {
  SectionRecord s;
  s.stake = stake;
  s.fill = fill;
  s.cut = cut;
  s.cutStepArea = steps;
  return s;
}

TEST(AverageEndAreaVolumes, IntervalsAndRunningTotals) {
  // Given out of order on purpose: the intervals follow ascending stakes.
  const auto v = quillet::cli::averageEndAreaVolumes(
      {section(20.0, 4.0f, 0.0f, 1.0f), section(0.0, 2.0f, 1.0f, 0.0f), section(50.0, 0.0f, 3.0f, 0.5f)});
  // Fatal on purpose: the loop below indexes v[0] and v[1], which would be out of bounds if fewer
  // intervals came back.
  ASSERT_EQ(v.size(), 2u);
  struct Expected {
    double from, to, fill, cut, steps, cumFill, cumCut, cumSteps;
  } expected[] = {
      // (2 + 4) / 2 * 20 = 60, (1 + 0) / 2 * 20 = 10, (0 + 1) / 2 * 20 = 10
      {0.0, 20.0, 60.0, 10.0, 10.0, 60.0, 10.0, 10.0},
      // (4 + 0) / 2 * 30 = 60, (0 + 3) / 2 * 30 = 45, (1 + 0.5) / 2 * 30 = 22.5
      {20.0, 50.0, 60.0, 45.0, 22.5, 120.0, 55.0, 32.5},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Stakes are compared exactly because they should be passed through from the sections, while
    // computed values get the few-ulp tolerance of EXPECT_DOUBLE_EQ.
    EXPECT_EQ(v[i].fromStake, expected[i].from);
    EXPECT_EQ(v[i].toStake, expected[i].to);
    EXPECT_DOUBLE_EQ(v[i].length, expected[i].to - expected[i].from);
    EXPECT_DOUBLE_EQ(v[i].fill, expected[i].fill);
    EXPECT_DOUBLE_EQ(v[i].cut, expected[i].cut);
    EXPECT_DOUBLE_EQ(v[i].cutStep, expected[i].steps);
    // A running total includes its own interval: fill is 60 at stake 20 and 60 + 60 = 120 at stake
    // 50.
    EXPECT_DOUBLE_EQ(v[i].cumulativeFill, expected[i].cumFill);
    EXPECT_DOUBLE_EQ(v[i].cumulativeCut, expected[i].cumCut);
    EXPECT_DOUBLE_EQ(v[i].cumulativeCutStep, expected[i].cumSteps);
  }
}

TEST(AverageEndAreaVolumes, TheSectionsOwnQuantitiesByPlace) {
  SectionRecord a = section(0.0, 0.0f, 0.0f, 0.0f);
  a.quantities = {{"topsoil", 3.0}, {"surface", 0.4}};
  SectionRecord b = section(10.0, 0.0f, 0.0f, 0.0f);
  b.quantities = {{"topsoil", 5.0}, {"surface", 0.6}};
  SectionRecord c = section(30.0, 0.0f, 0.0f, 0.0f);  // without quantities: they count 0 there
  const auto v = quillet::cli::averageEndAreaVolumes({a, b, c});
  ASSERT_EQ(v.size(), 2u);
  // Rows are quantities and the array positions are intervals, so the checks read
  // expected[q].volume[i].
  struct Expected {
    const char* name;
    double volume[2];      // (A1 + A2) / 2 * L
    double cumulative[2];  // running from the first section
  } expected[] = {
      {"topsoil", {(3.0 + 5.0) / 2 * 10, (5.0 + 0.0) / 2 * 20}, {40.0, 40.0 + 50.0}},
      {"surface", {(0.4 + 0.6) / 2 * 10, (0.6 + 0.0) / 2 * 20}, {5.0, 5.0 + 6.0}},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t q = 0; q < 2; ++q) {
      SCOPED_TRACE(std::to_string(i) + " " + expected[q].name);
      // Holds for the second interval too, although its end section c lists nothing: both names
      // must still appear, in the order a and b give them.
      ASSERT_EQ(v[i].quantities.size(), 2u);
      EXPECT_EQ(v[i].quantities[q].name, expected[q].name);
      EXPECT_DOUBLE_EQ(v[i].quantities[q].volume, expected[q].volume[i]);
      EXPECT_DOUBLE_EQ(v[i].quantities[q].cumulative, expected[q].cumulative[i]);
    }
  }
}

TEST(AverageEndAreaVolumes, IncompleteIntervalsAreFlaggedAndLeftOutOfTheTotals) {
  using quillet::cli::SectionStatus;
  // This section ends one interval and starts the next, so its status has to flag both 0-20 and
  // 20-40.
  SectionRecord partial = section(20.0, 1.0f, 0.0f, 0.0f);
  partial.status = SectionStatus::Incomplete;
  // Its zero areas must not enter any average: 40-60 gives (2 + 4) / 2 * 20 = 60 from the sections
  // on either side.
  SectionRecord skipped = section(50.0, 0.0f, 0.0f, 0.0f);
  skipped.status = SectionStatus::Skipped;
  const auto v =
      quillet::cli::averageEndAreaVolumes({section(0.0, 2.0f, 0.0f, 0.0f), partial, section(40.0, 2.0f, 0.0f, 0.0f),
                                           skipped, section(60.0, 4.0f, 0.0f, 0.0f), section(70.0, 4.0f, 0.0f, 0.0f)});
  // The skipped stake makes no section: the intervals run 0-20, 20-40, 40-60 (across 50), 60-70.
  struct Expected {
    double from, to, fill, cumFill;
    bool complete;
    const char* problem;
  } expected[] = {
      // (2 + 1) / 2 * 20 = 30 and (1 + 2) / 2 * 20 = 30, neither counted; (2 + 4) / 2 * 20 = 60,
      // not counted either; (4 + 4) / 2 * 10 = 40, the only complete one.
      {0.0, 20.0, 30.0, 0.0, false, "section at 20 incomplete"},
      {20.0, 40.0, 30.0, 0.0, false, "section at 20 incomplete"},
      {40.0, 60.0, 60.0, 0.0, false, "no section at 50 (skipped)"},
      {60.0, 70.0, 40.0, 40.0, true, ""},
  };
  ASSERT_EQ(v.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].fromStake, expected[i].from);
    EXPECT_EQ(v[i].toStake, expected[i].to);
    EXPECT_DOUBLE_EQ(v[i].fill, expected[i].fill);
    // The total stays 0 through the three flagged intervals, though each still reports its own
    // fill, then takes up the 40 of 60-70.
    EXPECT_DOUBLE_EQ(v[i].cumulativeFill, expected[i].cumFill);
    EXPECT_EQ(v[i].complete, expected[i].complete);
    EXPECT_EQ(v[i].problem, expected[i].problem);
  }
}

TEST(AverageEndAreaVolumes, FewerThanTwoSectionsGiveNone) {
  EXPECT_TRUE(quillet::cli::averageEndAreaVolumes({}).empty());
  // Areas above zero make no difference here, since a volume needs a section at both ends.
  EXPECT_TRUE(quillet::cli::averageEndAreaVolumes({section(10.0, 1.0f, 1.0f, 0.0f)}).empty());
}

}  // namespace
