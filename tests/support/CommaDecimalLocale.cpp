// A process locale whose decimal separator is a comma: an installed one, or one compiled on the spot.
#include "support/CommaDecimalLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace quillet::test {

namespace {

bool decimalPointIsComma() {
  const std::lconv* conv = std::localeconv();
  return conv && conv->decimal_point && std::strcmp(conv->decimal_point, ",") == 0;
}

bool selectNumericLocale(const char* name) { return std::setlocale(LC_NUMERIC, name) && decimalPointIsComma(); }

bool selectInstalledCommaLocale() {
  static const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                           "nl_NL.UTF-8", "es_ES.UTF-8", "de_DE",       "German"};
  for (const char* name : candidates) {
    if (selectNumericLocale(name)) return true;
  }
  return false;
}

#if !defined(_WIN32)
// Compiles a locale that defines only LC_NUMERIC, with ',' as decimal point, and selects it through
// LOCPATH. The files can go once selected: the C library has read them.
bool selectCompiledCommaLocale() {
  char folderTemplate[] = "/tmp/quillet-comma-locale-XXXXXX";
  if (!mkdtemp(folderTemplate)) return false;
  const std::filesystem::path folder(folderTemplate);
  {
    std::ofstream source(folder / "comma.src");
    source << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n";
  }
  // -c writes the locale although the other categories are missing (and then exits non-zero).
  const std::string command = "localedef -c -i '" + (folder / "comma.src").string() + "' -f UTF-8 '" +
                              (folder / "comma.UTF-8").string() + "' >/dev/null 2>&1";
  bool selected = false;
  if (std::system(command.c_str()) != -1 && std::filesystem::exists(folder / "comma.UTF-8" / "LC_NUMERIC")) {
    const char* oldPath = std::getenv("LOCPATH");
    const std::string previousPath = oldPath ? oldPath : "";
    setenv("LOCPATH", folder.c_str(), 1);
    selected = selectNumericLocale("comma.UTF-8");
    if (oldPath) {
      setenv("LOCPATH", previousPath.c_str(), 1);
    } else {
      unsetenv("LOCPATH");
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return selected;
}
#else
bool selectCompiledCommaLocale() { return false; }
#endif

}  // namespace

CommaDecimalLocale::CommaDecimalLocale() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  previous_ = current ? current : "C";
  active_ = selectInstalledCommaLocale() || selectCompiledCommaLocale();
  if (!active_) std::setlocale(LC_NUMERIC, previous_.c_str());
}

CommaDecimalLocale::~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

}  // namespace quillet::test
