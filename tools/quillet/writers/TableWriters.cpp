// Tables as CSV, JSON and XHTML. Cells are written exactly as the library produced them.
#include "writers/TableWriters.h"

#include <map>

#include "writers/HtmlPage.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

std::string csvCell(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvRow(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + csvCell(cells[i]);
  return line + "\n";
}

std::string jsonTextArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + jsonString(items[i]);
  return out + "]";
}

// Headings of the horizontal curve table's 28 positional cells.
const char* const kCurveHeadings[28] = {
    "JD",           "JD stake",       "X",           "Y",          "Deflection left", "Deflection right",
    "R",            "A",              "Ls",          "T",          "Curve length",    "E",
    "Tangent-curve difference", "Transition start", "Transition end / arc start", "Arc middle", "Arc end",
    "Arc 2 start",  "Arc 2 middle",   "Arc 2 end / transition start", "Transition end", "Straight before",
    "Distance from previous JD", "Azimuth", "cell25", "cell26", "cell27", "cell28"};

const std::map<std::string, std::map<std::string, std::string>>& headings() {
  static const std::map<std::string, std::map<std::string, std::string>> table = {
      {"mainpoints",
       {{"strAxisName", "Alignment"}, {"strPointName", "Point"}, {"strStake", "Stake"}, {"strX", "X"},
        {"strY", "Y"}, {"strAzimuth", "Azimuth"}}},
      {"stakecoords", {{"strStake", "Stake"}, {"strX", "X"}, {"strY", "Y"}, {"strAzimuth", "Azimuth"}}},
      {"lines",
       {{"strStartStake", "Start stake"}, {"strEndStake", "End stake"}, {"strX", "Start X"}, {"strY", "Start Y"},
        {"strAzimuth", "Azimuth"}, {"strRadius", "R"}, {"strSpiralParam", "A"}, {"strLength", "Length"},
        {"strTurn", "Turn"}, {"strType", "Element"}}},
      // The host gives E >= 0 on a crest and E < 0 on a sag, so the two radius columns are crest and sag.
      {"vcurve",
       {{"strNo", "No."}, {"strStake", "PVI stake"}, {"strElevation", "PVI elevation"},
        {"strRadiusEPos", "R crest"}, {"strRadiusENeg", "R sag"}, {"strTangentLen", "T"},
        {"strExternal", "E"}, {"strCurveStartStake", "Curve start"}, {"strCurveEndStake", "Curve end"},
        {"strGradeUp", "Grade up %"}, {"strGradeDown", "Grade down %"}, {"strPviDistance", "PVI distance"},
        {"strGradeLength", "Grade length"}, {"strSpare", "-"}, {"strRadius", "R"}, {"strGrade", "Grade %"},
        {"strGradeChange", "Grade change %"}}},
      // Band kinds 0, 2, 4 and 5 are the carriageway, the hard and the soft shoulder and the median;
      // the values are cross slopes in percent, outwards from the axis.
      {"superelev",
       {{"strStake", "Stake"}, {"strLeftKind0", "Left carriageway %"}, {"strLeftKind5", "Left median %"},
        {"strRightKind0", "Right carriageway %"}, {"strRightKind5", "Right median %"}, {"strLabel", "Section"},
        {"strLeftKind4", "Left soft shoulder %"}, {"strLeftKind2", "Left hard shoulder %"},
        {"strRightKind4", "Right soft shoulder %"}, {"strRightKind2", "Right hard shoulder %"}}},
      {"widen",
       {{"strJDName", "JD"}, {"strStake", "JD stake"}, {"strRadius", "R"}, {"strFullWiden", "Full widening"},
        {"strArcLength", "Arc length"}, {"strStartLength", "Transition in"}, {"strEndLength", "Transition out"},
        {"strWidenLength", "Widening length"}, {"dArea", "Area (rounded)"}, {"strArea", "Area"},
        {"strExtra", "-"}}},
  };
  return table;
}

}  // namespace

std::string tableCsv(const TableData& table) {
  std::string out = csvRow(table.columns);
  for (const auto& row : table.rows) out += csvRow(row);
  return out;
}

std::string tablesCsv(const std::vector<TableData>& tables) {
  std::string out;
  for (const TableData& t : tables) out += "# " + t.kind + "\n" + tableCsv(t) + "\n";
  return out;
}

std::string tableJson(const TableData& table) {
  std::string out = "{\"table\": " + jsonString(table.kind) + ", \"decimals\": " + std::to_string(table.decimals) +
                    ", \"from\": " + shortestNumber(table.from) + ", \"to\": " + shortestNumber(table.to) +
                    ",\n \"columns\": " + jsonTextArray(table.columns) + ",\n \"rows\": [";
  for (std::size_t i = 0; i < table.rows.size(); ++i) out += (i ? ",\n  " : "\n  ") + jsonTextArray(table.rows[i]);
  return out + (table.rows.empty() ? "]}\n" : "\n ]}\n");
}

std::string tablesJson(const std::vector<TableData>& tables) {
  std::string out = "{\"tables\": [\n";
  for (std::size_t i = 0; i < tables.size(); ++i) out += (i ? ",\n" : "") + tableJson(tables[i]);
  return out + "]}\n";
}

std::string tableTitle(const std::string& kind) {
  static const std::map<std::string, std::string> titles = {
      {"hcurve", "Horizontal curve table"},         {"mainpoints", "Main point table"},
      {"stakecoords", "Stake coordinate table"},     {"lines", "Line, curve and turning-angle table"},
      {"vcurve", "Vertical curve table"},            {"superelev", "Superelevation table"},
      {"widen", "Widening table"}};
  const auto it = titles.find(kind);
  return it == titles.end() ? kind : it->second;
}

std::string columnHeading(const std::string& kind, const std::string& column) {
  if (kind == "hcurve" && column.rfind("cell", 0) == 0) {
    const int n = std::stoi(column.substr(4));
    if (n >= 1 && n <= 28) return kCurveHeadings[n - 1];
  }
  const auto k = headings().find(kind);
  if (k == headings().end()) return column;
  const auto c = k->second.find(column);
  return c == k->second.end() ? column : c->second;
}

std::string tableHtmlFragment(const TableData& table) {
  std::string out = "<table class=\"cells\">\n<thead><tr>";
  for (const std::string& c : table.columns)
    out += "<th title=\"" + xmlEscape(c) + "\">" + xmlEscape(columnHeading(table.kind, c)) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& row : table.rows) {
    out += "<tr>";
    for (const std::string& cell : row) out += "<td>" + htmlCellText(cell) + "</td>";
    out += "</tr>\n";
  }
  if (table.rows.empty())
    out += "<tr><td colspan=\"" + std::to_string(table.columns.size()) + "\">(no rows)</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

std::string tablesHtmlPage(const std::string& title, const std::vector<TableData>& tables) {
  std::string body;
  for (const TableData& t : tables)
    body += "<h2>" + xmlEscape(tableTitle(t.kind)) + "</h2>\n<div class=\"scroll\">\n" + tableHtmlFragment(t) +
            "</div>\n";
  return htmlPage(title, body);
}

}  // namespace quillet::cli
