// The cut-step driver of section extraction: writes the staircases into the array's sections.
#pragma once

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/SCutStepInfo.h"

namespace pavix {
namespace DigStepHandler {

// For every section whose stake lies between info.startStake and info.endStake (either order,
// ends included) adds its step polylines (DealStakeCutStep on a copy) as code-48 lines, one per
// pair of consecutive points; earlier cut-step lines are not removed. False when the array is
// empty, true otherwise.
bool DealSectionsCutStep(const SCutStepInfo& info, CRBSectionArr& sections);

}  // namespace DigStepHandler
}  // namespace pavix
