// Reads a JSON sections file (the shape `quillet sections --format json` writes) into host sections.
#pragma once
#include <string>

#include "PavixCore/CRBSectionArr.h"

namespace quillet::cli {

// Per section: "stake" (default 0) and "centerElevation" (default 0); "points" ([x, y] pairs) with
// "lines" ({"from", "to", "codes"}: point indices and 1 to 4 codes from 0 to 255); "ground" ([x, y]
// pairs, added as code-36 lines). Other members are ignored (areas written by an earlier run).
// Throws InputError with the file, line and field for a value of the wrong type, a line index
// outside the point list, or a section without "points" and "ground".
pavix::CRBSectionArr readSectionsFile(const std::string& file);

}  // namespace quillet::cli
