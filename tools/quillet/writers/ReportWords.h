// The words of the report page and its drawings in English and as Chinese road drawings put them:
// headings, captions, legends, the names of the parts a project can lack and the reasons why.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "model/Language.h"

namespace quillet::cli {

struct ReportWords {
  const char* plan;
  const char* profile;
  const char* volumes;
  const char* volumesLink;
  const char* massHaul;
  const char* sheets;
  const char* sections;
  const char* leftOut;         // "Left out"
  const char* rows;            // "rows" after a count
  const char* files;           // "files"
  const char* andWord;         // "and" between two file names
  const char* legendTitle;     // "" where no legend is given
  const char* planLegend;      // the legend line of the plan drawing
  const char* planTitle;       // "Plan of" before the alignment's name
  const char* profileLegend;   // before the exaggeration factor
  const char* profileTitle;    // "Profile of"
  const char* volumeHeadings;  // "From stake|To stake|Length|Fill|..." joined with '|'
  const char* incomplete;      // heading of the column saying why a volume interval is incomplete
  const char* stakeProblems;   // "Stakes skipped or incomplete", before their list
};

const ReportWords& reportWords(Language language);

// The words of a section drawing: the areas, the key of its colours and its title.
struct SectionWords {
  const char* fill;
  const char* cut;
  const char* cutSteps;
  const char* notMeasured;
  const char* keys[8];  // fill, cut, pavement, ground, outline, finished grade, ditch, cut steps
  const char* section;
  const char* centreElevation;
};

const SectionWords& sectionWords(Language language);

// The point codes and Chinese cell texts that the tables and the plan carry, each with what it
// means in English: the legend of the English report.
const std::vector<std::pair<const char*, const char*>>& cellTextLegend();

// A part of the report that a project can lack ("vcurve", "profile", "sections") by name, and a
// reason (the English text that missingSourceText gives) in `language`.
std::string partName(const std::string& part, Language language);
std::string reasonText(const std::string& reason, Language language);

}  // namespace quillet::cli
