// The numbers of an alignment's intersection points (JD) as the horizontal curve table names
// them, so that every table that names a JD gives it the same number.
#pragma once

class CCurveData;

namespace quillet::detail {

// The host's curve type codes and unit kinds that decide what a curve unit names and shows.
constexpr int kPlainTurningPoint = 0;
constexpr int kCurveTypeReversedTwoJd = 7;
constexpr int kCurveTypeTwoJd = 8;
constexpr int kCurveTypeNoExternal = 12;
constexpr int kCurveTypeTwoTangents = 13;
constexpr int kKindStraight = 0;
constexpr int kKindOneJd = 1;
constexpr int kKindTwoJd = 2;

// Curve types 7 and 8: a curve about two JDs, listed as one row per JD.
inline bool isTwoJdCurveType(int curveType) {
  return curveType == kCurveTypeReversedTwoJd || curveType == kCurveTypeTwoJd;
}

// Curve types 3, 4, 5 and 13: a curve whose JD row measures its turn by the change of direction.
inline bool isTangentPointCurveType(int curveType) {
  return curveType == 3 || curveType == 4 || curveType == 5 || curveType == kCurveTypeTwoTangents;
}

// The unit's end direction D: CCurveData::CalcEndPt from the start point of its first element
// (the origin when it has none), reduced to [0, 2*pi).
double unitEndDirection(CCurveData& unit);

// The JD numbering, walked over the curve units in the alignment's order, every unit passed
// whether a table lists it or not, so that a JD keeps its number in a table of any part of the
// alignment. The first JD is the alignment's start index (CRDAxis::GetStartInterIndex()).
class JdNumbering {
 public:
  // `startDirection`: the start direction of the alignment's first unit.
  JdNumbering(int startInterIndex, double startDirection);

  // The number that the next JD takes.
  int next() const { return last_ + 1; }
  // The direction that the next JD's turn is measured from: D of the last unit that had a JD,
  // else the start direction.
  double previousDirection() const { return previous_; }

  // How many JDs unit `index` names, with D its end direction:
  // - none for a unit without elements, a unit of curve type 7 or 8 with fewer than two elements,
  //   and a unit of a kind other than 0, 1 and 2 that no curve type names;
  // - a straight (curve type 0, or kind 0): one where the direction turns (D differs from the
  //   previous direction by more than 0.001), none for the first unit or where it does not;
  // - two for curve types 7 and 8 and, unless its curve type is 3, 4, 5 or 13, a kind-2 unit;
  // - one for every other unit.
  int jdCount(const CCurveData& unit, int index, double endDirection) const;

  // Numbers unit `index`; when it names a JD, D becomes the previous direction. Returns how many
  // JDs it named, numbered from the next() that it had before.
  int pass(const CCurveData& unit, int index, double endDirection);

 private:
  int last_;
  double previous_;
};

}  // namespace quillet::detail
