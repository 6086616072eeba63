#include "Quillet/CDrawSuperElevTable.h"

CDrawSuperElevTable::CDrawSuperElevTable() {
  m_eTableType = kSuperElevTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CDrawSuperElevTable::CDrawSuperElevTable(const CDrawSuperElevTable& other) = default;
CDrawSuperElevTable& CDrawSuperElevTable::operator=(const CDrawSuperElevTable& other) = default;
CDrawSuperElevTable::~CDrawSuperElevTable() = default;
