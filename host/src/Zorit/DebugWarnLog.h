// What the stand-in's debug message service has recorded, for tests to read and clear.
#pragma once
#include <string>
#include <vector>

namespace zorit::standin {

// One ShowDebugWarn call with its six arguments.
struct DebugWarning {
  std::string file;
  int line = 0;
  std::string function;
  std::wstring message;
  std::wstring author;
  std::wstring date;
};

// The warnings reported since the last clear, oldest first.
const std::vector<DebugWarning>& RecordedDebugWarnings();
void ClearDebugWarnings();

}  // namespace zorit::standin
