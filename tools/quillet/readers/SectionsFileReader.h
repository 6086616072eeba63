// Reads a JSON sections file (the shape `quillet sections --format json` writes) into host sections.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

// The sections of a file, and per section the problem of a record the file marks skipped.
struct SectionsFile {
  pavix::CRBSectionArr sections;
  // A record with "status": "skipped" (a stake at which no section could be made) gives a section
  // with only its stake, and its "problem" here, kept as it is; the others give nothing here.
  std::vector<std::optional<std::string>> skipped;
  // Per section, its "quantities" ({"name": area, ...}) in the file's order: the road's own, which
  // no measuring gives back, so they are carried through as the file has them.
  std::vector<std::vector<SectionQuantity>> quantities;
};

// Per section: "stake" (default 0) and "centerElevation" (default 0); "points" ([x, y] pairs) with
// "lines" ({"from", "to", "codes"}: point indices and 1 to 4 codes from 0 to 255); "ground" ([x, y]
// pairs, the ground line in place of the code-36 lines, unless those are the same line). Other
// members are ignored (areas written by an earlier run), but for "status" "skipped" with its
// "problem", and "quantities". Throws InputError with the file, line and field for a value of the wrong type, a line
// index outside the point list, or a section without "points" and "ground".
SectionsFile readSectionsFile(const std::string& file);

}  // namespace quillet::cli
