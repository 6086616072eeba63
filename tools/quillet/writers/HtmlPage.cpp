// The frame of the tool's XHTML pages: one style sheet, readable on screen and in print.
#include "writers/HtmlPage.h"

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Builds a page as one string: the XML prologue, a head with the style sheet embedded, then the
// caller's body. The page title and the text of cells are escaped on the way, while body markup
// goes in as given, so callers escape their own text, for cells with htmlCellText. The style text
// is also put in unescaped and is parsed as XML in XHTML, so it must stay free of "<" and "&".
const char* const kStyle = R"css(
body { font-family: "DejaVu Sans", Arial, "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif; font-size: 13px; margin: 1.5em; color: #111; }
h1 { font-size: 20px; margin-bottom: 0.2em; }
h2 { font-size: 16px; margin-top: 1.6em; border-bottom: 1px solid #888; }
h3 { font-size: 14px; margin: 1em 0 0.3em 0; }
p.meta { color: #444; margin-top: 0; }
table.cells { border-collapse: collapse; margin: 0.4em 0 1em 0; max-width: 100%; }
table.cells th, table.cells td { border: 1px solid #999; padding: 2px 4px; }
table.cells td { white-space: nowrap; }
table.cells th { background: #e8edf3; font-weight: 600; font-size: 11px; vertical-align: bottom; }
table.wide { font-size: 10px; width: 100%; }
table.wide th { font-size: 9px; overflow-wrap: anywhere; }
table.wide td { padding: 1px 2px; white-space: normal; }
table.cells td { text-align: right; font-variant-numeric: tabular-nums; }
table.cells tr:nth-child(even) td { background: #f7f7f7; }
dl.legend { columns: 3; font-size: 12px; margin: 0.3em 0 1em 0; }
dl.legend dt { font-weight: 600; float: left; clear: left; width: 5em; }
dl.legend dd { margin: 0 0 0.2em 5.5em; }
div.figure { margin: 0.5em 0 1em 0; }
div.figure svg, div.figure img { max-width: 100%; height: auto; border: 1px solid #ccc; }
div.sections { display: flex; flex-wrap: wrap; gap: 8px; }
div.sections div.figure { width: 48%; margin: 0; }
ul.toc { columns: 2; }
@media print {
  body { margin: 0; font-size: 10px; }
  h2 { page-break-after: avoid; }
  table.cells, div.figure { page-break-inside: avoid; }
  div.sections div.figure { width: 49%; }
}
)css";

}  // namespace

std::string htmlPage(const std::string& title, const std::string& bodyMarkup, Language language) {
  const std::string lang = language == Language::Chinese ? "zh-CN" : "en";
  // The XML declaration has to be the very first characters of the document, so nothing may be
  // written ahead of it. The language goes into both lang and xml:lang, for HTML and XML readers.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" +
         lang + "\" xml:lang=\"" + lang + "\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
         xmlEscape(title) + "</title>\n<style type=\"text/css\">" + kStyle + "</style>\n</head>\n<body>\n" +
         bodyMarkup + "</body>\n</html>\n";
}

// Cuts the text at its line breaks and escapes each piece before the tag is added, since escaping
// afterwards would turn <br/> into visible text. "a\nb" becomes "a<br/>b", a break at the end
// leaves a final <br/>, and an empty text gives an empty result.
std::string htmlCellText(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    out += xmlEscape(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return out;
    out += "<br/>";
    start = nl + 1;
  }
}

}  // namespace quillet::cli
