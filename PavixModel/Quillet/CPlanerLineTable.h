// The line, curve and turning-angle table: one row per horizontal element.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

struct QUILLET_EXPORT PLANERLINE_STRUCT {
  CZelString strStartStake;
  CZelString strEndStake;
  CZelString strX;
  CZelString strY;
  CZelString strAzimuth;
  CZelString strRadius;
  CZelString strSpiralParam;
  CZelString strLength;
  CZelString strTurn;
  CZelString strType;
};

class QUILLET_EXPORT CPlanerLineTable : public CDrawTableRange {
 public:
  CPlanerLineTable();
  CPlanerLineTable(const CPlanerLineTable& other);
  CPlanerLineTable& operator=(const CPlanerLineTable& other);
  ~CPlanerLineTable() override;

  // Appends one row per element whose start stake lies strictly inside (start - 0.01, end + 0.01)
  // and records that start stake in m_arrElementStakes (never cleared). Numbers carry `decimals`
  // decimals. False, with nothing appended, when the alignment has no curve units.
  bool GetData(CRDAxis& axis, int decimals,
               lumo::Array<PLANERLINE_STRUCT, lumo::ObjectAllocator<PLANERLINE_STRUCT>>& rows, double start,
               double end);

  lumo::Array<double, lumo::MemoryAllocator<double>> m_arrElementStakes;
};
