// The main point table: its object's accessors and the rows of an alignment's main points.
#include "Quillet/CDrawMainPtTable.h"

#include "Axis/CRDAxis.h"
#include "Oda/OdGePlane.h"
#include "Pub/Velquin.h"
#include "Quillet/detail/TableCells.h"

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

namespace {

using quillet::detail::kStakeTolerance;

// The start label within the tolerance of stake 0 (tested first, so it wins on an alignment
// shorter than the tolerance), the end label within it of the alignment's length, else the
// host's label for the point there.
CZelString pointLabel(const CRDAxis& axis, double stake, double axisLength) {
  if (quillet::detail::equalWithin(stake, 0.0, kStakeTolerance)) return quillet::detail::startLabel();
  if (quillet::detail::equalWithin(stake, axisLength, kStakeTolerance)) return quillet::detail::endLabel();
  return axis.GetPreCharacter(stake);
}

}  // namespace

bool CDrawMainPtTable::GetData(CRDAxis& axis, int decimals,
                               lumo::Array<MAINPOINT_STRUCT, lumo::ObjectAllocator<MAINPOINT_STRUCT>>& rows,
                               double start, double end) {
  const int format = quillet::detail::angleFormat();
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  axis.GetCharStakes(stakes);
  const double north = Velquin::GetNorthDirection();
  const double axisLength = axis.AxisLength();

  for (int i = 0; i < stakes.size(); ++i) {
    const double stake = stakes[i];
    if (quillet::detail::outsideStakeRange(stake, start, end)) continue;

    MAINPOINT_STRUCT row;
    row.strAxisName = axis.Name();
    row.strPointName = pointLabel(axis, stake, axisLength);
    row.strStake = quillet::detail::stakeText(axis, stake);
    // A failed lookup leaves the coordinate and azimuth cells empty rather than printing the
    // origin and the previous row's direction as this point's.
    OdGePoint3d point(0.0, 0.0, 0.0);
    OdGeVector3d tangent;
    if (axis.GetPointAtStake(stake, point, tangent, false)) {
      quillet::detail::coordinateTextsInPlace(point, decimals, row.strX, row.strY);
      row.strAzimuth = quillet::detail::azimuthText(tangent.angleOnPlane(OdGePlane::kXYPlane), north, format);
    }
    rows.append(row);
  }
  return true;
}
