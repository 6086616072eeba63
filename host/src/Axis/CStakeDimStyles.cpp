// The host's stake labelling settings.
#include "Axis/CStakeDimStyles.h"

#include "Axis/StakeCharSetting.h"

namespace pavix {

// Keeps one process-wide settings object, built on the first call, whose character set the standin
// functions overwrite in place, so a change lasts until the next set or reset.
CStakeDimStyles* CStakeDimStyles::GetInstance() {
  static CStakeDimStyles instance;
  return &instance;
}

struct StakeCharSetAccess {
  static void set(CStakeCharSet& charSet, const PPCPointDimString& labels) { charSet.current_ = labels; }
};

namespace standin {

void setStakeCharSet(const PPCPointDimString& set) {
  StakeCharSetAccess::set(*CStakeDimStyles::GetInstance()->StakeCharSet(), set);
}

void resetStakeCharSet() { setStakeCharSet({L"QD", L"ZD"}); }

}  // namespace standin

}  // namespace pavix
