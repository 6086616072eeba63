#include "Quillet/CDrawWidenTable.h"

CDrawWidenTable::CDrawWidenTable() : m_guidRoad(kNullGuid) {}

CDrawWidenTable::CDrawWidenTable(const CDrawWidenTable& other) = default;
CDrawWidenTable& CDrawWidenTable::operator=(const CDrawWidenTable& other) = default;
CDrawWidenTable::~CDrawWidenTable() = default;

_GUID CDrawWidenTable::GetRoad() const { return m_guidRoad; }
