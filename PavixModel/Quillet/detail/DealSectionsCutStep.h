// The cut-step driver of section extraction: writes the staircases into the array's sections.
#pragma once

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/SCutStepInfo.h"

namespace pavix {
namespace DigStepHandler {

// For every section whose stake lies between info.startStake and info.endStake (either order,
// ends included) replaces its cut-step lines (code 48) by its step polylines (DealStakeCutStep on
// a copy), one line per pair of consecutive points; an empty section is left as it is, and so
// are the sections outside the range, so that running it twice gives what one run gives. False
// when the array is empty, true otherwise.
bool DealSectionsCutStep(const SCutStepInfo& info, CRBSectionArr& sections);

}  // namespace DigStepHandler
}  // namespace pavix
