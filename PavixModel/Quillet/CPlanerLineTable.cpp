#include "Quillet/CPlanerLineTable.h"

CPlanerLineTable::CPlanerLineTable() {
  m_eTableType = kPlanerLineTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CPlanerLineTable::CPlanerLineTable(const CPlanerLineTable& other) = default;
CPlanerLineTable& CPlanerLineTable::operator=(const CPlanerLineTable& other) = default;
CPlanerLineTable::~CPlanerLineTable() = default;
