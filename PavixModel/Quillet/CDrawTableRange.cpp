// The stake range that a table covers, between the base and the table classes.
#include "Quillet/CDrawTableRange.h"

CDrawTableRange::CDrawTableRange() : m_dStartStake(0.0), m_dEndStake(0.0), m_bHostFlag(false) {}

CDrawTableRange::CDrawTableRange(const CDrawTableRange& other) = default;
CDrawTableRange& CDrawTableRange::operator=(const CDrawTableRange& other) = default;
CDrawTableRange::~CDrawTableRange() = default;
