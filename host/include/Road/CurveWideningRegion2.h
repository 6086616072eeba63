// The region definition of a curve widening: its stake ranges and its widening sections.
#pragma once
#include <QVector>

#include "Road/SegmentWidenSection.h"

namespace pavix {

// Stakes are in the alignment's measure. A getter that fails returns false and leaves its
// outputs untouched.
class CurveWideningRegion2 {
 public:
  // Where the widening begins and ends (transitions included).
  bool WideningRange(double& start, double& end) const;
  // Where the full widening begins and ends.
  bool GetFullRange(double& fullStart, double& fullEnd) const;

  QVector<SegmentWidenSection> vecSections;

 private:
  // The ranges are set by the implementation's builders and tests; the host's callers read them.
  friend struct WideningRegionAccess;
  double widenStart_ = 0.0;
  double widenEnd_ = 0.0;
  double fullStart_ = 0.0;
  double fullEnd_ = 0.0;
  bool wideningRangeOk_ = true;
  bool fullRangeOk_ = true;
};

}  // namespace pavix
