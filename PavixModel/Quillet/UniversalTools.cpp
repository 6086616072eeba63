// Vertical and horizontal projection of a point onto the pieces of a section polyline.
#include "Quillet/UniversalTools.h"

#include <algorithm>
#include <cstddef>

#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/UniversalToolsDetail.h"

namespace pavix {
namespace UniversalTools {
namespace {

constexpr double kAxisTolerance = 1e-6;

// Pieces vertical or horizontal within 1e-6 never yield a horizontal projection.
bool isAxisParallel(const CRdVec2d& p, const CRdVec2d& q) {
  return detail::equalWithin(p.x, q.x, kAxisTolerance) || detail::equalWithin(p.y, q.y, kAxisTolerance);
}

// v lies between the ends a and b, both included, whichever is larger.
bool isBetween(double v, double a, double b) { return b > a ? (a <= v && v <= b) : (b <= v && v <= a); }

// Whether the points of `result` from index `first` on hold one that is the same as p within 1e-6.
bool holdsSince(const std::vector<CRdVec2d>& result, std::size_t first, const CRdVec2d& p) {
  return std::any_of(result.begin() + static_cast<std::ptrdiff_t>(first), result.end(),
                     [&p](const CRdVec2d& q) { return detail::samePointWithin(p, q, kAxisTolerance); });
}

}  // namespace

int GetVerProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                   std::vector<CRdVec2d>& result) {
  if (line.size() < 2) return 0;
  const std::size_t first = result.size();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    // A vertical piece has no single point at its x; a level one has the point at its level.
    if (detail::equalWithin(p.x, q.x, kAxisTolerance) || !isBetween(point.x, p.x, q.x)) continue;
    const CRdVec2d met(point.x, p.y + (point.x - p.x) / (q.x - p.x) * (q.y - p.y));
    // Two pieces that share a vertex at x both meet it there: that is one point of the line.
    if (!holdsSince(result, first, met)) result.push_back(met);
  }
  return static_cast<int>(result.size());
}

int GetHorProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                   std::vector<CRdVec2d>& result) {
  if (line.size() < 2) return 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    if (isAxisParallel(p, q) || !isBetween(point.y, p.y, q.y)) continue;
    result.emplace_back(p.x + (point.y - p.y) / (q.y - p.y) * (q.x - p.x), point.y);
  }
  return static_cast<int>(result.size());
}

}  // namespace UniversalTools
}  // namespace pavix
