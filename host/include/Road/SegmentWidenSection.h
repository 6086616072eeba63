// One widening section of a curve widening: a stake where the widening changes.
#pragma once
#include <QVector>

#include "Pub/CZelString.h"

namespace pavix {

// One entry of a widening section: the band it widens and the widening amount there (metres).
struct SegmentWidenEntry {
  int nBandIndex = 0;
  double dWiden = 0.0;
};

// Its stake, its name (the host names the section where full widening begins "全加宽开始"), its
// entries, and whether the section carries widening at all.
class SegmentWidenSection {
 public:
  bool IsHasWiden() const { return bHasWiden; }

  double dStake = 0.0;
  CZelString strName;
  QVector<SegmentWidenEntry> vecEntries;
  bool bHasWiden = false;
};

}  // namespace pavix
