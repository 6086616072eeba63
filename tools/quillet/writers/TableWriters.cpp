// Tables as CSV, JSON and XHTML. Cells are written exactly as the library produced them.
#include "writers/TableWriters.h"

#include "model/TableColumns.h"
#include "writers/HtmlPage.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

std::string csvRow(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + csvCell(cells[i]);
  return line + "\n";
}

void appendJsonTextArray(std::string& out, const std::vector<std::string>& items) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    appendJsonString(out, items[i]);
  }
  out += ']';
}

constexpr std::size_t kWideTableColumns = 12;

// A heading with its unit in brackets, as a person reads it: "X (m)"; the bare label without one.
std::string headingWithUnit(const std::string& label, const std::string& unit) {
  return unit.empty() ? label : label + " (" + unit + ")";
}

std::string unitAt(const TableData& t, std::size_t i) { return i < t.units.size() ? t.units[i] : ""; }

std::string labelAt(const TableData& t, std::size_t i, Language language) {
  const ColumnInfo* info = columnInfo(t.kind, t.columns[i]);
  if (language == Language::Chinese && info) return info->zhLabel;
  return i < t.labels.size() ? t.labels[i] : t.columns[i];
}

std::string groupAt(const TableData& t, std::size_t i, Language language) {
  const ColumnInfo* info = columnInfo(t.kind, t.columns[i]);
  return language == Language::Chinese && info ? info->zhGroup : "";
}

// Cell markup that may break after the plus of a station ("K1+<wbr/>234.567"), so that a wide
// table fits the page; the text itself is unchanged.
std::string breakableAfterPlus(const std::string& markup) {
  std::string out;
  for (const char c : markup) out += c == '+' ? std::string("+<wbr/>") : std::string(1, c);
  return out;
}

// The columns a page shows: all but the record's spare cells, which no table fills.
std::vector<std::size_t> shownColumns(const TableData& t) {
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    const ColumnInfo* info = columnInfo(t.kind, t.columns[i]);
    if (!info || info->filled) shown.push_back(i);
  }
  return shown;
}

std::string headingCell(const TableData& t, std::size_t i, Language language, const std::string& span) {
  return "<th" + span + " title=\"" + xmlEscape(t.columns[i]) + "\">" +
         xmlEscape(headingWithUnit(labelAt(t, i, language), unitAt(t, i))) + "</th>";
}

// One header row, or two where runs of columns share a group heading (Chinese drawings group
// the JD's coordinates, the curve elements, the main point stakes).
std::string headerRows(const TableData& t, const std::vector<std::size_t>& shown, Language language) {
  bool grouped = false;
  for (const std::size_t i : shown) grouped = grouped || !groupAt(t, i, language).empty();
  std::string top = "<tr>", below = "<tr>";
  for (std::size_t k = 0; k < shown.size();) {
    const std::string group = groupAt(t, shown[k], language);
    if (group.empty()) {
      top += headingCell(t, shown[k], language, grouped ? " rowspan=\"2\"" : "");
      ++k;
      continue;
    }
    std::size_t n = 0;
    for (; k + n < shown.size() && groupAt(t, shown[k + n], language) == group; ++n)
      below += headingCell(t, shown[k + n], language, "");
    top += "<th colspan=\"" + std::to_string(n) + "\">" + xmlEscape(group) + "</th>";
    k += n;
  }
  return top + "</tr>" + (grouped ? "\n" + below + "</tr>" : "");
}

}  // namespace

std::string tableCsv(const TableData& table) {
  std::vector<std::string> header;
  for (std::size_t i = 0; i < table.columns.size(); ++i)
    header.push_back(headingWithUnit(labelAt(table, i, Language::English), unitAt(table, i)));
  std::string out = csvRow(header);
  for (const auto& row : table.rows) out += csvRow(row);
  return out;
}

std::string tablesCsv(const std::vector<TableData>& tables) {
  std::string out;
  for (const TableData& t : tables) out += "# " + t.kind + "\n" + tableCsv(t) + "\n";
  return out;
}

namespace {

// The table appended to one text, as the section writer does.
void appendTableJson(std::string& out, const TableData& table) {
  out += "{\"table\": ";
  appendJsonString(out, table.kind);
  out += ", \"decimals\": ";
  appendInteger(out, table.decimals);
  out += ", \"from\": ";
  appendShortest(out, table.from);
  out += ", \"to\": ";
  appendShortest(out, table.to);
  out += ",\n \"columns\": ";
  appendJsonTextArray(out, table.columns);
  out += ",\n \"labels\": ";
  appendJsonTextArray(out, table.labels);
  out += ",\n \"units\": ";
  appendJsonTextArray(out, table.units);
  out += ",\n \"rows\": [";
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    out += i ? ",\n  " : "\n  ";
    appendJsonTextArray(out, table.rows[i]);
  }
  out += table.rows.empty() ? "]}\n" : "\n ]}\n";
}

}  // namespace

std::string tableJson(const TableData& table) {
  std::string out;
  appendTableJson(out, table);
  return out;
}

std::string tablesJson(const std::vector<TableData>& tables) {
  std::string out = "{\"tables\": [\n";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i) out += ",\n";
    appendTableJson(out, tables[i]);
  }
  out += "]}\n";
  return out;
}

std::string tableHtmlFragment(const TableData& table, Language language) {
  const std::vector<std::size_t> shown = shownColumns(table);
  // Tables of many columns are set smaller so that they fit the page's width.
  const bool wide = shown.size() > kWideTableColumns;
  const char* cls = wide ? "cells wide" : "cells";
  std::string out = "<table class=\"" + std::string(cls) + "\">\n<thead>" + headerRows(table, shown, language) + "</thead>\n<tbody>\n";
  for (const auto& row : table.rows) {
    out += "<tr>";
    for (const std::size_t i : shown)
      out += "<td>" + (wide ? breakableAfterPlus(htmlCellText(row[i])) : htmlCellText(row[i])) + "</td>";
    out += "</tr>\n";
  }
  if (table.rows.empty())
    out += "<tr><td colspan=\"" + std::to_string(shown.size()) + "\">" +
           (language == Language::Chinese ? "（无）" : "(no rows)") + "</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

std::string tablesHtmlPage(const std::string& title, const std::vector<TableData>& tables, Language language) {
  std::string body;
  for (const TableData& t : tables)
    body += "<h2>" + xmlEscape(tableTitle(t.kind, language)) + "</h2>\n" + tableHtmlFragment(t, language);
  return htmlPage(title, body, language);
}

}  // namespace quillet::cli
