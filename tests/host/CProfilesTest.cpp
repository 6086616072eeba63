// The stand-in's profile collections: found by alignment identifier, counted by kind, reset by tests.
#include "Profile/CProfiles.h"

#include "Profile/ProfileRegistry.h"

#include <gtest/gtest.h>

namespace {

using pavix::CProfile;
using pavix::CProfiles;
using pavix::standin::addProfile;
using pavix::standin::createProfiles;
using pavix::standin::lastDesignProfile;

constexpr _GUID kAxisA = {0x1, 0x2, 0x3, {1, 2, 3, 4, 5, 6, 7, 8}};
// Equal to the identifier above except for the last byte, 9 in place of 8, so a lookup that
// compared only a part of it would mix the two up.
constexpr _GUID kAxisB = {0x1, 0x2, 0x3, {1, 2, 3, 4, 5, 6, 7, 9}};

// The registry outlives a single test. It is emptied before each one, so that earlier collections
// can't be found, and again after it, so that none are left to other tests.
class CProfilesTest : public ::testing::Test {
 protected:
  void SetUp() override { pavix::standin::resetProfileRegistry(); }
  void TearDown() override { pavix::standin::resetProfileRegistry(); }
};

// The stake of the one point serves as a mark by which a test recognises this profile in a
// collection.
pavix::CDesignProfile designWithPointAt(double stake) {
  pavix::CDesignProfile design;
  design.DesignElevArray().append(pavix::CDesignElevData(stake, 0.0));
  return design;
}

TEST_F(CProfilesTest, CollectionsAreFoundByTheWholeIdentifier) {
  EXPECT_EQ(CProfiles::GetInstance(kAxisA), nullptr);
  CProfiles& a = createProfiles(kAxisA);
  EXPECT_EQ(CProfiles::GetInstance(kAxisA), &a);
  // Differs from A in the last byte only.
  EXPECT_EQ(CProfiles::GetInstance(kAxisB), nullptr);
  // Creating for an identifier that already has a collection returns the same object, so
  // references held by the caller stay good.
  EXPECT_EQ(&createProfiles(kAxisA), &a);
  pavix::standin::removeProfiles(kAxisA);
  EXPECT_EQ(CProfiles::GetInstance(kAxisA), nullptr);
}

TEST_F(CProfilesTest, CountsByKindAndIndexesTheWholeCollection) {
  CProfiles& profiles = createProfiles(kAxisA);
  // Kinds alternate: ground at indexes 0 and 2, design at 1 and 3. A default-made profile counts
  // as ground.
  addProfile(profiles, CProfile());
  addProfile(profiles, CProfile(designWithPointAt(10)));
  addProfile(profiles, CProfile());
  addProfile(profiles, CProfile(designWithPointAt(20)));
  EXPECT_EQ(profiles.Count(pavix::kAnyProfile), 4);
  EXPECT_EQ(profiles.Count(pavix::kGroundProfile), 2);
  EXPECT_EQ(profiles.Count(pavix::kDesignLine), 2);
  ASSERT_NE(profiles.Item(1), nullptr);
  EXPECT_TRUE(profiles.Item(1)->IsDesignProfile());
  EXPECT_FALSE(profiles.Item(2)->IsDesignProfile());
  EXPECT_EQ(profiles.Item(-1), nullptr);
  // With four profiles the last index is 3, so 4 is the first one past the end and yields null, as
  // a negative index does.
  EXPECT_EQ(profiles.Item(4), nullptr);
  // The highest-index design profile: the one with its point at 20.
  ASSERT_NE(lastDesignProfile(profiles), nullptr);
  EXPECT_EQ(lastDesignProfile(profiles)->DesignElevArray()[0].stake, 20);
}

// Null is the answer both for an empty collection and for one that holds ground profiles only, so
// callers must test for it.
TEST_F(CProfilesTest, ACollectionWithoutDesignProfileHasNoLastOne) {
  CProfiles& profiles = createProfiles(kAxisA);
  EXPECT_EQ(lastDesignProfile(profiles), nullptr);
  addProfile(profiles, CProfile());
  EXPECT_EQ(lastDesignProfile(profiles), nullptr);
}

}  // namespace
