// The horizontal curve table: its object and the rows of the alignment's intersection points (JD).
#include "Quillet/CDrawHCurveTable.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Axis/RDAxisPub.h"
#include "Pub/Velquin.h"
#include "Quillet/detail/JdNumbering.h"
#include "Quillet/detail/TableCells.h"

CDrawHCurveTable::CDrawHCurveTable() : m_bByFile(false) {}

CDrawHCurveTable::CDrawHCurveTable(const CDrawHCurveTable& other) = default;
CDrawHCurveTable& CDrawHCurveTable::operator=(const CDrawHCurveTable& other) = default;
CDrawHCurveTable::~CDrawHCurveTable() = default;

bool CDrawHCurveTable::IsByFile() const { return m_bByFile; }

CZelString CDrawHCurveTable::GetFilePath() const { return m_strFilePath; }

namespace {

using quillet::detail::equalWithin;
using quillet::detail::isTangentPointCurveType;
using quillet::detail::isTwoJdCurveType;
using quillet::detail::kCurveTypeNoExternal;
using quillet::detail::kCurveTypeReversedTwoJd;
using quillet::detail::kCurveTypeTwoTangents;
using quillet::detail::kKindOneJd;
using quillet::detail::kKindStraight;
using quillet::detail::kKindTwoJd;
using quillet::detail::kPlainTurningPoint;
using quillet::detail::kStakeTolerance;
using quillet::detail::kTwoPi;
using quillet::detail::numberText;
using quillet::detail::sameDirection;
constexpr double kPi = 0.5 * kTwoPi;

using UnitArray = lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>;
using RowArray = lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>>;

// The distances of a two-JD row's cell 23 always carry this many decimals.
constexpr int kTwoJdDistanceDecimals = 3;
// Cell numbers, counted from 1 as the host names them.
enum Cell : int {
  kName = 1,
  kStake = 2,
  kX = 3,
  kY = 4,
  kLeftAngle = 5,
  kRightAngle = 6,
  kRadius = 7,
  kSpiralParam = 8,
  kSpiralLength = 9,
  kTangent = 10,
  kCurveLength = 11,
  kExternal = 12,
  kTangentCurveDifference = 13,
  kFirstTransitionStart = 14,
  kFirstTransitionEnd = 15,
  kFirstArcMiddle = 16,
  kFirstArcEnd = 17,
  kSecondArcStart = 18,
  kSecondArcMiddle = 19,
  kSecondArcEnd = 20,
  kLastTransitionEnd = 21,
  kStraightBefore = 22,
  kDistanceFromPreviousJd = 23,
  kAzimuth = 24,
};

// Several values of one cell, one per line, first value first.
CZelString joinLines(std::initializer_list<CZelString> values) {
  CZelString text;
  bool first = true;
  for (const CZelString& value : values) {
    if (!first) text = text + L"\n";
    text = text + value;
    first = false;
  }
  return text;
}

CZelString jdName(int number) {
  CZelString text;
  text.Format(L"%s%d", L"JD", number);
  return text;
}

CZelString twoJdName(int number) {
  CZelString text;
  text.Format(L"%s%d\n%s%d", L"JD", number, L"JD", number + 1);
  return text;
}

// A distance as a number text, or an empty text when it is 0 within the tolerance.
CZelString distanceText(double distance, int decimals) {
  if (equalWithin(distance, 0.0, kStakeTolerance)) return CZelString();
  return numberText(distance, decimals);
}

// One or two values: the first alone when they are equal within the tolerance.
CZelString oneOrTwo(double first, double second, int decimals) {
  if (equalWithin(first, second, kStakeTolerance)) return numberText(first, decimals);
  return joinLines({numberText(first, decimals), numberText(second, decimals)});
}

// Walks the curve units and builds the table's rows, carrying the JD numbering (with the previous
// direction), the previous JD and the end of the previous curve from unit to unit.
//
// Every unit is handled in order whether or not it lies in the range, and only the rows of the
// units in range are kept: so a table of part of the alignment shows the same JD numbers,
// turning angles and distances as the table of the whole alignment.
class CurveTableWalk {
 public:
  CurveTableWalk(CRDAxis& axis, int decimals, UnitArray& units, int format, double axisLength, double north)
      : axis_(axis),
        decimals_(decimals),
        units_(units),
        format_(format),
        axisLength_(axisLength),
        north_(north),
        numbering_(axis.GetStartInterIndex(), units.isEmpty() ? 0.0 : units[0].dStartDir) {}

  void run(RowArray& rows, double start, double end) {
    const int count = units_.size();
    for (int i = 0; i < count; ++i) {
      CCurveData& unit = units_[i];
      double unitStart = 0.0;
      double unitEnd = 0.0;
      axis_.GetCurveUnitRange(i, &unitStart, &unitEnd);
      const bool inRange = !(unitStart > end + kStakeTolerance || unitEnd < start - kStakeTolerance);
      std::vector<PQX_STRUCT> made;
      if (i == 0) made.push_back(startRow(unit));
      unitRows(i, unit, unitStart, made);
      if (i == count - 1) made.push_back(endRow(unit));
      if (!inRange) continue;
      for (const PQX_STRUCT& row : made) rows.append(row);
    }
  }

 private:
  // ---- points and cells ----

  void setCoordinates(PQX_STRUCT& row, const OdGePoint3d& point) const {
    quillet::detail::coordinateTexts(point, decimals_, row.cell(kX), row.cell(kY));
  }

  CZelString stake(double value) const { return quillet::detail::stakeText(axis_, value); }

  CZelString angle(double radians) const { return quillet::detail::degreesText(radians, format_); }

  // The turning angle |D - P| taken the short way round, in the left-turn cell when the turn from
  // P to D is to the left, else in the right-turn cell.
  void setTurningAngle(PQX_STRUCT& row, double previous, double current) const {
    double a = std::fabs(current - previous);
    if (a - kPi > 0.0) a = kTwoPi - a;
    const Cell cell = RDAxisPub::IsDirectAngles(previous, current) ? kLeftAngle : kRightAngle;
    row.cell(cell) = angle(a);
  }

  // The turning-angle cell of a unit's own turn: left for -1, else right. A turning angle taken
  // from the unit's deflection may exceed 180 degrees (a hairpin), where comparing the directions
  // before and after it would take the turn to the other side.
  static Cell ownTurnCell(int turn) { return turn == -1 ? kLeftAngle : kRightAngle; }

  // The distances from the end of the previous curve to the unit's first element and from the
  // previous JD to `jd`.
  void setDistances(PQX_STRUCT& row, const OdGePoint3d& firstStart, const OdGePoint3d& jd) const {
    row.cell(kStraightBefore) = distanceText(previousCurveEnd_.distanceTo(firstStart), decimals_);
    row.cell(kDistanceFromPreviousJd) = distanceText(previousJd_.distanceTo(jd), decimals_);
  }

  // What the next unit's row measures from: the JD just passed and the end of its curve (the
  // direction there is the numbering's).
  void passJd(const OdGePoint3d& jd, const OdGePoint3d& curveEnd) {
    previousJd_ = jd;
    previousCurveEnd_ = curveEnd;
  }

  static bool hasElements(const CCurveData& unit) { return !unit.arrElements.isEmpty(); }
  static OdGePoint3d firstStart(const CCurveData& unit) { return unit.arrElements.first().ptStart; }
  static OdGePoint3d lastEnd(const CCurveData& unit) { return unit.arrElements.last().ptEnd; }

  // ---- start and end rows ----

  PQX_STRUCT startRow(const CCurveData& unit) {
    PQX_STRUCT row;
    row.cell(kName) = quillet::detail::startLabel();
    row.cell(kStake) = stake(0.0);
    row.cell(kAzimuth) = quillet::detail::azimuthText(unit.dStartDir, north_, format_);
    if (!hasElements(unit)) return row;
    setCoordinates(row, firstStart(unit));
    previousJd_ = firstStart(unit);
    previousCurveEnd_ = firstStart(unit);
    return row;
  }

  PQX_STRUCT endRow(const CCurveData& unit) const {
    PQX_STRUCT row;
    row.cell(kName) = quillet::detail::endLabel();
    row.cell(kStake) = stake(axisLength_);
    if (!hasElements(unit)) return row;
    const OdGePoint3d end = lastEnd(unit);
    setCoordinates(row, end);
    setDistances(row, end, end);
    return row;
  }

  // ---- unit rows ----

  // What one unit's rows are measured against: its end direction D, the previous direction P,
  // the number of its first JD and whether it names any.
  struct UnitTurn {
    double d;
    double p;
    int jd;
    bool named;
  };

  // Appends the rows of unit `index` to `made`: none, one, or two for a two-JD curve type. A unit
  // without elements has no geometry to show and gives none.
  void unitRows(int index, CCurveData& unit, double unitStart, std::vector<PQX_STRUCT>& made) {
    if (!hasElements(unit)) return;
    UnitTurn turn;
    turn.d = quillet::detail::unitEndDirection(unit);
    turn.p = numbering_.previousDirection();
    turn.jd = numbering_.next();
    turn.named = numbering_.pass(unit, index, turn.d) > 0;
    PQX_STRUCT row;
    row.cell(kAzimuth) = quillet::detail::azimuthText(turn.d, north_, format_);

    if (unit.nCurveType == kPlainTurningPoint) {
      if (!turn.named) return;
      plainTurningPoint(unit, unitStart, turn, row);
      made.push_back(row);
      return;
    }

    double t1 = 0.0;
    double t2 = 0.0;
    const bool tangentsKnown = unit.CalcCurveT(t1, t2);
    t1 = std::fabs(t1);
    t2 = std::fabs(t2);
    double e1 = 0.0;
    double e2 = 0.0;
    if (isTwoJdCurveType(unit.nCurveType)) {
      if (turn.named) twoJdRows(unit, unitStart, turn, t1, t2, tangentsKnown, row, made);
      return;
    }
    unit.CalcCurveE(e1, e2);

    double between = 0.0;  // d of the tangent-curve difference: the J1-J2 distance of a kind-2 unit
    if (isTangentPointCurveType(unit.nCurveType)) {
      jdRow(unit, unitStart, turn, t1, tangentsKnown, false, row);
    } else if (unit.nKind == kKindTwoJd) {
      between = twoJdUnitRow(unit, unitStart, turn, t1, t2, tangentsKnown, row);
    } else if (unit.nKind == kKindOneJd) {
      jdRow(unit, unitStart, turn, t1, tangentsKnown, true, row);
    } else if (unit.nKind == kKindStraight) {
      if (!turn.named) return;
      plainTurningPoint(unit, unitStart, turn, row);
    }
    elementCells(unit, unitStart, t1, t2, between, e1, e2, row);
    made.push_back(row);
  }

  // A plain turning point that turns: its JD at the start of its first element.
  void plainTurningPoint(const CCurveData& unit, double unitStart, const UnitTurn& turn, PQX_STRUCT& row) {
    const OdGePoint3d point = firstStart(unit);
    row.cell(kName) = jdName(turn.jd);
    row.cell(kStake) = stake(unitStart);
    setCoordinates(row, point);
    setTurningAngle(row, turn.p, turn.d);
    setDistances(row, point, point);
    passJd(point, point);
  }

  // The row of a curve about one JD. A kind-1 unit takes its alpha as the turning angle, on the
  // side of its own turn, instead of |D - P|, and curve type 12 shows no JD stake there.
  void jdRow(const CCurveData& unit, double unitStart, const UnitTurn& turn, double t1, bool tangentsKnown,
             bool kindOne, PQX_STRUCT& row) {
    row.cell(kName) = jdName(turn.jd);
    if (kindOne) {
      row.cell(ownTurnCell(unit.nTurn)) = angle(unit.dAlpha);
    } else {
      setTurningAngle(row, turn.p, turn.d);
    }
    setCoordinates(row, unit.ptJD);
    const bool noStake = kindOne && unit.nCurveType == kCurveTypeNoExternal;
    if (tangentsKnown && !noStake) row.cell(kStake) = stake(unitStart + t1);
    setDistances(row, firstStart(unit), unit.ptJD);
    passJd(unit.ptJD, lastEnd(unit));
  }

  // The one row of a curve about two JDs; the tangents become those from J1 and J2. Returns the
  // J1-J2 distance.
  double twoJdUnitRow(const CCurveData& unit, double unitStart, const UnitTurn& turn, double& t1, double& t2,
                      bool tangentsKnown, PQX_STRUCT& row) {
    row.cell(kName) = twoJdName(turn.jd);
    t1 -= unit.ptJD.distanceTo(unit.ptJ1);
    t2 -= unit.ptJD.distanceTo(unit.ptJ2);
    const double between = unit.ptJ1.distanceTo(unit.ptJ2);
    if (tangentsKnown) row.cell(kStake) = joinLines({stake(unitStart + t1), stake(unitStart + t1 + between)});
    CZelString x1, y1, x2, y2;
    quillet::detail::coordinateTexts(unit.ptJ1, decimals_, x1, y1);
    quillet::detail::coordinateTexts(unit.ptJ2, decimals_, x2, y2);
    row.cell(kX) = joinLines({x1, x2});
    row.cell(kY) = joinLines({y1, y2});
    // The two turning angles, one per line, in the cell of the unit's own turn.
    row.cell(ownTurnCell(unit.nTurn)) = joinLines({angle(unit.dAlpha), angle(unit.dBeta)});
    row.cell(kStraightBefore) = distanceText(previousCurveEnd_.distanceTo(firstStart(unit)), decimals_);
    const double fromPrevious = previousJd_.distanceTo(unit.ptJ1);
    if (!equalWithin(fromPrevious, 0.0, kStakeTolerance)) {
      row.cell(kDistanceFromPreviousJd) =
          joinLines({numberText(fromPrevious, kTwoJdDistanceDecimals), numberText(between, kTwoJdDistanceDecimals)});
    }
    passJd(unit.ptJ2, lastEnd(unit));
    return between;
  }

  // ---- element walk ----

  struct ElementValues {
    int arcs = 0;
    int transitions = 0;
    double r[2] = {0.0, 0.0};
    double a[3] = {0.0, 0.0, 0.0};
    double ls[3] = {0.0, 0.0, 0.0};
    double curveLength = 0.0;
  };

  // The main point stakes of the unit's elements (cells 14 to 21) and the values they carry.
  ElementValues walkElements(const CCurveData& unit, double unitStart, PQX_STRUCT& row) const {
    ElementValues v;
    double r = unitStart;
    for (const CElement& element : unit.arrElements) {
      const double length = element.dLength;
      if (length <= kStakeTolerance) continue;
      if (element.nType == CElement::kArc) {
        const bool first = v.arcs++ == 0;
        v.r[first ? 0 : 1] = element.dRadius;
        row.cell(first ? kFirstTransitionEnd : kSecondArcStart) = stake(r);
        row.cell(first ? kFirstArcMiddle : kSecondArcMiddle) = stake(r + 0.5 * length);
        row.cell(first ? kFirstArcEnd : kSecondArcEnd) = stake(r + length);
      } else if (element.nType == CElement::kTransition) {
        const int slot = v.transitions < 2 ? v.transitions : 2;
        ++v.transitions;
        v.a[slot] = element.dA;
        v.ls[slot] = length;
        row.cell(slot == 0 ? kFirstTransitionStart : kSecondArcEnd) = stake(r);
        row.cell(slot == 0 ? kFirstTransitionEnd : kLastTransitionEnd) = stake(r + length);
      }
      r += length;
      v.curveLength += length;
    }
    return v;
  }

  void elementCells(const CCurveData& unit, double unitStart, double t1, double t2, double between, double e1,
                    double e2, PQX_STRUCT& row) const {
    const ElementValues v = walkElements(unit, unitStart, row);
    const auto number = [this](double value) { return numberText(value, decimals_); };

    // Two transitions alike within the tolerance show once, as a single one does.
    const bool twoAlike = v.transitions == 2 && equalWithin(v.a[0], v.a[1], kStakeTolerance) &&
                          equalWithin(v.ls[0], v.ls[1], kStakeTolerance);
    if (v.transitions == 3) {
      row.cell(kSpiralParam) = joinLines({number(v.a[0]), number(v.a[1]), number(v.a[2])});
      row.cell(kSpiralLength) = joinLines({number(v.ls[0]), number(v.ls[1]), number(v.ls[2])});
    } else if (v.transitions == 1 || twoAlike) {
      row.cell(kSpiralParam) = number(v.a[0]);
      row.cell(kSpiralLength) = number(v.ls[0]);
    } else if (v.transitions == 2) {
      row.cell(kSpiralParam) = joinLines({number(v.a[0]), number(v.a[1])});
      row.cell(kSpiralLength) = joinLines({number(v.ls[0]), number(v.ls[1])});
    }

    if (v.arcs == 2) {
      row.cell(kRadius) = joinLines({number(v.r[0]), number(v.r[1])});
      row.cell(kExternal) = joinLines({number(e1), number(e2)});
    } else if (v.arcs == 1) {
      row.cell(kRadius) = number(v.r[0]);
      row.cell(kExternal) = unit.nCurveType == kCurveTypeNoExternal ? CZelString() : number(e1);
    }

    if (v.arcs + v.transitions == 0) return;
    row.cell(kCurveLength) = number(v.curveLength);
    row.cell(kTangentCurveDifference) = number(std::fabs(t1 + t2 + between - v.curveLength));
    if (unit.nKind == kKindTwoJd && unit.nCurveType != kCurveTypeTwoTangents) {
      row.cell(kTangent) = joinLines({number(t1), number(between), number(t2)});
    } else if (unit.nKind == kKindOneJd || unit.nCurveType == kCurveTypeTwoTangents) {
      row.cell(kTangent) = oneOrTwo(t1, t2, decimals_);
    }
  }

  // ---- the two rows of a two-JD curve type ----

  // Rows for J1 and J2, each from one of the unit's first two elements; row 2 is built on row 1's
  // record, so it repeats row 1's straight length. Each row's azimuth is the direction that leaves
  // its JD: the tangent from J1 to J2, and D after J2.
  void twoJdRows(const CCurveData& unit, double unitStart, const UnitTurn& turn, double t1, double t2,
                 bool tangentsKnown, PQX_STRUCT& row, std::vector<PQX_STRUCT>& made) {
    const CElement& first = unit.arrElements[0];
    const CElement& second = unit.arrElements[1];
    const double l1 = first.dLength;
    const double l2 = second.dLength;
    const int t = unit.nTurn;

    // Row 1: J1 and the first element, the deflection alpha there.
    row.cell(kName) = jdName(turn.jd);
    setCoordinates(row, unit.ptJ1);
    if (tangentsKnown) row.cell(kStake) = stake(unitStart + t1);
    elementAtJd(row, unit.ptJ1, first, unitStart);
    setDistances(row, first.ptStart, unit.ptJ1);
    setTwoJdAngles(row, t, unit.dAlpha, directionFromJ1(unit, t));
    made.push_back(row);

    // Row 2: J2 and the second element; the turn reverses for curve type 7.
    row.cell(kName) = jdName(turn.jd + 1);
    setCoordinates(row, unit.ptJ2);
    if (tangentsKnown) row.cell(kStake) = stake(unitStart + l1 + l2 - t2);
    elementAtJd(row, unit.ptJ2, second, unitStart + l1);
    row.cell(kDistanceFromPreviousJd) = distanceText(unit.ptJ1.distanceTo(unit.ptJ2), decimals_);
    setTwoJdAngles(row, unit.nCurveType == kCurveTypeReversedTwoJd ? -t : t, unit.dBeta, turn.d);
    made.push_back(row);
    passJd(unit.ptJ2, lastEnd(unit));
  }

  // The direction of the tangent from J1 to J2; when the two JDs are one point within the
  // tolerance, the unit's start direction turned by alpha to the side of turn `t` (clockwise for 1).
  static double directionFromJ1(const CCurveData& unit, int t) {
    const double dx = unit.ptJ2.x - unit.ptJ1.x;
    const double dy = unit.ptJ2.y - unit.ptJ1.y;
    if (std::fabs(dx) <= kStakeTolerance && std::fabs(dy) <= kStakeTolerance) return unit.dStartDir - t * unit.dAlpha;
    return std::atan2(dy, dx);
  }

  // The cells of one JD of a two-JD curve type from its element starting at stake `from`: A, L,
  // the curve length, its start and end stakes, the tangents from the JD to the element's ends
  // and their difference from the element's length.
  void elementAtJd(PQX_STRUCT& row, const OdGePoint3d& jd, const CElement& element, double from) const {
    const double length = element.dLength;
    row.cell(kSpiralParam) = numberText(element.dA, decimals_);
    row.cell(kSpiralLength) = numberText(length, decimals_);
    row.cell(kCurveLength) = numberText(length, decimals_);
    row.cell(kFirstTransitionStart) = stake(from);
    row.cell(kFirstTransitionEnd) = stake(from + length);
    const double a = jd.distanceTo(element.ptStart);
    const double b = jd.distanceTo(element.ptEnd);
    row.cell(kTangentCurveDifference) = numberText(std::fabs(a + b - length), decimals_);
    row.cell(kTangent) = oneOrTwo(a, b, decimals_);
  }

  // The turning angle in the cell of `turn` (-1: left, else right; the other cell emptied) and
  // the azimuth of `direction`.
  void setTwoJdAngles(PQX_STRUCT& row, int turn, double turningAngle, double direction) const {
    const bool left = turn == -1;
    row.cell(left ? kLeftAngle : kRightAngle) = angle(turningAngle);
    row.cell(left ? kRightAngle : kLeftAngle) = CZelString();
    row.cell(kAzimuth) = quillet::detail::azimuthText(direction, north_, format_);
  }

  CRDAxis& axis_;
  const int decimals_;
  UnitArray& units_;
  const int format_;
  const double axisLength_;
  const double north_;
  quillet::detail::JdNumbering numbering_;
  OdGePoint3d previousJd_;
  OdGePoint3d previousCurveEnd_;
};

}  // namespace

bool CDrawHCurveTable::GetData(CRDAxis& axis, int decimals, RowArray& rows, double start, double end) {
  const int format = quillet::detail::angleFormat();
  UnitArray units;
  axis.GetCurveDatas(units);
  const double axisLength = axis.AxisLength();
  const double north = Velquin::GetNorthDirection();
  if (units.isEmpty()) return false;
  CurveTableWalk(axis, decimals, units, format, axisLength, north).run(rows, start, end);
  return true;
}
