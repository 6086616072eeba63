// Reads our JSON project file (docs/project-format.md) into a checked ProjectFile.
#pragma once
#include <string>

#include "model/ProjectFile.h"

namespace quillet::cli {

// Throws InputError naming the file, the line and the field for a file that cannot be read, is
// not JSON, has an unknown field, a value of the wrong type or an impossible value.
ProjectFile readProjectFile(const std::string& file);
// The same from a text, `file` naming it in messages (and anchoring relative paths).
ProjectFile readProjectText(const std::string& file, std::string text);

}  // namespace quillet::cli
