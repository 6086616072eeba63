// The language of the report and of the HTML tables: headings, titles and legends. Cell texts are
// always the library's own, whatever the language.
#pragma once
#include <string>

namespace quillet::cli {

enum class Language { English, Chinese };

// The command line's --lang value ("en" or "zh") as a language.
inline Language languageNamed(const std::string& name) { return name == "zh" ? Language::Chinese : Language::English; }

}  // namespace quillet::cli
