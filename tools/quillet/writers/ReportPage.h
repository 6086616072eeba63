// The demo report: one XHTML page with, for each project, the plan, the profile, every table, the
// earthwork quantities and a drawing of every section.
#pragma once
#include <string>
#include <vector>

#include "model/EarthworkVolumes.h"
#include "model/Language.h"
#include "model/ProjectUnits.h"
#include "model/SectionRun.h"
#include "model/TableData.h"

namespace quillet::cli {

// One project of the report.
struct ReportContent {
  std::string title;
  UnitSystem units = UnitSystem::Metric;
  // Where the project's files lie, relative to the page ("" or "m3-road/"), and the prefix of its
  // element ids on the page ("" or "m3-road-"); the other file paths here are relative to `folder`.
  std::string folder;
  std::string anchor;
  std::vector<std::string> summary;       // lines of the summary paragraph
  std::vector<TableData> tables;
  Language language = Language::English;
  bool hasProfile = true;   // false: no profile drawing (the alignment has no design profile)
  bool hasSections = true;  // false: no earthwork and no sections (no road)
  // What the project cannot give, as (part, reason): ("vcurve", "the alignment has no design
  // profile"); parts are table kinds, "profile" and "sections".
  std::vector<std::pair<std::string, std::string>> leftOut;
  std::vector<VolumeInterval> volumes;
  // The stakes whose sections are skipped or incomplete: "K0+100.000: skipped: outside every road segment (...)".
  std::vector<std::string> stakeProblems;
  std::vector<std::string> volumeStakeTexts;  // stake text of each interval's two ends, 2 per interval
  std::string massHaulFile;                   // relative path of the mass-haul diagram; "" without one
  std::vector<std::string> massHaulNotes;     // balance points, free haul and overhaul, one line each
  std::vector<std::string> sheetFiles;        // relative paths of the cross-section sheet pages
  std::vector<std::string> sectionFiles;      // relative paths of the section drawings
  std::vector<std::string> sectionCaptions;
};

// The parts left out, grouped by their reason in the order the reasons first come: "vertical
// curve table, profile drawing: the alignment has no design profile".
std::vector<std::string> leftOutLines(const ReportContent& content, Language language);

// The page of one project.
std::string reportPage(const ReportContent& content);
// The page of several projects, one after the other under `title`, with a list of them at the top.
std::string reportPage(const std::string& title, const std::vector<ReportContent>& projects);

// The earthwork quantity table as CSV: fromStake,fromStation,toStake,toStation,length,fill,cut,
// cutStep,cumulativeFill,cumulativeCut,cumulativeCutStep,adjustedCut,adjustedFill,net,massOrdinate,
// problem, then per quantity of the road's own its name and "cumulative " with its name; volumes
// with three decimals in the volume unit of `units` (cubic yards in the feet systems), problem
// empty for a complete interval. The stations are `stations`, two per interval (volumeStakeTexts).
std::string volumesCsv(const std::vector<VolumeInterval>& volumes, const std::vector<std::string>& stations,
                       UnitSystem units);

// File names of the drawings of sections at displayed stations `stations`: "section-K0+661.215.svg",
// "section-21+50.00.svg"; a station that repeats (a station equation going back) gets "-2", "-3".
std::vector<std::string> sectionSvgFileNames(const std::vector<std::string>& stations);

}  // namespace quillet::cli
