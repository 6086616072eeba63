// A table that covers a stake range of its alignment.
#pragma once
#include "Quillet/CDrawTable.h"

class QUILLET_EXPORT CDrawTableRange : public CDrawTable {
 public:
  // The stakes and the flag get no meaningful value here: the derived classes or the host set
  // them. They start at zero so that an unset value is at least a defined one.
  CDrawTableRange();
  CDrawTableRange(const CDrawTableRange& other);
  CDrawTableRange& operator=(const CDrawTableRange& other);
  ~CDrawTableRange() override;

  double m_dStartStake;
  double m_dEndStake;
  bool m_bHostFlag;
};
