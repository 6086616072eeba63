// The mass-haul diagram: balanced volumes, mass ordinates, balance points, loops and overhaul.
#include "model/MassHaul.h"

#include <gtest/gtest.h>

namespace {

using quillet::cli::EarthworkSettings;
using quillet::cli::MassHaul;
using quillet::cli::SectionRecord;
using quillet::cli::VolumeInterval;

SectionRecord section(double stake, float fill, float cut) {
  SectionRecord s;
  s.stake = stake;
  s.fill = fill;
  s.cut = cut;
  return s;
}

TEST(MassHaul, FactorsBalanceCutAgainstFill) {
  EarthworkSettings factors;
  factors.cutFactor = 0.9;
  factors.fillFactor = 1.1;
  const auto v = quillet::cli::averageEndAreaVolumes(
      {section(0.0, 2.0f, 1.0f), section(20.0, 4.0f, 0.0f), section(50.0, 0.0f, 3.0f)}, factors);
  ASSERT_EQ(v.size(), 2u);
  // Cut 10 and 45, fill 60 and 60 (average end areas, as in AverageEndAreaVolumes).
  EXPECT_DOUBLE_EQ(v[0].adjustedCut, 9.0);
  EXPECT_DOUBLE_EQ(v[0].adjustedFill, 66.0);
  EXPECT_DOUBLE_EQ(v[0].net, -57.0);
  EXPECT_DOUBLE_EQ(v[0].massOrdinate, -57.0);
  EXPECT_DOUBLE_EQ(v[1].adjustedCut, 40.5);
  EXPECT_DOUBLE_EQ(v[1].net, 40.5 - 66.0);
  EXPECT_DOUBLE_EQ(v[1].massOrdinate, -57.0 + 40.5 - 66.0);
  // Without factors the adjusted volumes are the volumes.
  const auto plain = quillet::cli::averageEndAreaVolumes({section(0.0, 2.0f, 1.0f), section(20.0, 4.0f, 0.0f)});
  EXPECT_DOUBLE_EQ(plain[0].adjustedFill, plain[0].fill);
  EXPECT_DOUBLE_EQ(plain[0].massOrdinate, 10.0 - 60.0);
}

// Intervals whose mass ordinates at `stakes[1..]` are `ordinates` (the first stake has 0).
std::vector<VolumeInterval> intervals(const std::vector<double>& stakes, const std::vector<double>& ordinates) {
  std::vector<VolumeInterval> v;
  for (std::size_t i = 0; i < ordinates.size(); ++i) {
    VolumeInterval interval;
    interval.fromStake = stakes[i];
    interval.toStake = stakes[i + 1];
    interval.massOrdinate = ordinates[i];
    v.push_back(interval);
  }
  return v;
}

TEST(MassHaul, BalancePointsLoopsAndOverhaul) {
  struct LoopExpected {
    double from, to;
    bool closed;
    double volume, overhaul;
  };
  struct Case {
    const char* name;
    std::vector<double> stakes;
    std::vector<double> ordinates;
    std::optional<double> freeHaul;
    std::vector<double> balance;
    std::vector<LoopExpected> loops;
  };
  const Case cases[] = {
      // A triangle 200 m wide and 1000 m3 high: width(h) = 200 (1 - h / 1000) = 100 at h = 500;
      // overhaul = integral over 0..500 of (w(m) - 100) dm = 50000 - 25000 = 25000 m3 m.
      {"one loop, free haul inside it", {0, 100, 200}, {1000, 0}, 100.0, {200}, {{0, 200, true, 1000, 25000}}},
      {"free haul spanning the loop", {0, 100, 200}, {1000, 0}, 250.0, {200}, {{0, 200, true, 1000, 0}}},
      {"no free haul given", {0, 100, 200}, {1000, 0}, std::nullopt, {200}, {{0, 200, true, 1000, 0}}},
      // 600 at 100, -200 at 200: zero at 100 + 100 * 600 / 800 = 175. The closed loop is 175 m wide:
      // w(m) = 175 (1 - m / 600) = 50 at h = 428.571; overhaul 125 h - 175 h^2 / 1200 = 26785.714.
      {"a crossing, then unbalanced to the end",
       {0, 100, 200},
       {600, -200},
       50.0,
       {175},
       {{0, 175, true, 600, 26785.714}, {175, 200, false, 200, 0}}},
      // Nothing moves over the first 100 m; the loop starts where the ordinate leaves zero.
      {"a level stretch at zero first",
       {0, 100, 200, 300},
       {0, -500, 0},
       std::nullopt,
       {300},
       {{100, 300, true, 500, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MassHaul m = quillet::cli::massHaul(intervals(c.stakes, c.ordinates), c.freeHaul);
    ASSERT_EQ(m.ordinates.size(), c.stakes.size());
    EXPECT_EQ(m.ordinates.front().y, 0.0);
    EXPECT_EQ(m.finalOrdinate, c.ordinates.back());
    ASSERT_EQ(m.balanceStakes.size(), c.balance.size());
    for (std::size_t i = 0; i < c.balance.size(); ++i) EXPECT_NEAR(m.balanceStakes[i], c.balance[i], 1e-9);
    ASSERT_EQ(m.loops.size(), c.loops.size());
    double total = 0.0;
    for (std::size_t i = 0; i < c.loops.size(); ++i) {
      EXPECT_NEAR(m.loops[i].fromStake, c.loops[i].from, 1e-9);
      EXPECT_NEAR(m.loops[i].toStake, c.loops[i].to, 1e-9);
      EXPECT_EQ(m.loops[i].closed, c.loops[i].closed);
      EXPECT_NEAR(m.loops[i].volume, c.loops[i].volume, 1e-9);
      EXPECT_NEAR(m.loops[i].overhaul, c.loops[i].overhaul, 1e-3);
      total += c.loops[i].overhaul;
    }
    EXPECT_NEAR(m.overhaul, total, 1e-3);
  }
  // The free-haul chord of the triangle runs from 50 to 150 at 500 m3.
  const MassHaul triangle = quillet::cli::massHaul(intervals({0, 100, 200}, {1000, 0}), 100.0);
  EXPECT_NEAR(triangle.loops[0].freeHaulLevel, 500.0, 1e-6);
  EXPECT_NEAR(triangle.loops[0].freeHaulFrom, 50.0, 1e-6);
  EXPECT_NEAR(triangle.loops[0].freeHaulTo, 150.0, 1e-6);
}

}  // namespace
