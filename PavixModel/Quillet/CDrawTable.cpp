// The base of the table classes: the kind of table, the table count and the host's settings.
#include "Quillet/CDrawTable.h"

CDrawTable::CDrawTable()
    : m_nHostSetting1(4), m_dHostSetting2(0.0), m_eTableType(kGenericTable), m_nTableCount(0), m_nHostSetting5(3) {}

CDrawTable::CDrawTable(const CDrawTable& other) = default;
CDrawTable& CDrawTable::operator=(const CDrawTable& other) = default;
CDrawTable::~CDrawTable() = default;

int CDrawTable::GetTableCount() const { return m_nTableCount; }

void CDrawTable::SetTableCount(int count) { m_nTableCount = count; }

CDrawTable::TableType CDrawTable::GetTableType() const { return m_eTableType; }
