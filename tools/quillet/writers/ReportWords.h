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

// The words of the mass-haul diagram: its key lines, the totals and the title. Numbers and units
// go between them in the order the fields are listed.
struct MassHaulWords {
  const char* profileKey;     // the key of the profile panel
  const char* overhaul;       // before a free-haul chord's overhaul
  const char* balancePoints;  // before the count of balance points
  const char* atTheEnd;       // after the count, before the mass ordinate at the end
  const char* toWaste;        // after a positive ordinate at the end
  const char* toBorrow;       // after a negative one
  const char* freeHaul;       // before the free-haul distance
  const char* overhaulTotal;  // after the free-haul distance, before the total overhaul
  const char* ordinateKey;    // what the mass ordinate is
  const char* title;          // before the alignment's name
};

const MassHaulWords& massHaulWords(Language language);

// The words of the notes over the mass-haul diagram on the report page, in the order they are used.
struct MassHaulNoteWords {
  const char* cutFactor;       // before the cut factor
  const char* fillFactor;      // between it and the fill factor
  const char* balancePoints;   // before the list of balance points
  const char* none;            // the list when there are none
  const char* separator;       // between two balance points
  const char* lastOrdinate;    // before the mass ordinate at the last section
  const char* toSpare;         // after it when it is not negative
  const char* toBorrow;        // after it when it is
  const char* freeHaul;        // before the free-haul distance
  const char* overhaul;        // between it and the overhaul
  const char* betweenBalance;  // after the overhaul
};

const MassHaulNoteWords& massHaulNoteWords(Language language);

// The words of the cross-section sheets: the datum, the areas, the key lines and the page title.
struct SheetWords {
  const char* datum;          // before the datum's elevation
  const char* fill;           // before the fill area
  const char* cut;            // before the cut area
  const char* cutSteps;       // before the cut-step area
  const char* elevationsIn;   // before the length unit in the first key line
  const char* elevationsKey;  // after it
  const char* linesKey;       // the second key line: what each colour draws
  const char* title;          // before the alignment's name
  const char* sheet;          // between the name and the page's number
  const char* of;             // between the page's number and the count of pages
  const char* titleEnd;       // after the count of pages
};

const SheetWords& sheetWords(Language language);

// The heading of a quantity of the road's own in the volume table, and of its running sum: the
// user's layer names as given (capitalized in English), the topsoil by its name in `language`.
std::string quantityHeading(const std::string& name, Language language);
std::string cumulativeQuantityHeading(const std::string& name, Language language);

// The point codes and Chinese cell texts that the tables and the plan carry, each with what it
// means in English: the legend of the English report.
const std::vector<std::pair<const char*, const char*>>& cellTextLegend();

// A part of the report that a project can lack ("vcurve", "profile", "sections") by name, and a
// reason (the English text that missingSourceText gives) in `language`.
std::string partName(const std::string& part, Language language);
std::string reasonText(const std::string& reason, Language language);

}  // namespace quillet::cli
