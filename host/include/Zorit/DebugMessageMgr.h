// The platform's debug message service: warnings from add-ins, with where they came from.
#pragma once
#include <string>

namespace zorit {

class DebugMessageMgr {
 public:
  // The one message manager of the process; never null.
  static const DebugMessageMgr* GetDebugMessageMgr();

  // Reports a warning: the source file path, the source line, the function name, the message,
  // an author tag and a date text. Returns at once; the caller goes on with its own result.
  void ShowDebugWarn(const std::string& file, int line, const std::string& function, const std::wstring& message,
                     const std::wstring& author, const std::wstring& date) const;

 private:
  DebugMessageMgr() = default;
};

}  // namespace zorit
