// The stake ranges of a curve widening, as a builder or a test set them.
#include "Road/CurveWideningRegion2.h"

#include "Road/WideningRegionSettings.h"

namespace pavix {

// Each getter copies out a stored stake range if that range's own flag is set; otherwise it
// returns false and leaves the caller's variables untouched. The setters in standin write ranges
// and flags through WideningRegionAccess, independently of each other.
bool CurveWideningRegion2::WideningRange(double& start, double& end) const {
  if (!wideningRangeOk_) return false;
  start = widenStart_;
  end = widenEnd_;
  return true;
}

bool CurveWideningRegion2::GetFullRange(double& fullStart, double& fullEnd) const {
  if (!fullRangeOk_) return false;
  fullStart = fullStart_;
  fullEnd = fullEnd_;
  return true;
}

struct WideningRegionAccess {
  // Leaves wideningRangeOk_ alone, so a range stored while WideningRange is failing appears once
  // it answers again. The values are stored as given, without ordering them.
  static void setWideningRange(CurveWideningRegion2& region, double start, double end) {
    region.widenStart_ = start;
    region.widenEnd_ = end;
  }
  static void setFullRange(CurveWideningRegion2& region, double fullStart, double fullEnd) {
    region.fullStart_ = fullStart;
    region.fullEnd_ = fullEnd;
  }
  static void setWideningRangeOk(CurveWideningRegion2& region, bool ok) { region.wideningRangeOk_ = ok; }
  static void setFullRangeOk(CurveWideningRegion2& region, bool ok) { region.fullRangeOk_ = ok; }
};

namespace standin {

void setWideningRange(CurveWideningRegion2& region, double start, double end) {
  WideningRegionAccess::setWideningRange(region, start, end);
}

void setFullRange(CurveWideningRegion2& region, double fullStart, double fullEnd) {
  WideningRegionAccess::setFullRange(region, fullStart, fullEnd);
}

void setWideningRangeFails(CurveWideningRegion2& region, bool fails) {
  // The flag means "answers", hence the negation: fails = true stores false, and fails = false
  // brings back the range last stored.
  WideningRegionAccess::setWideningRangeOk(region, !fails);
}

void setFullRangeFails(CurveWideningRegion2& region, bool fails) {
  WideningRegionAccess::setFullRangeOk(region, !fails);
}

}  // namespace standin

}  // namespace pavix
