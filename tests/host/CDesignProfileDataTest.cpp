// The stand-in design profile: vertical curve values, their signs, failing getters and elevations.
#include "Profile/CDesignProfileData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Profile/DesignElevation.h"
#include "Profile/DesignProfileOverrides.h"

namespace {

using pavix::CDesignElevData;
using pavix::CDesignProfileData;

// Outputs are preset to this before a call, so one that a failing getter left alone can be told
// from one it wrote. None of the expected values in these tests equals it.
constexpr double kSentinel = -999.0;

// Points go in one by one in the order given, so a point's place in the list is the index the
// getters take. The callers list their points by rising stake.
CDesignProfileData profileOf(const std::vector<CDesignElevData>& points) {
  CDesignProfileData profile;
  for (const CDesignElevData& p : points) profile.DesignElevArray().append(p);
  return profile;
}

// One vertical curve, asked for at point 1 of three. The radius goes in without a sign. The
// expected R and E take their sign from the grade change, while T is never negative: 5000 put in
// at a sag comes back as R = -5000 and E = -1, with T still 100.
struct CurveCase {
  const char* name;
  std::vector<CDesignElevData> points;
  double radius;    // expected signed R at point 1
  double external;  // expected signed E
  double tangent;   // expected T
  double omega;     // expected g_before - g_after
};

TEST(CDesignProfileData, CurveValuesAndSignsAtAnInteriorPoint) {
  const CurveCase cases[] = {
      // g1 = 4/200 = 0.02, g2 = -6/300 = -0.02: omega 0.04, T = 5000 * 0.04 / 2 = 100, E = 100^2 / 10000 = 1.
      {"crest", {{0, 100}, {200, 104, 5000}, {500, 98}}, 5000, 1, 100, 0.04},
      // g1 = -0.02, g2 = +0.02: omega -0.04, the same T, R and E negative.
      {"sag", {{0, 104}, {200, 100, 5000}, {500, 106}}, -5000, -1, 100, -0.04},
      // g1 = g2 = 0.01: no grade change, T = E = 0, R counted as a crest.
      {"straight grade", {{0, 0}, {100, 1, 3000}, {300, 3}}, 3000, 0, 0, 0},
      // no radius: T = E = R = 0 whatever the grade change (g1 = 0.01, g2 = -0.01).
      {"no curve", {{0, 0}, {100, 1, 0}, {200, 0}}, 0, 0, 0, 0.02},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CDesignProfileData profile = profileOf(c.points);
    double r = kSentinel, e = kSentinel, t = kSentinel, omega = kSentinel;
    // A failed call would leave the sentinels, so the test stops here instead of comparing -999
    // with each expected value.
    ASSERT_TRUE(profile.GetRET(1, r, e, t));
    ASSERT_TRUE(profile.GetAngle(1, omega));
    EXPECT_NEAR(r, c.radius, 1e-9);
    EXPECT_NEAR(e, c.external, 1e-9);
    EXPECT_NEAR(t, c.tangent, 1e-9);
    // Omega is a difference of grades of a few hundredths, so its tolerance is tighter than that
    // of R, which runs to thousands.
    EXPECT_NEAR(omega, c.omega, 1e-12);
  }
}

// Which getters answer depends on the neighbours of a point. A curve needs one on both sides, a
// following grade needs one after it, and the lengths need only the point itself, with 0 for a
// missing side.
struct DomainCase {
  const char* name;
  int index;
  bool curve;      // GetRET and GetAngle answer
  bool following;  // GetSuccSlp answers
  bool lengths;    // GetPreSuccLen answers
};

TEST(CDesignProfileData, GettersAnswerOnlyWhereThePointHasTheValue) {
  const CDesignProfileData profile = profileOf({{0, 10}, {100, 12, 2000}, {250, 9}});
  const DomainCase cases[] = {
      {"first point", 0, false, true, true},   {"interior point", 1, true, true, true},
      {"last point", 2, false, false, true},   {"before the first", -1, false, false, false},
      {"past the last", 3, false, false, false},
  };
  for (const DomainCase& c : cases) {
    SCOPED_TRACE(c.name);
    double a = kSentinel, b = kSentinel, d = kSentinel;
    // Only the answer counts here. That a refused GetRET keeps its three outputs is checked by the
    // test of failing getters below.
    EXPECT_EQ(profile.GetRET(c.index, a, b, d), c.curve);
    double omega = kSentinel;
    EXPECT_EQ(profile.GetAngle(c.index, omega), c.curve);
    double grade = kSentinel;
    EXPECT_EQ(profile.GetSuccSlp(c.index, grade), c.following);
    double pre = kSentinel, succ = kSentinel;
    EXPECT_EQ(profile.GetPreSuccLen(c.index, pre, succ), c.lengths);
    // A refused call must not write its output, so a caller's earlier value survives it. The check
    // is limited to refused rows because in the others omega holds a computed value.
    if (!c.curve) {
      EXPECT_EQ(omega, kSentinel);
    }
    if (!c.following) {
      EXPECT_EQ(grade, kSentinel);
    }
  }
}

TEST(CDesignProfileData, GradesAndLengthsBetweenGradePoints) {
  const CDesignProfileData profile = profileOf({{0, 10}, {100, 12, 2000}, {250, 9}});
  struct Case {
    const char* name;
    int index;
    // The grade belongs to the stretch after the point: at index 1 it is (9 - 12) / (250 - 100) =
    // -0.02, and the 0.02 before that point is the grade of index 0.
    double grade;  // (Z_{j+1} - Z_j) / (s_{j+1} - s_j), by hand
    double pre;
    double succ;
  };
  const Case cases[] = {{"first", 0, 0.02, 0, 100}, {"interior", 1, -0.02, 100, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double grade = kSentinel, pre = kSentinel, succ = kSentinel;
    ASSERT_TRUE(profile.GetSuccSlp(c.index, grade));
    ASSERT_TRUE(profile.GetPreSuccLen(c.index, pre, succ));
    EXPECT_NEAR(grade, c.grade, 1e-12);
    EXPECT_DOUBLE_EQ(pre, c.pre);
    EXPECT_DOUBLE_EQ(succ, c.succ);
  }
  // The last point stands outside the table because it has lengths but no following grade, so
  // GetSuccSlp would fail on it. Its length before is 250 - 100 = 150 and its length after is 0.
  double pre = kSentinel, succ = kSentinel;
  ASSERT_TRUE(profile.GetPreSuccLen(2, pre, succ));
  EXPECT_DOUBLE_EQ(pre, 150);
  EXPECT_DOUBLE_EQ(succ, 0);
}

TEST(CDesignProfileData, AFailingGetterLeavesItsOutputsAndSetValuesReplaceComputedOnes) {
  CDesignProfileData profile = profileOf({{0, 10}, {100, 12, 2000}, {200, 11, 1500}, {300, 13}});
  // Only index 2 is made to fail. It is an interior point with a radius, so without this it would
  // answer, as the last check of the test shows.
  pavix::standin::setFailsAt(profile, pavix::standin::kGetRET, 2, true);
  // The set values are far from what the points give, so they can't be mistaken for computed ones.
  // At point 1 the grades 0.02 and -0.01 would make R = 2000, T = 2000 * 0.03 / 2 = 30 and E =
  // 30^2 / 4000 = 0.225.
  pavix::standin::setRET(profile, 1, -7, 8, 9);
  pavix::standin::setAngle(profile, 1, 0.5);
  pavix::standin::setSuccSlp(profile, 0, -0.3);
  // Computed lengths at the last point would be 100 and 0, so a set value also replaces the 0 of a
  // side without a neighbour.
  pavix::standin::setPreSuccLen(profile, 3, 4, 5);

  double r = kSentinel, e = kSentinel, t = kSentinel;
  EXPECT_FALSE(profile.GetRET(2, r, e, t));
  EXPECT_EQ(r, kSentinel);
  EXPECT_EQ(e, kSentinel);
  EXPECT_EQ(t, kSentinel);
  ASSERT_TRUE(profile.GetRET(1, r, e, t));
  // Set values come back without arithmetic on them, so they are compared exactly and not within a
  // tolerance.
  EXPECT_EQ(r, -7);
  EXPECT_EQ(e, 8);
  EXPECT_EQ(t, 9);
  double omega = kSentinel, grade = kSentinel, pre = kSentinel, succ = kSentinel;
  ASSERT_TRUE(profile.GetAngle(1, omega));
  EXPECT_EQ(omega, 0.5);
  ASSERT_TRUE(profile.GetSuccSlp(0, grade));
  EXPECT_EQ(grade, -0.3);
  ASSERT_TRUE(profile.GetPreSuccLen(3, pre, succ));
  EXPECT_EQ(pre, 4);
  EXPECT_EQ(succ, 5);

  // This form takes no index and fails the getter for the whole profile, so point 1 is refused
  // although nothing was set for that point.
  pavix::standin::setFails(profile, pavix::standin::kGetSuccSlp, true);
  // The grade still holds -0.3 from the call above. Without the new sentinel the next check could
  // not tell whether the failing call wrote to it.
  grade = kSentinel;
  EXPECT_FALSE(profile.GetSuccSlp(1, grade));
  EXPECT_EQ(grade, kSentinel);
  // Clearing lifts both kinds of failure, for a whole getter and for one index. The points stay,
  // so the getters compute from them again.
  pavix::standin::clearOverrides(profile);
  EXPECT_TRUE(profile.GetSuccSlp(1, grade));
  EXPECT_TRUE(profile.GetRET(2, r, e, t));
}

// The curve as a parabola through its start: y(x) = Z_bvc + g1 x - x^2 / (2 R) for x in [0, 2T].
double parabolaElevation(double zPvi, double sPvi, double g1, double radius, double tangent, double stake) {
  // x runs from the curve start, one tangent length before the grade point, and not from the start
  // of the profile.
  const double x = stake - (sPvi - tangent);
  // The first two terms give the elevation of the curve start. The radius is signed, so a sag's
  // last term adds height. For the crest at stake 150, x = 50 and 104 - 2 + 1 - 0.25 = 102.75; for
  // the sag at 520, x = 70 and 98 + 1 - 1.4 + 1.225 = 98.825.
  return zPvi - g1 * tangent + g1 * x - x * x / (2.0 * radius);
}

TEST(CDesignProfileData, ElevationAtStakeFollowsGradesAndCurves) {
  // Crest at 200: g1 = 0.02, g2 = -0.02, R = 5000, T = 100 (curve 100..300), E = 1.
  // Sag at 500: g2 = -0.02, g3 = 12/400 = 0.03, R = 2000, T = 2000 * 0.05 / 2 = 50 (curve 450..550).
  const CDesignProfileData profile = profileOf({{0, 100}, {200, 104, 5000}, {500, 98, 2000}, {900, 110}});
  struct Case {
    const char* name;
    double stake;
    double elevation;
  };
  const Case cases[] = {
      {"start", 0, 100},
      {"on the first grade", 60, 101.2},                            // 100 + 0.02 * 60
      {"curve start", 100, 102},                                    // 104 - 0.02 * 100
      {"inside the crest", 150, parabolaElevation(104, 200, 0.02, 5000, 100, 150)},
      {"crest point", 200, 103},                                    // 104 - E
      {"curve end", 300, 102},                                      // 104 - 0.02 * 100
      {"between the curves", 400, 100},                             // 104 - 0.02 * 200
      {"inside the sag", 520, parabolaElevation(98, 500, -0.02, -2000, 50, 520)},
      {"sag point", 500, 98.625},                                   // 98 + 50^2 / 4000
      {"on the last grade", 700, 104},                              // 98 + 0.03 * 200
      {"end", 900, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double z = kSentinel;
    ASSERT_TRUE(pavix::standin::designElevationAt(profile, c.stake, z));
    EXPECT_NEAR(z, c.elevation, 1e-9);
  }
  // One sentinel serves all three refusals, so the single check at the end shows that none of them
  // wrote to it. There is no extension of the end grades: half a unit beyond either end already
  // fails, and an empty profile fails at stake 0 too.
  double z = kSentinel;
  EXPECT_FALSE(pavix::standin::designElevationAt(profile, -0.5, z));
  EXPECT_FALSE(pavix::standin::designElevationAt(profile, 900.5, z));
  EXPECT_FALSE(pavix::standin::designElevationAt(CDesignProfileData(), 0, z));
  EXPECT_EQ(z, kSentinel);
}

// A single point spans no length, so there is no grade to interpolate with. Its own elevation
// comes back exactly, and the following grade is refused because no point follows.
TEST(CDesignProfileData, OnePointProfileHasItsElevationOnlyAtItsStake) {
  const CDesignProfileData profile = profileOf({{50, 12.5}});
  double z = kSentinel;
  ASSERT_TRUE(pavix::standin::designElevationAt(profile, 50, z));
  EXPECT_EQ(z, 12.5);
  double grade = kSentinel;
  EXPECT_FALSE(profile.GetSuccSlp(0, grade));
}

}  // namespace
