// The demo report page, the earthwork quantity CSV and the section drawing names.
#include "writers/ReportPage.h"

#include <map>

#include "model/TableColumns.h"
#include "writers/HtmlPage.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// The interval's volumes (fill, cut, cut steps, their running sums, the adjusted cut and fill, the
// net and the mass ordinate) in the volume unit of `units`.
std::vector<double> volumesOf(const VolumeInterval& v, UnitSystem units) {
  std::vector<double> values;
  for (const double cubic : {v.fill, v.cut, v.cutStep, v.cumulativeFill, v.cumulativeCut, v.cumulativeCutStep,
                             v.adjustedCut, v.adjustedFill, v.net, v.massOrdinate})
    values.push_back(volumeInUnits(units, cubic));
  return values;
}

// The quantities of the road's own that the intervals carry, by name (those of the first one).
std::vector<std::string> quantityNames(const std::vector<VolumeInterval>& volumes) {
  std::vector<std::string> names;
  if (!volumes.empty())
    for (const QuantityVolume& q : volumes.front().quantities) names.push_back(q.name);
  return names;
}

// The volume and cumulative volume of each of `count` quantities of the road's own (0 where the
// interval has none) in the volume unit of `units`, as cells.
std::vector<std::string> quantityCells(const VolumeInterval& v, std::size_t count, UnitSystem units) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < count; ++i) {
    const bool has = i < v.quantities.size();
    cells.push_back(fixedNumber(volumeInUnits(units, has ? v.quantities[i].volume : 0.0), 3));
    cells.push_back(fixedNumber(volumeInUnits(units, has ? v.quantities[i].cumulative : 0.0), 3));
  }
  return cells;
}

std::string volumesHtml(const ReportContent& c) {
  const std::vector<std::string> names = quantityNames(c.volumes);
  const std::string length = " (" + unitSymbol(c.units, Quantity::Length) + ")";
  const std::string volume = " (" + unitSymbol(c.units, Quantity::Volume) + ")";
  std::string out = "<table class=\"cells\">\n<thead><tr><th>From stake</th><th>To stake</th><th>Length" + length +
                    "</th>";
  for (const char* heading : {"Fill", "Cut", "Cut steps", "Cumulative fill", "Cumulative cut", "Cumulative cut steps",
                              "Adjusted cut", "Adjusted fill", "Net", "Mass ordinate"})
    out += "<th>" + std::string(heading) + volume + "</th>";
  for (const std::string& name : names)
    out += "<th>" + xmlEscape(name) + volume + "</th><th>Cumulative " + xmlEscape(name) + volume + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < c.volumes.size(); ++i) {
    const VolumeInterval& v = c.volumes[i];
    out += "<tr><td>" + xmlEscape(c.volumeStakeTexts[2 * i]) + "</td><td>" + xmlEscape(c.volumeStakeTexts[2 * i + 1]) +
           "</td><td>" + fixedNumber(v.length, 3) + "</td>";
    for (const double value : volumesOf(v, c.units)) out += "<td>" + fixedNumber(value, 3) + "</td>";
    for (const std::string& cell : quantityCells(v, names.size(), c.units)) out += "<td>" + cell + "</td>";
    out += "</tr>\n";
  }
  if (c.volumes.empty())
    out += "<tr><td colspan=\"" + std::to_string(13 + 2 * names.size()) + "\">(fewer than two sections)</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

// The markup of one project: its title, summary, contents, drawings, tables, quantities, sections.
std::string projectMarkup(const ReportContent& c) {
  const std::string& a = c.anchor;
  const std::string& f = c.folder;
  std::string body = "<h1 id=\"" + a + "top\">" + xmlEscape(c.title) + "</h1>\n<p class=\"meta\">";
  for (const std::string& line : c.summary) body += xmlEscape(line) + "<br/>";
  body += "</p>\n<ul class=\"toc\"><li><a href=\"#" + a + "plan\">Plan</a></li><li><a href=\"#" + a +
          "profile\">Profile</a></li>";
  for (const TableData& t : c.tables)
    body += "<li><a href=\"#" + a + t.kind + "\">" + xmlEscape(tableTitle(t.kind)) + "</a></li>";
  body += "<li><a href=\"#" + a + "volumes\">Earthwork quantities</a></li>";
  if (!c.massHaulFile.empty()) body += "<li><a href=\"#" + a + "masshaul\">Mass haul</a></li>";
  if (!c.sheetFiles.empty()) body += "<li><a href=\"#" + a + "sheets\">Cross-section sheets</a></li>";
  body += "<li><a href=\"#" + a + "sections\">Cross-sections</a></li></ul>\n";
  body += "<h2 id=\"" + a + "plan\">Plan</h2>\n<div class=\"figure\"><img src=\"" + xmlEscape(f) +
          "plan.svg\" alt=\"plan view\"/></div>\n";
  body += "<h2 id=\"" + a + "profile\">Profile</h2>\n<div class=\"figure\"><img src=\"" + xmlEscape(f) +
          "profile.svg\" alt=\"profile view\"/></div>\n";
  for (const TableData& t : c.tables)
    body += "<h2 id=\"" + a + t.kind + "\">" + xmlEscape(tableTitle(t.kind)) + "</h2>\n<p class=\"meta\">" +
            std::to_string(t.rows.size()) + " rows; files " + xmlEscape(f) + "tables/" + t.kind + ".csv and " +
            xmlEscape(f) + "tables/" + t.kind + ".json</p>\n<div class=\"scroll\">\n" + tableHtmlFragment(t) +
            "</div>\n";
  for (const std::string& m : c.leftOut) body += "<p class=\"meta\">Left out: " + xmlEscape(m) + "</p>\n";
  body += "<h2 id=\"" + a + "volumes\">Earthwork quantities (average end area)</h2>\n<div class=\"scroll\">\n" +
          volumesHtml(c) + "</div>\n";
  if (!c.massHaulFile.empty()) {
    body += "<h2 id=\"" + a + "masshaul\">Mass haul</h2>\n<p class=\"meta\">";
    for (const std::string& line : c.massHaulNotes) body += xmlEscape(line) + "<br/>";
    body += "</p>\n<div class=\"figure\"><img src=\"" + xmlEscape(f + c.massHaulFile) + "\" alt=\"mass-haul diagram\"/></div>\n";
  }
  if (!c.sheetFiles.empty()) {
    body += "<h2 id=\"" + a + "sheets\">Cross-section sheets</h2>\n";
    for (std::size_t i = 0; i < c.sheetFiles.size(); ++i)
      body += "<div class=\"figure\"><img src=\"" + xmlEscape(f + c.sheetFiles[i]) + "\" alt=\"cross-section sheet " +
              std::to_string(i + 1) + "\"/></div>\n";
  }
  body += "<h2 id=\"" + a + "sections\">Cross-sections</h2>\n<div class=\"sections\">\n";
  for (std::size_t i = 0; i < c.sectionFiles.size(); ++i)
    body += "<div class=\"figure\"><img src=\"" + xmlEscape(f + c.sectionFiles[i]) + "\" alt=\"" +
            xmlEscape(c.sectionCaptions[i]) + "\"/></div>\n";
  return body + "</div>\n";
}

}  // namespace

std::vector<std::string> sectionSvgFileNames(const std::vector<std::string>& stations) {
  std::vector<std::string> names;
  std::map<std::string, int> seen;
  for (const std::string& station : stations) {
    const int n = ++seen[station];
    names.push_back("section-" + station + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".svg");
  }
  return names;
}

std::string volumesCsv(const std::vector<VolumeInterval>& volumes, const std::vector<std::string>& stations,
                       UnitSystem units) {
  const std::vector<std::string> names = quantityNames(volumes);
  std::string out =
      "fromStake,fromStation,toStake,toStation,length,fill,cut,cutStep,cumulativeFill,cumulativeCut,cumulativeCutStep,"
      "adjustedCut,adjustedFill,net,massOrdinate";
  for (const std::string& name : names) out += "," + csvCell(name) + "," + csvCell("cumulative " + name);
  out += "\n";
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const VolumeInterval& v = volumes[i];
    const auto station = [&stations](std::size_t k) { return k < stations.size() ? stations[k] : std::string(); };
    out += fixedNumber(v.fromStake, 3) + "," + station(2 * i) + "," + fixedNumber(v.toStake, 3) + "," +
           station(2 * i + 1) + "," + fixedNumber(v.length, 3);
    for (const double value : volumesOf(v, units)) out += "," + fixedNumber(value, 3);
    for (const std::string& cell : quantityCells(v, names.size(), units)) out += "," + cell;
    out += "\n";
  }
  return out;
}

std::string reportPage(const ReportContent& c) { return htmlPage(c.title, projectMarkup(c)); }

std::string reportPage(const std::string& title, const std::vector<ReportContent>& projects) {
  std::string body = "<p class=\"meta\">" + xmlEscape(title) + ":</p>\n<ul class=\"projects\">";
  for (const ReportContent& c : projects)
    body += "<li><a href=\"#" + c.anchor + "top\">" + xmlEscape(c.title) + "</a></li>";
  body += "</ul>\n";
  for (const ReportContent& c : projects) body += "<div class=\"project\">\n" + projectMarkup(c) + "</div>\n";
  return htmlPage(title, body);
}

}  // namespace quillet::cli
