// The region definition of a curve widening: its stake ranges and its widening sections.
#pragma once
#include <QVector>

#include "Road/SegmentWidenSection.h"

namespace pavix {

// Stakes are in the alignment's measure. A getter that fails returns false and leaves its
// outputs untouched; the ranges and their success are plain values a builder or a test sets.
class CurveWideningRegion2 {
 public:
  // Where the widening begins and ends (transitions included).
  bool WideningRange(double& start, double& end) const;
  // Where the full widening begins and ends.
  bool GetFullRange(double& fullStart, double& fullEnd) const;

  QVector<SegmentWidenSection> vecSections;
  double dWidenStart = 0.0;
  double dWidenEnd = 0.0;
  double dFullStart = 0.0;
  double dFullEnd = 0.0;
  bool bWideningRangeOk = true;
  bool bFullRangeOk = true;
};

}  // namespace pavix
