// Room made ahead for the lines of a section, when the one who makes them knows how many come.
#pragma once
#include <cstddef>

#include "PavixCore/CRBSection.h"

namespace pavix::standin {

// Makes room for `lines` more lines made by AddLine or AddLineByIndex: they are kept side by side
// in one block and the line list takes them without growing. Nothing the section answers changes.
void reserveLines(CRBSection& section, std::size_t lines);

}  // namespace pavix::standin
