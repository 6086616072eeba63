// The stake coordinate table: its object and the rows of points beside the alignment at given stakes.
#include "Quillet/CDrawStkCoordTable.h"

#include "Axis/CRDAxis.h"
#include "Oda/OdGePlane.h"
#include "Pub/Velquin.h"
#include "Quillet/detail/TableCells.h"

CDrawStkCoordTable::CDrawStkCoordTable() : m_dOffset(0.0) {
  m_eTableType = kStakeCoordTable;
  m_arrStakes.clear();
}

CDrawStkCoordTable::CDrawStkCoordTable(const CDrawStkCoordTable& other) = default;
CDrawStkCoordTable& CDrawStkCoordTable::operator=(const CDrawStkCoordTable& other) = default;
CDrawStkCoordTable::~CDrawStkCoordTable() = default;

namespace {

// The point `offset` to the right of `point` across `tangent`: perpVector gives the left-hand
// normal (-y, x, 0) of a plan tangent, so the point moves against it.
OdGePoint3d offsetPoint(const OdGePoint3d& point, const OdGeVector3d& tangent, double offset) {
  OdGeVector3d left = tangent.perpVector();
  left.normalize(OdGeContext::gTol);
  return point - left * offset;
}

}  // namespace

bool CDrawStkCoordTable::GetData(CRDAxis& axis, double start, double end,
                                 const lumo::Array<double, lumo::MemoryAllocator<double>>& stakes, double offset,
                                 int decimals, lumo::Array<ZZZBB_STRUCT, lumo::ObjectAllocator<ZZZBB_STRUCT>>& rows) {
  const int format = quillet::detail::angleFormat();
  const double north = Velquin::GetNorthDirection();

  for (int i = 0; i < stakes.size(); ++i) {
    const double stake = stakes[i];
    if (quillet::detail::outsideStakeRange(stake, start, end)) continue;

    ZZZBB_STRUCT row;
    row.strStake = quillet::detail::stakeText(axis, stake);
    // A stake off the alignment keeps its row with the stake text only, rather than printing
    // the origin and the previous row's direction as its point.
    OdGePoint3d point(0.0, 0.0, 0.0);
    OdGeVector3d tangent;
    if (axis.GetPointAtStake(stake, point, tangent, false)) {
      point = offsetPoint(point, tangent, offset);
      quillet::detail::coordinateTextsInPlace(point, decimals, row.strX, row.strY);
      row.strAzimuth = quillet::detail::azimuthText(tangent.angleOnPlane(OdGePlane::kXYPlane), north, format);
    }
    rows.append(row);
  }
  return true;
}
