// The exported table classes: defaults, kinds, the table count, and copies that stand alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Quillet/CDrawHCurveTable.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/CDrawStkCoordTable.h"
#include "Quillet/CDrawSuperElevTable.h"
#include "Quillet/CDrawTable.h"
#include "Quillet/CDrawTableRange.h"
#include "Quillet/CDrawVCurveTable.h"
#include "Quillet/CDrawWidenTable.h"
#include "Quillet/CPlanerLineTable.h"

namespace {

// Differs from kNullGuid, so a copy that drops the GUID cannot pass for a good one. All sixteen
// bytes are different, from 1 to 16, so a byte lost or moved in copying shows up as well.
constexpr _GUID kSomeGuid = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};

// Copies the elements into a standard vector, so a whole list is checked in one comparison, length
// and order included. An empty array gives an empty vector.
std::vector<double> contents(const lumo::Array<double, lumo::MemoryAllocator<double>>& a) {
  return std::vector<double>(a.begin(), a.end());
}

// One row of the defaults check. The factory returns the object as a base pointer, so the loop
// handles the nine classes alike, and isRange says whether a cast down to CDrawTableRange must
// succeed.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<CDrawTable>()> make;
  int expectedType;
  bool isRange;
};

// Instantiated once per class to fill KindCase::make. T needs a default constructor and must
// derive from CDrawTable, because the returned pointer is converted to the base type.
template <class T>
std::unique_ptr<CDrawTable> make() {
  return std::make_unique<T>();
}

TEST(CDrawTableFamily, DefaultObjectsReportTheirKind) {
  // Kinds from the table family's type list: 6 for the bases, the horizontal curve and widening tables.
  const KindCase cases[] = {
      {"CDrawTable", make<CDrawTable>, 6, false},
      {"CDrawTableRange", make<CDrawTableRange>, 6, true},
      {"CDrawHCurveTable", make<CDrawHCurveTable>, 6, true},
      {"CDrawMainPtTable", make<CDrawMainPtTable>, 1, true},
      {"CDrawStkCoordTable", make<CDrawStkCoordTable>, 2, true},
      {"CPlanerLineTable", make<CPlanerLineTable>, 3, true},
      {"CDrawVCurveTable", make<CDrawVCurveTable>, 4, true},
      {"CDrawSuperElevTable", make<CDrawSuperElevTable>, 5, true},
      {"CDrawWidenTable", make<CDrawWidenTable>, 6, true},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed through the base pointer: the destructors are virtual.
    const std::unique_ptr<CDrawTable> table = c.make();
    // Four of the classes share kind 6, so the kind alone does not tell a plain CDrawTable from a
    // range table; the dynamic_cast below does.
    EXPECT_EQ(static_cast<int>(table->GetTableType()), c.expectedType);
    EXPECT_EQ(table->GetTableCount(), 0);
    EXPECT_EQ(table->m_nHostSetting1, 4);
    EXPECT_EQ(table->m_dHostSetting2, 0.0);
    EXPECT_EQ(table->m_nHostSetting5, 3);
    // The cast gives null only for the plain CDrawTable case; the other eight must have
    // CDrawTableRange among their bases.
    EXPECT_EQ(dynamic_cast<CDrawTableRange*>(table.get()) != nullptr, c.isRange);
  }
}

TEST(CDrawTableFamily, TableCountIsStoredUnchecked) {
  // Negative and extreme values have to come back unchanged, so clamping or rejecting a count in
  // the setter breaks this test. setBaseFields also relies on this when it stores -5.
  const int counts[] = {-5, 0, 7, INT_MAX, INT_MIN};
  for (const int count : counts) {
    SCOPED_TRACE(count);
    // A new table for each value, so a setter that ignored its argument could not pass on a count
    // left by the previous round.
    CDrawTable table;
    table.SetTableCount(count);
    EXPECT_EQ(table.GetTableCount(), count);
  }
}

TEST(CDrawTableFamily, FileTablesStartWithoutAFile) {
  // A const object without an initializer compiles only if its class initializes itself, through a
  // constructor or member initializers. Being const, it also requires the accessors called on it
  // to be const members.
  const CDrawMainPtTable mainPoints;
  EXPECT_FALSE(mainPoints.IsByFile());
  EXPECT_TRUE(mainPoints.GetFilePath().IsEmpty());
  EXPECT_EQ(mainPoints.m_dStartStake, 0.0);
  EXPECT_EQ(mainPoints.m_dEndStake, 0.0);

  const CDrawVCurveTable verticalCurves;
  EXPECT_TRUE(verticalCurves.GetFilePath().IsEmpty());
  EXPECT_EQ(verticalCurves.m_dStartStake, 0.0);
  EXPECT_EQ(verticalCurves.m_dEndStake, 0.0);

  const CDrawHCurveTable horizontalCurves;
  EXPECT_TRUE(horizontalCurves.GetFilePath().IsEmpty());
}

TEST(CDrawTableFamily, OtherTablesStartEmpty) {
  const CDrawWidenTable widening;
  // With no road assigned the getter must return the null GUID, not indeterminate memory.
  EXPECT_TRUE(widening.GetRoad() == kNullGuid);

  const CPlanerLineTable lines;
  EXPECT_TRUE(lines.m_arrElementStakes.isEmpty());
  EXPECT_EQ(lines.m_dStartStake, 0.0);
  EXPECT_EQ(lines.m_dEndStake, 0.0);

  const CDrawStkCoordTable stakes;
  EXPECT_TRUE(stakes.m_arrStakes.isEmpty());
  EXPECT_EQ(stakes.m_dOffset, 0.0);

  const CDrawSuperElevTable superelevation;
  EXPECT_EQ(superelevation.m_dStartStake, 0.0);
  EXPECT_EQ(superelevation.m_dEndStake, 0.0);
}

// Every field of the base parts set away from its default.
void setBaseFields(CDrawTableRange& table) {
  // The values differ from the defaults checked above (4, 0.0, 0 and 3, stakes 0.0), so a field
  // skipped by a copy is noticed. The table kind is not set here; it stays as the constructor left
  // it.
  table.m_nHostSetting1 = 11;
  table.m_dHostSetting2 = 2.5;
  table.SetTableCount(-5);
  table.m_nHostSetting5 = 13;
  table.m_dStartStake = 100.0;
  table.m_dEndStake = 1500.0;
  table.m_bHostFlag = true;
}

// Counterpart of setBaseFields: the numbers in both must change together. The kind is a parameter
// because it depends on the class, 4 for vertical curves and 6 for widening. Exact comparison of
// the doubles is fine, since they are only copied, never computed.
void expectBaseFields(const CDrawTableRange& table, int type) {
  EXPECT_EQ(table.m_nHostSetting1, 11);
  EXPECT_EQ(table.m_dHostSetting2, 2.5);
  EXPECT_EQ(static_cast<int>(table.GetTableType()), type);
  EXPECT_EQ(table.GetTableCount(), -5);
  EXPECT_EQ(table.m_nHostSetting5, 13);
  EXPECT_EQ(table.m_dStartStake, 100.0);
  EXPECT_EQ(table.m_dEndStake, 1500.0);
  EXPECT_TRUE(table.m_bHostFlag);
}

TEST(CDrawTableFamily, CopyAndAssignmentCarryEveryField) {
  CDrawVCurveTable source;
  setBaseFields(source);
  source.m_guidProfile = kSomeGuid;
  source.m_bByFile = true;
  source.m_strFilePath = L"C:\\roads\\profile.txt";

  const CDrawVCurveTable copied(source);
  CDrawVCurveTable assigned;
  // Kept apart from the declaration on purpose of coverage: written as one statement with an
  // initializer, it would run the copy constructor again instead of the assignment operator.
  assigned = source;
  // Pointers let one loop check both results without making further copies.
  const CDrawVCurveTable* const copies[] = {&copied, &assigned};
  for (const CDrawVCurveTable* table : copies) {
    expectBaseFields(*table, 4);
    EXPECT_TRUE(table->GetProfile() == kSomeGuid);
    EXPECT_TRUE(table->IsByFile());
    EXPECT_EQ(table->GetFilePath(), CZelString(L"C:\\roads\\profile.txt"));
  }

  CDrawWidenTable widening;
  setBaseFields(widening);
  widening.m_guidRoad = kSomeGuid;
  CDrawWidenTable wideningCopy;
  wideningCopy = widening;
  expectBaseFields(wideningCopy, 6);
  EXPECT_TRUE(wideningCopy.GetRoad() == kSomeGuid);
}

TEST(CDrawTableFamily, CopiesDoNotShareStakeListsOrPaths) {
  CPlanerLineTable lines;
  lines.m_arrElementStakes.append(10.0);
  lines.m_arrElementStakes.append(20.0);
  const CPlanerLineTable linesCopy(lines);
  CPlanerLineTable linesAssigned;
  linesAssigned = lines;
  // Appended only after both copies exist. If they shared the list with the source, they would
  // show 30 as a third element.
  lines.m_arrElementStakes.append(30.0);
  EXPECT_EQ(contents(linesCopy.m_arrElementStakes), (std::vector<double>{10.0, 20.0}));
  EXPECT_EQ(contents(linesAssigned.m_arrElementStakes), (std::vector<double>{10.0, 20.0}));
  EXPECT_EQ(contents(lines.m_arrElementStakes), (std::vector<double>{10.0, 20.0, 30.0}));

  CDrawStkCoordTable stakes;
  stakes.m_arrStakes.append(5.0);
  stakes.m_dOffset = -3.5;
  CDrawStkCoordTable stakesCopy(stakes);
  // The opposite direction: the copy is changed and the source must keep 5.0. Overwriting an
  // element in place needs no new storage, so a shared buffer would be exposed here even if
  // appending happened to separate the two.
  stakesCopy.m_arrStakes[0] = 6.0;
  EXPECT_EQ(contents(stakes.m_arrStakes), (std::vector<double>{5.0}));
  EXPECT_EQ(stakesCopy.m_dOffset, -3.5);

  CDrawMainPtTable mainPoints;
  mainPoints.m_strFilePath = L"a.txt";
  const CDrawMainPtTable mainPointsCopy(mainPoints);
  // Replacing the source's path after the copy must leave the copy at a.txt.
  mainPoints.m_strFilePath = L"b.txt";
  EXPECT_EQ(mainPointsCopy.GetFilePath(), CZelString(L"a.txt"));
}

TEST(CDrawTableFamily, RowRecordsStartWithEmptyCells) {
  const MAINPOINT_STRUCT row;
  // The list holds addresses, so the record's own cells are examined rather than copies of the
  // strings.
  for (const CZelString* cell : {&row.strAxisName, &row.strPointName, &row.strStake, &row.strX, &row.strY,
                                 &row.strAzimuth}) {
    EXPECT_TRUE(cell->IsEmpty());
  }
  MAINPOINT_STRUCT filled;
  filled.strStake = L"K0+100.000";
  const MAINPOINT_STRUCT copy(filled);
  filled.strStake = L"changed";
  EXPECT_EQ(copy.strStake, CZelString(L"K0+100.000"));
}

// Addresses of `fields` in the order given, as offsets from the object's own address.
template <class T>
std::vector<std::ptrdiff_t> offsetsIn(const T& object, std::initializer_list<const void*> fields) {
  std::vector<std::ptrdiff_t> offsets;
  for (const void* field : fields) {
    // Byte distance from the start of the object, so the fields must belong to that same object.
    // Measuring on a live object also covers inherited members, where offsetof is not guaranteed
    // for such classes.
    offsets.push_back(static_cast<const char*>(field) - reinterpret_cast<const char*>(&object));
  }
  return offsets;
}

// The host sets the members directly, so their order in memory is part of the contract: the five
// of the base, the range's three after them, then each table's own fields, each in its order.
TEST(CDrawTableFamily, MembersLieInTheHostsOrder) {
  const CDrawHCurveTable hcurve;
  const CDrawMainPtTable mainPoints;
  const CDrawStkCoordTable stakeCoords;
  const CPlanerLineTable lines;
  const CDrawVCurveTable vcurve;
  const CDrawWidenTable widen;
  struct Case {
    const char* name;
    std::vector<std::ptrdiff_t> offsets;
  };
  // The first case covers the base and range members through one derived table. The others start
  // at m_bHostFlag, the last range member, which ties each table's own fields to the end of the
  // shared part.
  const Case cases[] = {
      {"base and range",
       offsetsIn(hcurve, {&hcurve.m_nHostSetting1, &hcurve.m_dHostSetting2, &hcurve.m_eTableType, &hcurve.m_nTableCount,
                          &hcurve.m_nHostSetting5, &hcurve.m_dStartStake, &hcurve.m_dEndStake, &hcurve.m_bHostFlag,
                          &hcurve.m_bByFile, &hcurve.m_strFilePath})},
      {"main points",
       offsetsIn(mainPoints, {&mainPoints.m_bHostFlag, &mainPoints.m_bByFile, &mainPoints.m_strFilePath})},
      {"stake coordinates",
       offsetsIn(stakeCoords, {&stakeCoords.m_bHostFlag, &stakeCoords.m_arrStakes, &stakeCoords.m_dOffset})},
      {"lines", offsetsIn(lines, {&lines.m_bHostFlag, &lines.m_arrElementStakes})},
      {"vertical curves",
       offsetsIn(vcurve, {&vcurve.m_bHostFlag, &vcurve.m_guidProfile, &vcurve.m_bByFile, &vcurve.m_strFilePath})},
      {"widening", offsetsIn(widen, {&widen.m_bHostFlag, &widen.m_guidRoad})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.offsets.front(), 0);  // after the virtual table pointer
    // Only the order is checked, not exact distances, so padding and pointer size may vary. The
    // reported index is that of the later field of the pair.
    for (std::size_t i = 1; i < c.offsets.size(); ++i) EXPECT_LT(c.offsets[i - 1], c.offsets[i]) << "field " << i;
  }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The virtual-table slot of a virtual member function under the Itanium C++ ABI: its pointer to
// member holds one more than the byte offset of its slot. -1 for a function that is not virtual.
template <class Function>
std::ptrdiff_t virtualSlot(Function function) {
  // Mirrors the two words of the pointer to member: a function address or encoded slot, then the
  // adjustment applied to the object pointer.
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(Function) == sizeof(Representation), "an Itanium pointer to member function");
  Representation r;
  // Copying the bytes reads the representation without breaking the aliasing rules; the size check
  // above keeps the copy within both objects.
  std::memcpy(&r, &function, sizeof r);
  // On these processors the ABI marks a virtual function by an odd first word, while a plain
  // function address is even.
  if ((r.pointer & 1u) == 0) return -1;
  // For slot 2 with 8-byte pointers the word is 17, and (17 - 1) / 8 = 2; with 4-byte pointers it
  // is 9, and (9 - 1) / 4 = 2.
  return static_cast<std::ptrdiff_t>((r.pointer - 1) / sizeof(void*));
}
#endif

// The host calls the accessors through the virtual table: slots 0 and 1 hold the destructor (this
// ABI gives it two), then the accessors in the host's order.
TEST(CDrawTableFamily, VirtualAccessorsInTheHostsSlots) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  // A new virtual function in either base class would take slot 2 and push these accessors down,
  // as would swapping the two declarations.
  EXPECT_EQ(virtualSlot(&CDrawHCurveTable::IsByFile), 2);
  EXPECT_EQ(virtualSlot(&CDrawHCurveTable::GetFilePath), 3);
  EXPECT_EQ(virtualSlot(&CDrawMainPtTable::IsByFile), 2);
  EXPECT_EQ(virtualSlot(&CDrawMainPtTable::GetFilePath), 3);
  EXPECT_EQ(virtualSlot(&CDrawVCurveTable::IsByFile), 2);
  EXPECT_EQ(virtualSlot(&CDrawVCurveTable::GetFilePath), 3);
  // Each table class continues from the inherited slots on its own, so GetRoad has the same number
  // as IsByFile in the other classes.
  EXPECT_EQ(virtualSlot(&CDrawWidenTable::GetRoad), 2);
  EXPECT_EQ(virtualSlot(&CDrawVCurveTable::GetProfile), -1);  // not virtual
#else
  // Elsewhere the test is reported as skipped rather than passed, so the slot order does not
  // appear to have been checked.
  GTEST_SKIP() << "virtual-table slots are read under the Itanium C++ ABI only";
#endif
}

}  // namespace
