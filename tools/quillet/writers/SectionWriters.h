// Measured sections as JSON (the shape `quillet areas` reads back) and as CSV (one row each).
#pragma once
#include <string>
#include <vector>

#include "model/SectionRecord.h"

namespace quillet::cli {

// {"sections": [{"stake", "centerElevation", "fill", "cut", "cutStepArea", "measured", "status",
// "problem", "quantities", "points", "lines", "ground"}, ...]}; areas as the floats stored on the
// section, shortest text; status "ok", "incomplete" or "skipped", problem "" when ok;
// "quantities" the section's own by name ({"topsoil": 12.5, "surface": 0.3}), written as floats
// like the stored areas.
std::string sectionsJson(const std::vector<SectionRecord>& sections);
// Header "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem" and the names
// of the first section's own quantities, one row per section; the station is the displayed one of
// `stations` (one per section), empty where none is given (sections that lie on no alignment).
std::string sectionsCsv(const std::vector<SectionRecord>& sections, const std::vector<std::string>& stations = {});

}  // namespace quillet::cli
