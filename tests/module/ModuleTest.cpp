// The add-in's entry points do nothing, whenever and however often they are called.
#include "Quillet/Module.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "PavixCore/StandinSys.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/detail/HostLookup.h"
#include "Zorit/DebugWarnLog.h"

namespace {

// The exact pointer types are compared, so giving either entry point a parameter or a result stops
// the build here.
static_assert(std::is_same<decltype(&InitializeAddin), void (*)()>::value, "no arguments, no result");
static_assert(std::is_same<decltype(&UnInitializeAddin), void (*)()>::value, "no arguments, no result");

enum class Call { Init, UnInit };

struct SequenceCase {
  const char* name;
  std::vector<Call> calls;
};

// What the library answers without any entry point having been called.
struct Observation {
  pavix::IqDatabase* database;
  int tableType;
  bool byFile;
  std::size_t warnings;
};

// Builds a new table on each call, so the type and by-file flag are those of a freshly constructed
// table, not values kept from an earlier observation.
Observation observe() {
  const CDrawMainPtTable table;
  return {quillet::detail::getDatabase(), static_cast<int>(table.GetTableType()), table.IsByFile(),
          zorit::standin::RecordedDebugWarnings().size()};
}

TEST(ModuleEntryPoints, AnyOrderAndCountChangesNothing) {
  pavix::standin::ResetHost();
  // Taken once, after the reset and before the first case. The host is not reset between cases, so
  // a lasting change made by one sequence also shows up in the cases after it.
  const Observation before = observe();
  // The empty sequence comes first: it checks that observing twice in a row gives equal results by
  // itself.
  const SequenceCase cases[] = {
      {"none", {}},
      {"uninitialise without initialise", {Call::UnInit}},
      {"initialise twice", {Call::Init, Call::Init}},
      {"uninitialise twice", {Call::Init, Call::UnInit, Call::UnInit}},
      {"usual pair, repeated", {Call::Init, Call::UnInit, Call::Init, Call::UnInit}},
      {"left initialised", {Call::Init}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Call call : c.calls) {
      if (call == Call::Init) {
        InitializeAddin();
      } else {
        UnInitializeAddin();
      }
    }
    const Observation after = observe();
    // Compares the pointer itself, not the contents of the database.
    EXPECT_EQ(after.database, before.database);
    EXPECT_EQ(after.tableType, before.tableType);
    EXPECT_EQ(after.byFile, before.byFile);
    EXPECT_EQ(after.warnings, before.warnings);
  }
}

}  // namespace
