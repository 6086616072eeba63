// The host's stake labelling settings.
#include "Axis/CStakeDimStyles.h"

namespace pavix {

void CStakeCharSet::ResetCurSet() { current_ = {L"QD", L"ZD"}; }

CStakeDimStyles* CStakeDimStyles::GetInstance() {
  static CStakeDimStyles instance;
  return &instance;
}

}  // namespace pavix
