// The stand-in's debug message service: records every warning and prints it to stderr.
#include "Zorit/DebugMessageMgr.h"

#include <QString>
#include <cstdio>

#include "Zorit/DebugWarnLog.h"

namespace {

// Keeps reported warnings in one process-wide list and echoes each to stderr as it arrives. The
// list is a function-local static built on first use, so a warning raised during static
// initialisation still finds it ready. RecordedDebugWarnings returns a reference to this same
// list, so a reader sees later warnings and clears in it.
std::vector<zorit::standin::DebugWarning>& warningLog() {
  static std::vector<zorit::standin::DebugWarning> log;
  return log;
}

std::string toUtf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

}  // namespace

namespace zorit {

const DebugMessageMgr* DebugMessageMgr::GetDebugMessageMgr() {
  static const DebugMessageMgr manager;
  return &manager;
}

void DebugMessageMgr::ShowDebugWarn(const std::string& file, int line, const std::string& function,
                                    const std::wstring& message, const std::wstring& author,
                                    const std::wstring& date) const {
  warningLog().push_back({file, line, function, message, author, date});
  // The UTF-8 temporaries live until this statement ends, so their c_str() pointers stay valid
  // throughout the call.
  std::fprintf(stderr, "%s:%d: warning in %s: %s [%s, %s]\n", file.c_str(), line, function.c_str(),
               toUtf8(message).c_str(), toUtf8(author).c_str(), toUtf8(date).c_str());
}

}  // namespace zorit

namespace zorit::standin {

const std::vector<DebugWarning>& RecordedDebugWarnings() { return warningLog(); }

void ClearDebugWarnings() { warningLog().clear(); }

}  // namespace zorit::standin
