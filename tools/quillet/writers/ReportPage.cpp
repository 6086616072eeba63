// The demo report page, the earthwork quantity CSV and the section drawing names.
#include "writers/ReportPage.h"

#include <cstdio>

#include "writers/HtmlPage.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

std::string volumesHtml(const ReportContent& c) {
  std::string out =
      "<table class=\"cells\">\n<thead><tr><th>From stake</th><th>To stake</th><th>Length (m)</th>"
      "<th>Fill (m\u00b3)</th><th>Cut (m\u00b3)</th><th>Cut steps (m\u00b3)</th><th>Cumulative fill (m\u00b3)</th>"
      "<th>Cumulative cut (m\u00b3)</th><th>Cumulative cut steps (m\u00b3)</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < c.volumes.size(); ++i) {
    const VolumeInterval& v = c.volumes[i];
    out += "<tr><td>" + xmlEscape(c.volumeStakeTexts[2 * i]) + "</td><td>" + xmlEscape(c.volumeStakeTexts[2 * i + 1]) +
           "</td><td>" + fixedNumber(v.length, 3) + "</td><td>" + fixedNumber(v.fill, 3) + "</td><td>" +
           fixedNumber(v.cut, 3) + "</td><td>" + fixedNumber(v.cutStep, 3) + "</td><td>" +
           fixedNumber(v.cumulativeFill, 3) + "</td><td>" + fixedNumber(v.cumulativeCut, 3) + "</td><td>" +
           fixedNumber(v.cumulativeCutStep, 3) + "</td></tr>\n";
  }
  if (c.volumes.empty()) out += "<tr><td colspan=\"9\">(fewer than two sections)</td></tr>\n";
  return out + "</tbody>\n</table>\n";
}

}  // namespace

std::string sectionSvgFileName(double stake) {
  char name[48];
  std::snprintf(name, sizeof name, "section-%010.3f.svg", stake);
  return name;
}

std::string volumesCsv(const std::vector<VolumeInterval>& volumes) {
  std::string out = "fromStake,toStake,length,fill,cut,cutStep,cumulativeFill,cumulativeCut,cumulativeCutStep\n";
  for (const VolumeInterval& v : volumes)
    out += fixedNumber(v.fromStake, 3) + "," + fixedNumber(v.toStake, 3) + "," + fixedNumber(v.length, 3) + "," +
           fixedNumber(v.fill, 3) + "," + fixedNumber(v.cut, 3) + "," + fixedNumber(v.cutStep, 3) + "," +
           fixedNumber(v.cumulativeFill, 3) + "," + fixedNumber(v.cumulativeCut, 3) + "," +
           fixedNumber(v.cumulativeCutStep, 3) + "\n";
  return out;
}

std::string reportPage(const ReportContent& c) {
  std::string body = "<h1>" + xmlEscape(c.title) + "</h1>\n<p class=\"meta\">";
  for (const std::string& line : c.summary) body += xmlEscape(line) + "<br/>";
  body += "</p>\n<ul class=\"toc\"><li><a href=\"#plan\">Plan</a></li><li><a href=\"#profile\">Profile</a></li>";
  for (const TableData& t : c.tables)
    body += "<li><a href=\"#" + t.kind + "\">" + xmlEscape(tableTitle(t.kind)) + "</a></li>";
  body += "<li><a href=\"#volumes\">Earthwork quantities</a></li><li><a href=\"#sections\">Cross-sections</a></li></ul>\n";
  body += "<h2 id=\"plan\">Plan</h2>\n<div class=\"figure\"><img src=\"plan.svg\" alt=\"plan view\"/></div>\n";
  body += "<h2 id=\"profile\">Profile</h2>\n<div class=\"figure\"><img src=\"profile.svg\" alt=\"profile view\"/></div>\n";
  for (const TableData& t : c.tables)
    body += "<h2 id=\"" + t.kind + "\">" + xmlEscape(tableTitle(t.kind)) + "</h2>\n<p class=\"meta\">" +
            std::to_string(t.rows.size()) + " rows; files tables/" + t.kind + ".csv and tables/" + t.kind +
            ".json</p>\n<div class=\"scroll\">\n" + tableHtmlFragment(t) + "</div>\n";
  for (const std::string& m : c.leftOut) body += "<p class=\"meta\">Left out: " + xmlEscape(m) + "</p>\n";
  body += "<h2 id=\"volumes\">Earthwork quantities (average end area)</h2>\n<div class=\"scroll\">\n" + volumesHtml(c) +
          "</div>\n";
  body += "<h2 id=\"sections\">Cross-sections</h2>\n<div class=\"sections\">\n";
  for (std::size_t i = 0; i < c.sectionFiles.size(); ++i)
    body += "<div class=\"figure\"><img src=\"" + xmlEscape(c.sectionFiles[i]) + "\" alt=\"" +
            xmlEscape(c.sectionCaptions[i]) + "\"/></div>\n";
  body += "</div>\n";
  return htmlPage(c.title, body);
}

}  // namespace quillet::cli
