// `quillet info` of a LandXML file: what the file holds, in the file's own units and kinds.
#pragma once
#include <string>

#include "commands/CliContext.h"

namespace quillet::cli {

// The description of LandXML file `file`: its version and declared units, every alignment (stake
// range, elements by kind, profiles, cross sections) and every surface. A file that holds none of
// these is still described ("alignments: none"). Throws InputError for a file that cannot be read.
// The reading of a large file shows its progress on ctx.err when ctx.progress.
std::string landXmlInfo(const std::string& file, const CliContext& ctx);

}  // namespace quillet::cli
