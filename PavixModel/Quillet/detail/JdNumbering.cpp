// The numbers of an alignment's intersection points as the horizontal curve table names them.
#include "Quillet/detail/JdNumbering.h"

#include <cmath>

#include "Axis/CCurveData.h"
#include "Axis/RDAxisPub.h"
#include "Quillet/detail/TableCells.h"

namespace quillet::detail {

double unitEndDirection(CCurveData& unit) {
  const OdGePoint3d start = unit.arrElements.isEmpty() ? OdGePoint3d() : unit.arrElements.first().ptStart;
  OdGePoint3d end;
  // fmod keeps the sign, so a negative angle reaches MakeAngleIn2PI still negative, but smaller
  // than one turn.
  return RDAxisPub::MakeAngleIn2PI(std::fmod(unit.CalcEndPt(start, end), kTwoPi));
}

// Starts one below the index, so next() gives the index itself: from 5, a two-JD unit takes 5 and
// 6.
JdNumbering::JdNumbering(int startInterIndex, double startDirection)
    : last_(startInterIndex - 1), previous_(startDirection) {}

int JdNumbering::jdCount(const CCurveData& unit, int index, double endDirection) const {
  if (unit.arrElements.isEmpty()) return 0;
  // Curve type 0 is straight whatever the kind, while kind 0 yields to the curve types tested
  // below.
  const bool straight =
      unit.nCurveType == kPlainTurningPoint ||
      (unit.nKind == kKindStraight && !isTwoJdCurveType(unit.nCurveType) && !isTangentPointCurveType(unit.nCurveType));
  if (straight) return index == 0 || sameDirection(endDirection, previous_) ? 0 : 1;
  if (isTwoJdCurveType(unit.nCurveType)) return unit.arrElements.size() < 2 ? 0 : 2;
  if (isTangentPointCurveType(unit.nCurveType)) return 1;
  if (unit.nKind == kKindTwoJd) return 2;
  if (unit.nKind == kKindOneJd) return 1;
  return 0;
}

int JdNumbering::pass(const CCurveData& unit, int index, double endDirection) {
  const int count = jdCount(unit, index, endDirection);
  last_ += count;
  // Units without a JD leave the direction alone, so slight turns add up: of two straights turning
  // 0.0006 each, the second differs by 0.0012 and counts.
  if (count > 0) previous_ = endDirection;
  return count;
}

}  // namespace quillet::detail
