// The stake ranges of a curve widening, as a builder or a test set them.
#include "Road/CurveWideningRegion2.h"

namespace pavix {

bool CurveWideningRegion2::WideningRange(double& start, double& end) const {
  if (!bWideningRangeOk) return false;
  start = dWidenStart;
  end = dWidenEnd;
  return true;
}

bool CurveWideningRegion2::GetFullRange(double& fullStart, double& fullEnd) const {
  if (!bFullRangeOk) return false;
  fullStart = dFullStart;
  fullEnd = dFullEnd;
  return true;
}

}  // namespace pavix
