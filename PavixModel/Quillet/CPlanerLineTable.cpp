// The line, curve and turning-angle table: its object and one row per horizontal element.
#include "Quillet/CPlanerLineTable.h"

#include "Axis/CRDAxis.h"
#include "Pub/Velquin.h"
#include "Quillet/detail/TableCells.h"

CPlanerLineTable::CPlanerLineTable() {
  m_eTableType = kPlanerLineTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CPlanerLineTable::CPlanerLineTable(const CPlanerLineTable& other) = default;
CPlanerLineTable& CPlanerLineTable::operator=(const CPlanerLineTable& other) = default;
CPlanerLineTable::~CPlanerLineTable() = default;

namespace {

// Elements shorter than this are not listed and move neither the stake nor the direction.
constexpr double kShortestElement = 0.001;
// Elements are listed when their start stake lies strictly inside the range widened by this.
constexpr double kElementRangeTolerance = 0.01;
// A transition's radius cell stays empty from this radius on.
constexpr double kLargestPrintedTransitionRadius = 100000.0;
// The host's unit kind whose last element turns against the unit.
constexpr int kUnitKindReversingLast = 7;

// The turn of element `index` of `unit`: the unit's own, reversed for the last element of a unit
// of kind 7.
int effectiveTurn(const CCurveData& unit, int index) {
  const bool reversed = unit.nKind == kUnitKindReversingLast && index == unit.arrElements.size() - 1;
  return reversed ? -unit.nTurn : unit.nTurn;
}

CZelString turnText(int turn) { return CZelString(turn == 1 ? L"顺时针" : L"逆时针"); }

CZelString kindText(short kind) {
  switch (kind) {
    case CElement::kLine:
      return CZelString(L"直线");
    case CElement::kArc:
      return CZelString(L"圆曲线");
    case CElement::kTransition:
      return CZelString(L"缓和曲线");
    default:
      return CZelString();
  }
}

bool hasRadiusCell(const CElement& element) {
  if (element.nType == CElement::kArc) return true;
  return element.nType == CElement::kTransition && element.dRadius < kLargestPrintedTransitionRadius;
}

// The cells of one element from its own values; the stake, coordinate and azimuth cells are the
// caller's.
void fillElementCells(const CElement& element, int turn, int decimals, PLANERLINE_STRUCT& row) {
  if (hasRadiusCell(element)) row.strRadius = quillet::detail::numberText(element.dRadius, decimals);
  if (element.nType == CElement::kTransition) row.strSpiralParam = quillet::detail::numberText(element.dA, decimals);
  row.strLength = quillet::detail::numberText(element.dLength, decimals);
  row.strTurn = turnText(turn);
  row.strType = kindText(element.nType);
}

}  // namespace

bool CPlanerLineTable::GetData(CRDAxis& axis, int decimals,
                               lumo::Array<PLANERLINE_STRUCT, lumo::ObjectAllocator<PLANERLINE_STRUCT>>& rows,
                               double start, double end) {
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  if (units.isEmpty()) return false;
  const double north = Velquin::GetNorthDirection();

  for (int u = 0; u < units.size(); ++u) {
    const CCurveData& unit = units[u];
    double stake = 0.0;
    double unitEnd = 0.0;
    axis.GetCurveUnitRange(u, &stake, &unitEnd);
    double direction = unit.dStartDir;

    for (int e = 0; e < unit.arrElements.size(); ++e) {
      CElement element = unit.arrElements[e];
      if (element.dLength < kShortestElement) continue;
      const int turn = effectiveTurn(unit, e);
      const bool listed = start - kElementRangeTolerance < stake && stake < end + kElementRangeTolerance;
      if (!listed) {
        stake += element.dLength;
        direction = element.CalcEndPt(element.ptStart, direction, turn);
        continue;
      }

      PLANERLINE_STRUCT row;
      row.strStartStake = quillet::detail::stakeText(axis, stake);
      m_arrElementStakes.append(stake);
      stake += element.dLength;
      row.strEndStake = quillet::detail::stakeText(axis, stake);
      quillet::detail::coordinateTexts(element.ptStart, decimals, row.strX, row.strY);
      row.strAzimuth = quillet::detail::AngleToDmsString(quillet::detail::azimuthOf(direction, north) *
                                                         quillet::detail::kDegreesPerRadian);
      direction = element.CalcEndPt(element.ptStart, direction, turn);
      fillElementCells(element, turn, decimals, row);
      rows.append(row);
    }
  }
  return true;
}
