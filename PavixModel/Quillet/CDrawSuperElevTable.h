// The superelevation table: the cross slopes of the road's bands at each superelevation section.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

struct QUILLET_EXPORT SUPERELEV_STRUCT {
  CZelString strStake;
  CZelString strLeftKind0;
  CZelString strLeftKind5;
  CZelString strRightKind0;
  CZelString strRightKind5;
  CZelString strLabel;
  CZelString strLeftKind4;
  CZelString strLeftKind2;
  CZelString strRightKind4;
  CZelString strRightKind2;
};

class QUILLET_EXPORT CDrawSuperElevTable : public CDrawTableRange {
 public:
  CDrawSuperElevTable();
  CDrawSuperElevTable(const CDrawSuperElevTable& other);
  CDrawSuperElevTable& operator=(const CDrawSuperElevTable& other);
  ~CDrawSuperElevTable() override;

  // Empties `rows`, then appends one row per superelevation section of the alignment's road whose
  // stake lies in [start - 0.001, end + 0.001]. False without a database or a road on the alignment.
  static bool GetData(const CRDAxis& axis, int decimals,
                      lumo::Array<SUPERELEV_STRUCT, lumo::ObjectAllocator<SUPERELEV_STRUCT>>& rows, double start,
                      double end);
};
