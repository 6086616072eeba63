// Measured sections as JSON (the shape `quillet areas` reads back) and as CSV (one row each).
#pragma once
#include <string>
#include <vector>

#include "model/SectionRecord.h"

namespace quillet::cli {

// {"sections": [{"stake", "centerElevation", "fill", "cut", "cutStepArea", "measured", "points",
// "lines", "ground"}, ...]}; areas as the floats stored on the section, shortest text.
std::string sectionsJson(const std::vector<SectionRecord>& sections);
// Header "stake,centerElevation,fill,cut,cutStepArea,measured", one row per section.
std::string sectionsCsv(const std::vector<SectionRecord>& sections);

}  // namespace quillet::cli
