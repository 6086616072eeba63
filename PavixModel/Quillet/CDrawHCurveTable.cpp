#include "Quillet/CDrawHCurveTable.h"

CDrawHCurveTable::CDrawHCurveTable() : m_bByFile(false) {}

CDrawHCurveTable::CDrawHCurveTable(const CDrawHCurveTable& other) = default;
CDrawHCurveTable& CDrawHCurveTable::operator=(const CDrawHCurveTable& other) = default;
CDrawHCurveTable::~CDrawHCurveTable() = default;

bool CDrawHCurveTable::IsByFile() const { return m_bByFile; }

CZelString CDrawHCurveTable::GetFilePath() const { return m_strFilePath; }
