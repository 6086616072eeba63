// The frame of the tool's XHTML pages: one style sheet, readable on screen and in print.
#pragma once
#include <string>

#include "model/Language.h"

namespace quillet::cli {

// A complete XHTML document (well-formed XML) with `title` and the given body markup, its lang
// attribute that of `language`.
std::string htmlPage(const std::string& title, const std::string& bodyMarkup, Language language = Language::English);
// A cell's text for HTML: escaped, its line breaks (multi-value cells) as <br/>.
std::string htmlCellText(const std::string& utf8Text);

}  // namespace quillet::cli
