#include "Quillet/CDrawVCurveTable.h"

CDrawVCurveTable::CDrawVCurveTable() : m_guidProfile(kNullGuid), m_bByFile(false), m_strFilePath(L"") {
  m_eTableType = kVCurveTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CDrawVCurveTable::CDrawVCurveTable(const CDrawVCurveTable& other) = default;
CDrawVCurveTable& CDrawVCurveTable::operator=(const CDrawVCurveTable& other) = default;
CDrawVCurveTable::~CDrawVCurveTable() = default;

bool CDrawVCurveTable::IsByFile() const { return m_bByFile; }

CZelString CDrawVCurveTable::GetFilePath() const { return m_strFilePath; }

_GUID CDrawVCurveTable::GetProfile() const { return m_guidProfile; }
