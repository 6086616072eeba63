// The add-in's lookups of the host database, the terrain registry and the objects of one class.
#include "Quillet/detail/HostLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PavixCore/IqTerrainObjs.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinSys.h"
#include "PavixCore/StandinTerrainObjs.h"
#include "Road/CRBRoadObj.h"
#include "Terrain/CRBTerrainObj.h"

namespace {

using pavix::CRBRoadObj;
using pavix::CRBTerrainObj;
using pavix::standin::StandinDatabase;
using pavix::standin::StandinSys;
using pavix::standin::StandinTerrainObjs;
using quillet::detail::GetAllDbObjects;
using quillet::detail::getDatabase;
using quillet::detail::getTerrainObjs;

// The host's system object, database and terrain registry are shared by all tests in the process.
// Resetting them on both sides of each test keeps added objects, replaced interfaces and a
// switched-off system from reaching the next one.
class HostLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { pavix::standin::ResetHost(); }
  void TearDown() override { pavix::standin::ResetHost(); }
};

TEST_F(HostLookupTest, FindsTheSystemsInterfaces) {
  EXPECT_EQ(getDatabase(), &StandinDatabase::Instance());
  EXPECT_EQ(getTerrainObjs(), &StandinTerrainObjs::Instance());
}

TEST_F(HostLookupTest, NoSystemObjectGivesNull) {
  // Both lookups go through the system object, so switching it off must make each of them give
  // null instead of failing. The fixture's reset brings it back.
  StandinSys::Instance().SetAvailable(false);
  EXPECT_EQ(getDatabase(), nullptr);
  EXPECT_EQ(getTerrainObjs(), nullptr);
}

// One wrong answer from the host: id selects the interface to replace, answer is the object handed
// out for it, and lookupIsNull calls the matching lookup. The callable lets lookups with different
// return types share one table.
struct InterfaceCase {
  const char* name;
  const char* id;
  pavix::RBObject* answer;
  std::function<bool()> lookupIsNull;
};

TEST_F(HostLookupTest, AnInterfaceOfTheWrongTypeOrNoneGivesNull) {
  // The host is given only a raw pointer to this local object, so it must stay alive while the
  // rows below use it.
  pavix::RBObject plainObject;
  const InterfaceCase cases[] = {
      {"database is a plain object", pavix::IqDatabase::kInterfaceId, &plainObject,
       [] { return getDatabase() == nullptr; }},
      {"database is the terrain registry", pavix::IqDatabase::kInterfaceId, &StandinTerrainObjs::Instance(),
       [] { return getDatabase() == nullptr; }},
      {"database is missing", pavix::IqDatabase::kInterfaceId, nullptr, [] { return getDatabase() == nullptr; }},
      {"terrain registry is a plain object", pavix::IqTerrainObjs::kInterfaceId, &plainObject,
       [] { return getTerrainObjs() == nullptr; }},
      {"terrain registry is the database", pavix::IqTerrainObjs::kInterfaceId, &StandinDatabase::Instance(),
       [] { return getTerrainObjs() == nullptr; }},
      {"terrain registry is missing", pavix::IqTerrainObjs::kInterfaceId, nullptr,
       [] { return getTerrainObjs() == nullptr; }},
  };
  for (const InterfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the normal host, so only the interface named in that row is replaced.
    pavix::standin::ResetHost();
    StandinSys::Instance().SetInterface(c.id, c.answer);
    EXPECT_TRUE(c.lookupIsNull());
  }
}

TEST_F(HostLookupTest, NothingListedLeavesTheOutputUntouched) {
  // The database is not empty, so a result of 0 shows that listing goes by class and not by
  // whether anything is stored.
  StandinDatabase::Instance().Add(std::make_shared<CRBTerrainObj>());  // listed under another class
  const auto sentinel = std::make_shared<CRBRoadObj>();
  // The element already present would reveal a clear or a resize of the output when nothing is
  // found.
  std::vector<std::shared_ptr<CRBRoadObj>> roads{sentinel};
  EXPECT_EQ(GetAllDbObjects(getDatabase(), roads), 0);
  ASSERT_EQ(roads.size(), 1u);
  EXPECT_EQ(roads[0], sentinel);
}

TEST_F(HostLookupTest, AppendsSharedObjectsInDatabaseOrderWithoutClearing) {
  const auto first = std::make_shared<CRBRoadObj>();
  const auto second = std::make_shared<CRBRoadObj>();
  StandinDatabase::Instance().Add(first);
  StandinDatabase::Instance().Add(std::make_shared<CRBTerrainObj>());
  StandinDatabase::Instance().Add(second);
  const auto sentinel = std::make_shared<CRBRoadObj>();
  std::vector<std::shared_ptr<CRBRoadObj>> roads{sentinel};

  // The result counts the objects listed by this call, not the size of the vector: 2 are added to
  // the 1 already there, which makes 3. The terrain object stored between the roads is passed over
  // without leaving a gap.
  EXPECT_EQ(GetAllDbObjects(getDatabase(), roads), 2);
  ASSERT_EQ(roads.size(), 3u);
  EXPECT_EQ(roads[0], sentinel);
  EXPECT_EQ(roads[1], first);
  EXPECT_EQ(roads[2], second);
  // Shared with the database's pointer, not a second owner of the same object.
  EXPECT_FALSE(roads[1].owner_before(first) || first.owner_before(roads[1]));
}

TEST_F(HostLookupTest, AnObjectOfAnotherTypeGivesAnEmptyPointer) {
  const auto road = std::make_shared<CRBRoadObj>();
  // This lists a terrain object under the road class name, so the listing finds it but the cast to
  // a road fails.
  StandinDatabase::Instance().AddAs(CRBRoadObj::staticMetaObject.className(), std::make_shared<CRBTerrainObj>());
  StandinDatabase::Instance().Add(road);
  std::vector<std::shared_ptr<CRBRoadObj>> roads;

  EXPECT_EQ(GetAllDbObjects(getDatabase(), roads), 2);  // the count of listed objects, cast or not
  ASSERT_EQ(roads.size(), 2u);
  // The failed cast keeps its place as an empty pointer, so positions still match the listing.
  // Callers must test each element before using it, since the returned count includes such
  // entries.
  EXPECT_EQ(roads[0], nullptr);
  EXPECT_EQ(roads[1], road);
}

TEST_F(HostLookupTest, ANullDatabaseListsNothing) {
  std::vector<std::shared_ptr<CRBRoadObj>> roads;
  // A null database is what getDatabase gives when the system is missing, so its result can be
  // passed straight on to the listing without a check.
  EXPECT_EQ(GetAllDbObjects<CRBRoadObj>(nullptr, roads), 0);
  EXPECT_TRUE(roads.empty());
}

TEST_F(HostLookupTest, TerrainRegistryFindsByIdentifier) {
  const GUID known = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Differs from the known identifier only in its last byte, 9 instead of 8, so a comparison that
  // stopped short of the full GUID would find the wrong terrain.
  const GUID unknown = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 9}};
  const auto terrain = std::make_shared<CRBTerrainObj>(known);
  StandinTerrainObjs::Instance().Add(known, terrain);
  // Stops the test here if the registry is missing, because the next lines dereference the
  // pointer.
  ASSERT_NE(getTerrainObjs(), nullptr);
  EXPECT_EQ(getTerrainObjs()->GetTerrainObj(known), terrain);
  EXPECT_EQ(getTerrainObjs()->GetTerrainObj(unknown), nullptr);
  EXPECT_EQ(getTerrainObjs()->GetTerrainObj(kNullGuid), nullptr);
}

}  // namespace
