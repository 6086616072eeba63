// The demo report page, the earthwork quantity CSV and the section drawing names.
#include "writers/ReportPage.h"

#include <QString>
#include <QStringList>
#include <map>

#include "model/TableColumns.h"
#include "writers/HtmlPage.h"
#include "writers/ReportWords.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// The interval's volumes (fill, cut, cut steps, their running sums, the adjusted cut and fill, the
// net and the mass ordinate) in the volume unit of `units`.
std::vector<double> volumesOf(const VolumeInterval& v, UnitSystem units) {
  // The order of this list is a contract: volumesHtml puts the values under headings 3 onwards and
  // volumesCsv under its columns from "fill" to "massOrdinate", both by position alone. A value
  // added, dropped or moved here needs the same change in the CSV header, the heading text and the
  // column count of the empty table row.
  std::vector<double> values;
  for (const double cubic : {v.fill, v.cut, v.cutStep, v.cumulativeFill, v.cumulativeCut, v.cumulativeCutStep,
                             v.adjustedCut, v.adjustedFill, v.net, v.massOrdinate})
    values.push_back(volumeInUnits(units, cubic));
  return values;
}

// The quantities of the road's own that the intervals carry, by name (those of the first one).
std::vector<std::string> quantityNames(const std::vector<VolumeInterval>& volumes) {
  std::vector<std::string> names;
  // Calling front() on an empty vector is undefined, so without intervals there are no names and
  // no quantity columns.
  if (!volumes.empty())
    for (const QuantityVolume& q : volumes.front().quantities) names.push_back(q.name);
  return names;
}

// The volume and cumulative volume of each of `count` quantities of the road's own (0 where the
// interval has none) in the volume unit of `units`, as cells.
std::vector<std::string> quantityCells(const VolumeInterval& v, std::size_t count, UnitSystem units) {
  // The result has exactly 2 * `count` cells, so each row stays as wide as the header built from
  // quantityNames. Quantities are matched by position, not by name, so the intervals have to list
  // them in the same order. With `count` 2 and an interval that carries one quantity, the last two
  // of the four cells are zeros.
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < count; ++i) {
    const bool has = i < v.quantities.size();
    cells.push_back(fixedNumber(volumeInUnits(units, has ? v.quantities[i].volume : 0.0), 3));
    cells.push_back(fixedNumber(volumeInUnits(units, has ? v.quantities[i].cumulative : 0.0), 3));
  }
  return cells;
}

// Builds the quantity table with one row per interval. `volumeStakeTexts` holds two texts per
// interval, start then end, and is read without a bounds check, so it needs at least twice as many
// entries as `volumes`.
std::string volumesHtml(const ReportContent& c) {
  const std::vector<std::string> names = quantityNames(c.volumes);
  const std::string length = " (" + unitSymbol(c.units, Quantity::Length) + ")";
  const std::string volume = " (" + unitSymbol(c.units, Quantity::Volume) + ")";
  // The headings come as one text split at '|'. The first three belong to the two stake columns
  // and the length, which alone gets the length unit; the rest get the volume unit and must follow
  // the order of volumesOf.
  const QStringList headings = QString::fromUtf8(reportWords(c.language).volumeHeadings).split(QLatin1Char('|'));
  std::string out = "<table class=\"cells wide\">\n<thead><tr><th>" + headings[0].toStdString() + "</th><th>" +
                    headings[1].toStdString() + "</th><th>" + headings[2].toStdString() + length + "</th>";
  for (int i = 3; i < headings.size(); ++i) out += "<th>" + headings[i].toStdString() + volume + "</th>";
  for (const std::string& name : names) {
    out += "<th>" + xmlEscape(quantityHeading(name, c.language)) + volume + "</th>";
    out += "<th>" + xmlEscape(cumulativeQuantityHeading(name, c.language)) + volume + "</th>";
  }
  out += "<th>" + std::string(reportWords(c.language).incomplete) + "</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < c.volumes.size(); ++i) {
    const VolumeInterval& v = c.volumes[i];
    out += "<tr><td>" + xmlEscape(c.volumeStakeTexts[2 * i]) + "</td><td>" + xmlEscape(c.volumeStakeTexts[2 * i + 1]) +
           "</td><td>" + fixedNumber(v.length, 3) + "</td>";
    for (const double value : volumesOf(v, c.units)) out += "<td>" + fixedNumber(value, 3) + "</td>";
    for (const std::string& cell : quantityCells(v, names.size(), c.units)) out += "<td>" + cell + "</td>";
    out += "<td>" + xmlEscape(v.problem) + "</td></tr>\n";
  }
  // The row spans the whole table: 3 leading columns, 10 volumes and the problem column make 14,
  // plus two for each quantity. Without intervals there are no names, so the span is 14 here.
  if (c.volumes.empty())
    out += "<tr><td colspan=\"" + std::to_string(14 + 2 * names.size()) + "\">(fewer than two sections)</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

// The legend of the point codes and the Chinese cell texts, which the English page keeps as the
// library made them.
std::string legendMarkup(const ReportWords& w) {
  // An empty title switches the whole legend off. The title is tested through its first character,
  // so it must not be null.
  if (*w.legendTitle == '\0') return "";
  std::string out = "<h3>" + std::string(w.legendTitle) + "</h3>\n<dl class=\"legend\">";
  for (const auto& [code, meaning] : cellTextLegend())
    out += "<dt>" + xmlEscape(code) + "</dt><dd>" + xmlEscape(meaning) + "</dd>";
  return out + "</dl>\n";
}

// The target is `anchor` followed by `id`, and must equal the id that projectMarkup gives the
// heading. The anchor prefix keeps the headings of several projects on one page apart, provided
// each project has its own. Only the text is escaped; anchor and id go in as they are.
std::string link(const std::string& anchor, const std::string& id, const std::string& text) {
  return "<li><a href=\"#" + anchor + id + "\">" + xmlEscape(text) + "</a></li>";
}

// The markup of one project: its title, summary, contents, drawings, tables, quantities, sections;
// the parts it lacks are named once, with the reason, after the contents.
std::string projectMarkup(const ReportContent& c) {
  const ReportWords& w = reportWords(c.language);
  const std::string& a = c.anchor;
  // The folder is joined directly to the file names, so unless it is empty it has to end with its
  // own separator.
  const std::string& f = c.folder;
  std::string body = "<h1 id=\"" + a + "top\">" + xmlEscape(c.title) + "</h1>\n<p class=\"meta\">";
  for (const std::string& line : c.summary) body += xmlEscape(line) + "<br/>";
  body += "</p>\n<ul class=\"toc\">" + link(a, "plan", w.plan);
  if (c.hasProfile) body += link(a, "profile", w.profile);
  for (const TableData& t : c.tables) body += link(a, t.kind, tableTitle(t.kind, c.language));
  if (c.hasSections) body += link(a, "volumes", w.volumesLink);
  if (!c.massHaulFile.empty()) body += link(a, "masshaul", w.massHaul);
  if (!c.sheetFiles.empty()) body += link(a, "sheets", w.sheets);
  if (c.hasSections) body += link(a, "sections", w.sections);
  body += "</ul>\n";
  for (const std::string& line : leftOutLines(c, c.language))
    body += "<p class=\"meta\">" + std::string(w.leftOut) + ": " + xmlEscape(line) + "</p>\n";
  body += "<h2 id=\"" + a + "plan\">" + w.plan + "</h2>\n<div class=\"figure\"><img src=\"" + xmlEscape(f) +
          "plan.svg\" alt=\"" + w.plan + "\"/></div>\n";
  if (c.hasProfile)
    body += "<h2 id=\"" + a + "profile\">" + w.profile + "</h2>\n<div class=\"figure\"><img src=\"" + xmlEscape(f) +
            "profile.svg\" alt=\"" + w.profile + "\"/></div>\n";
  // The legend explains cell texts, so it is written once before the first table and dropped when
  // there are no tables.
  if (!c.tables.empty()) body += legendMarkup(w);
  // A table's kind serves as its heading id, its link target and the base name of its CSV and JSON
  // files, so kinds must be unique within a project.
  for (const TableData& t : c.tables)
    body += "<h2 id=\"" + a + t.kind + "\">" + xmlEscape(tableTitle(t.kind, c.language)) + "</h2>\n<p class=\"meta\">" +
            std::to_string(t.rows.size()) + " " + w.rows + "; " + w.files + " " + xmlEscape(f) + "tables/" + t.kind +
            ".csv " + w.andWord + " " + xmlEscape(f) + "tables/" + t.kind + ".json</p>\n" +
            tableHtmlFragment(t, c.language);
  // Everything from here on depends on `hasSections`, the mass haul diagram and the sheets
  // included.
  if (!c.hasSections) return body;
  body += "<h2 id=\"" + a + "volumes\">" + w.volumes + "</h2>\n" + volumesHtml(c);
  if (!c.massHaulFile.empty()) {
    body += "<h2 id=\"" + a + "masshaul\">" + w.massHaul + "</h2>\n<p class=\"meta\">";
    for (const std::string& line : c.massHaulNotes) body += xmlEscape(line) + "<br/>";
    body += "</p>\n<div class=\"figure\"><img src=\"" + xmlEscape(f + c.massHaulFile) + "\" alt=\"" + w.massHaul +
            "\"/></div>\n";
  }
  if (!c.sheetFiles.empty()) {
    body += "<h2 id=\"" + a + "sheets\">" + w.sheets + "</h2>\n";
    for (std::size_t i = 0; i < c.sheetFiles.size(); ++i)
      body += "<div class=\"figure\"><img src=\"" + xmlEscape(f + c.sheetFiles[i]) + "\" alt=\"" + w.sheets + " " +
              std::to_string(i + 1) + "\"/></div>\n";
  }
  body += "<h2 id=\"" + a + "sections\">" + w.sections + "</h2>\n";
  if (!c.stakeProblems.empty()) {
    body += "<p class=\"meta\">" + std::string(w.stakeProblems) + ":</p>\n<ul>";
    for (const std::string& p : c.stakeProblems) body += "<li>" + xmlEscape(p) + "</li>";
    body += "</ul>\n";
  }
  body += "<div class=\"sections\">\n";
  // Captions are taken by the same index as the files, so `sectionCaptions` needs at least as many
  // entries as `sectionFiles`.
  for (std::size_t i = 0; i < c.sectionFiles.size(); ++i)
    body += "<div class=\"figure\"><img src=\"" + xmlEscape(f + c.sectionFiles[i]) + "\" alt=\"" +
            xmlEscape(c.sectionCaptions[i]) + "\"/></div>\n";
  return body + "</div>\n";
}

}  // namespace

// Groups the missing parts by reason, so that each reason is given once. Parts A, B and C with
// reasons r1, r2 and r1 give two lines, one for A and C with r1 and one for B with r2.
std::vector<std::string> leftOutLines(const ReportContent& c, Language language) {
  // A vector searched from the front, rather than a map, keeps the reasons in the order they first
  // appear.
  std::vector<std::pair<std::string, std::string>> byReason;
  for (const auto& [part, reason] : c.leftOut) {
    auto it = byReason.begin();
    while (it != byReason.end() && it->first != reason) ++it;
    const std::string name = partName(part, language);
    if (it == byReason.end())
      byReason.emplace_back(reason, name);
    else
      it->second += (language == Language::Chinese ? "、" : ", ") + name;
  }
  std::vector<std::string> lines;
  lines.reserve(byReason.size());
  for (const auto& [reason, parts] : byReason)
    lines.push_back(parts + (language == Language::Chinese ? "：" : ": ") + reasonText(reason, language));
  return lines;
}

// Names follow the order of `stations`, one for each entry. A repeated station gets its running
// count as a suffix, so that its drawings do not overwrite each other: K1, K1, K2 give
// section-K1.svg, section-K1-2.svg and section-K2.svg.
std::vector<std::string> sectionSvgFileNames(const std::vector<std::string>& stations) {
  std::vector<std::string> names;
  std::map<std::string, int> seen;
  for (const std::string& station : stations) {
    // A station not seen before starts at 0 in the map, so its first count is 1 and it gets no
    // suffix.
    const int n = ++seen[station];
    names.push_back("section-" + station + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".svg");
  }
  return names;
}

// Writes a header and one line per interval. The quantity columns come after "problem" here,
// whereas the HTML table has them before it, so header and rows must be changed together.
std::string volumesCsv(const std::vector<VolumeInterval>& volumes, const std::vector<std::string>& stations,
                       UnitSystem units) {
  const std::vector<std::string> names = quantityNames(volumes);
  std::string out =
      "fromStake,fromStation,toStake,toStation,length,fill,cut,cutStep,cumulativeFill,cumulativeCut,cumulativeCutStep,"
      "adjustedCut,adjustedFill,net,massOrdinate,problem";
  for (const std::string& name : names) out += "," + csvCell(name) + "," + csvCell("cumulative " + name);
  out += "\n";
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const VolumeInterval& v = volumes[i];
    // Interval i uses stations 2i and 2i + 1, so interval 3 reads entries 6 and 7. An index past
    // the end gives an empty cell, which keeps the columns aligned when `stations` is short or
    // empty.
    const auto station = [&stations](std::size_t k) { return k < stations.size() ? stations[k] : std::string(); };
    // Stakes and length are printed as stored; only the volumes are converted to `units`.
    out += fixedNumber(v.fromStake, 3) + "," + station(2 * i) + "," + fixedNumber(v.toStake, 3) + "," +
           station(2 * i + 1) + "," + fixedNumber(v.length, 3);
    for (const double value : volumesOf(v, units)) out += "," + fixedNumber(value, 3);
    out += "," + csvCell(v.problem);
    for (const std::string& cell : quantityCells(v, names.size(), units)) out += "," + cell;
    out += "\n";
  }
  return out;
}

std::string reportPage(const ReportContent& c) { return htmlPage(c.title, projectMarkup(c), c.language); }

// Puts several projects on one page, led by a list whose links point to the "top" id that
// projectMarkup sets on each project's title.
std::string reportPage(const std::string& title, const std::vector<ReportContent>& projects) {
  std::string body = "<p class=\"meta\">" + xmlEscape(title) + ":</p>\n<ul class=\"projects\">";
  for (const ReportContent& c : projects)
    body += "<li><a href=\"#" + c.anchor + "top\">" + xmlEscape(c.title) + "</a></li>";
  body += "</ul>\n";
  for (const ReportContent& c : projects) body += "<div class=\"project\">\n" + projectMarkup(c) + "</div>\n";
  // The page as a whole takes the first project's language, or English when there are none, while
  // each project's own markup uses its own.
  return htmlPage(title, body, projects.empty() ? Language::English : projects.front().language);
}

}  // namespace quillet::cli
