// Design profiles from grade points: what the builder makes, what it refuses, and its registration.
#include "builders/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "builders/BuilderErrors.h"

namespace {

using quillet::builders::BuildError;
using quillet::builders::buildDesignProfile;
using quillet::builders::GradePoint;
using quillet::builders::registerDesignProfile;

TEST(ProfileBuilder, KeepsThePointsAndFitsTheCurves) {
  // The grades are 4/200 = 0.02 and -6/300 = -0.02, so the curve at 200 runs from 100 to 300,
  // inside its neighbours at 0 and 500.
  const pavix::CDesignProfile profile = buildDesignProfile({{0, 100, 0}, {200, 104, 5000}, {500, 98, 0}});
  const pavix::CDesignElevArray& points = profile.DesignElevArray();
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(points[1].stake, 200);
  EXPECT_EQ(points[1].elevation, 104);
  EXPECT_EQ(points[1].radius, 5000);
  double r = 0, e = 0, t = 0;
  ASSERT_TRUE(profile.GetRET(1, r, e, t));
  EXPECT_NEAR(t, 100, 1e-9);  // 5000 * (0.02 + 0.02) / 2
}

struct RefusedCase {
  const char* name;
  std::vector<GradePoint> points;
  // Messages count points from 1: the stake 90, at index 2, is "profile point 3". For overlapping
  // curves the later of the two points is named.
  const char* mentions;  // part of the message naming the point or field
};

TEST(ProfileBuilder, RefusesWhatIsNoProfile) {
  // NaN compares false with every number, so a plain order or sign test does not notice it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RefusedCase cases[] = {
      {"no points", {}, "at least one"},
      {"stake out of order", {{0, 1}, {100, 2}, {90, 3}}, "profile point 3"},
      {"two points at one stake", {{0, 1}, {0, 2}}, "profile point 2"},
      {"negative radius", {{0, 1}, {100, 2, -500}, {200, 1}}, "profile point 2: radius"},
      {"not a number", {{0, 1}, {100, nan}}, "profile point 2"},
      // T = 5000 * 0.04 / 2 = 100 at 200 and T = 8000 * 0.04 / 2 = 160 at 400: 260 > 200.
      {"overlapping curves", {{0, 100}, {200, 104, 5000}, {400, 100, 8000}, {600, 104}}, "profile point 3"},
      // g1 = 0.04, g2 = -0.02: T = 5000 * 0.06 / 2 = 150 reaches past the first point, 50 back.
      {"curve past the first point", {{150, 102}, {200, 104, 5000}, {500, 98}}, "profile point 2"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      buildDesignProfile(c.points);
      // Reached only when the build returns normally. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no BuildError";
    } catch (const BuildError& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

// The limit is inclusive: the tangents 100 + 100 equal the 200 between the two points, whereas the
// refused case needs 260.
TEST(ProfileBuilder, CurvesThatJustMeetAreAccepted) {
  // T = 100 at 200 and T = 5000 * 0.04 / 2 = 100 at 400: they meet at 300.
  EXPECT_NO_THROW(buildDesignProfile({{0, 100}, {200, 104, 5000}, {400, 100, 5000}, {600, 104}}));
}

TEST(ProfileBuilder, RegistersADesignProfileForTheAlignment) {
  constexpr _GUID axisId = {0xabc, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  // The registry outlives a single test, so it is emptied first for the count of 2 to come from
  // the calls below. A failed ASSERT returns early and skips the closing reset.
  pavix::standin::resetProfileRegistry();
  // A second registration under the same id adds a profile and does not replace the first. A
  // single point is enough for a profile.
  registerDesignProfile(axisId, {{0, 1}});
  registerDesignProfile(axisId, {{5, 2}, {15, 3}});
  pavix::CProfiles* profiles = pavix::CProfiles::GetInstance(axisId);
  ASSERT_NE(profiles, nullptr);
  EXPECT_EQ(profiles->Count(pavix::kAnyProfile), 2);
  // Items count from 0, so Item(1) is the later registration, the one with two points.
  ASSERT_TRUE(profiles->Item(1)->IsDesignProfile());
  EXPECT_EQ(profiles->Item(1)->DesignProfile().DesignElevArray().length(), 2);
  pavix::standin::resetProfileRegistry();
}

}  // namespace
