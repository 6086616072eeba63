#include "Quillet/CDrawStkCoordTable.h"

CDrawStkCoordTable::CDrawStkCoordTable() : m_dOffset(0.0) {
  m_eTableType = kStakeCoordTable;
  m_arrStakes.clear();
}

CDrawStkCoordTable::CDrawStkCoordTable(const CDrawStkCoordTable& other) = default;
CDrawStkCoordTable& CDrawStkCoordTable::operator=(const CDrawStkCoordTable& other) = default;
CDrawStkCoordTable::~CDrawStkCoordTable() = default;
