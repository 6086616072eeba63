#include "Quillet/CDrawMainPtTable.h"

CDrawMainPtTable::CDrawMainPtTable() : m_bByFile(false), m_strFilePath(L"") {
  m_eTableType = kMainPointTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CDrawMainPtTable::CDrawMainPtTable(const CDrawMainPtTable& other) = default;
CDrawMainPtTable& CDrawMainPtTable::operator=(const CDrawMainPtTable& other) = default;
CDrawMainPtTable::~CDrawMainPtTable() = default;

bool CDrawMainPtTable::IsByFile() const { return m_bByFile; }

CZelString CDrawMainPtTable::GetFilePath() const { return m_strFilePath; }
