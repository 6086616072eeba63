// How tests change the process-wide stake character set (the start and end labels).
#pragma once
#include "Axis/CStakeDimStyles.h"

namespace pavix::standin {

// Makes `set` the current set of CStakeDimStyles::GetInstance()->StakeCharSet(); a test that
// changes it restores it with resetStakeCharSet.
void setStakeCharSet(const PPCPointDimString& set);
// Back to the set of a fresh process, "QD" and "ZD".
void resetStakeCharSet();

}  // namespace pavix::standin
