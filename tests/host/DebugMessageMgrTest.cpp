// The debug message service records every warning with all six of its fields.
#include "Zorit/DebugMessageMgr.h"

#include <gtest/gtest.h>

#include "Zorit/DebugWarnLog.h"

namespace {

using zorit::standin::ClearDebugWarnings;
using zorit::standin::RecordedDebugWarnings;

// The recorded warnings outlive a single test, so the log is emptied both before and after each
// one. Without that, the exact count of two and the fixed indexes in the test would depend on what
// ran earlier in the same process.
class DebugMessageMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDebugWarnings(); }
  void TearDown() override { ClearDebugWarnings(); }
};

TEST_F(DebugMessageMgrTest, RecordsWarningsInOrderUntilCleared) {
  const zorit::DebugMessageMgr* manager = zorit::DebugMessageMgr::GetDebugMessageMgr();
  ASSERT_NE(manager, nullptr);
  // A second request must give the same pointer, so callers can fetch the manager afresh at each
  // use.
  EXPECT_EQ(manager, zorit::DebugMessageMgr::GetDebugMessageMgr());
  manager->ShowDebugWarn("/src/a.cpp", 12, "First", L"no road", L"qa", L"2021-08-08");
  manager->ShowDebugWarn("/src/b.cpp", 34, "Second", L"道路为空", L"", L"");

  const auto& warnings = RecordedDebugWarnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].file, "/src/a.cpp");
  EXPECT_EQ(warnings[0].line, 12);
  EXPECT_EQ(warnings[0].function, "First");
  EXPECT_EQ(warnings[0].message, L"no road");
  EXPECT_EQ(warnings[0].author, L"qa");
  EXPECT_EQ(warnings[0].date, L"2021-08-08");
  EXPECT_EQ(warnings[1].function, "Second");
  EXPECT_EQ(warnings[1].message, L"道路为空");

  ClearDebugWarnings();
  // The list is fetched again after clearing, so the check sees its current state.
  EXPECT_TRUE(RecordedDebugWarnings().empty());
}

}  // namespace
