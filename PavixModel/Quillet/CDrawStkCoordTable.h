// The stake coordinate table: coordinates at caller-chosen stakes, offset from the alignment.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

struct QUILLET_EXPORT ZZZBB_STRUCT {
  CZelString strStake;
  CZelString strX;
  CZelString strY;
  CZelString strAzimuth;
};

class QUILLET_EXPORT CDrawStkCoordTable : public CDrawTableRange {
 public:
  CDrawStkCoordTable();
  CDrawStkCoordTable(const CDrawStkCoordTable& other);
  CDrawStkCoordTable& operator=(const CDrawStkCoordTable& other);
  ~CDrawStkCoordTable() override;

  // Appends one row per listed stake in [start - 0.001, end + 0.001], in the list's order. The
  // point lies `offset` drawing units to the right of the alignment (looking towards increasing
  // stake; negative: to the left); coordinates carry `decimals` decimals. A stake where the
  // alignment has no point keeps its row with the stake text only. Always true.
  static bool GetData(CRDAxis& axis, double start, double end,
                      const lumo::Array<double, lumo::MemoryAllocator<double>>& stakes, double offset, int decimals,
                      lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>>& rows);

  // The host's own stake list and offset; GetData takes its own arguments instead.
  lumo::Array<double, lumo::MemoryAllocator<double>> m_arrStakes;
  double m_dOffset;
};
