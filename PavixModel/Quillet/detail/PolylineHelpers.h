// Tolerance tests and ordering of section polylines, shared by the area, projection and cut-step code.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace detail {

// a equals b within t when t >= |a - b|: the bound itself counts as equal.
inline bool equalWithin(double a, double b, double t) { return t >= std::fabs(a - b); }

// Two points are the same within t when both their x and their y are equal within t.
inline bool samePointWithin(const CRdVec2d& p, const CRdVec2d& q, double t) {
  return equalWithin(p.x, q.x, t) && equalWithin(p.y, q.y, t);
}

// Strict less-than on x for sorting. A plain a < b is no strict weak ordering once an x is not a
// number, and sorting by it is then undefined; such x are placed last instead. For numbers the
// order is exactly that of a < b.
inline bool lessX(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Whether the x of the line are numbers in ascending order (equal neighbours allowed).
inline bool ascendingX(const std::vector<CRdVec2d>& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (std::isnan(line[i].x) || (i > 0 && line[i].x < line[i - 1].x)) return false;
  }
  return true;
}

// Whether the x of the line are numbers in strictly ascending order: the only order a sort by x
// can give it then.
inline bool strictlyAscendingX(const std::vector<CRdVec2d>& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (std::isnan(line[i].x) || (i > 0 && !(line[i - 1].x < line[i].x))) return false;
  }
  return true;
}

// Ascending x, compared on x alone; the order of points with equal x is left open. A line already
// in strictly ascending order (the usual ground line) is left as it is, which is what the sort
// would make of it.
inline void sortByX(std::vector<CRdVec2d>& line) {
  if (strictlyAscendingX(line)) return;
  std::sort(line.begin(), line.end(), [](const CRdVec2d& a, const CRdVec2d& b) { return lessX(a.x, b.x); });
}

}  // namespace detail
}  // namespace pavix
