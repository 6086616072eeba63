// What a test fixes on the stand-in section: the extent that CrossRange gives, for odd host cases.
#pragma once
#include "PavixCore/CRBSection.h"

namespace pavix::standin {

// From now on CrossRange of this section gives `left` and `right`, whatever its lines are.
void setCrossRange(CRBSection& section, float left, float right);

}  // namespace pavix::standin
