// Vertical and horizontal projection of a point onto the pieces of a section polyline.
#include "Quillet/UniversalTools.h"

#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/UniversalToolsDetail.h"

namespace pavix {
namespace UniversalTools {
namespace {

constexpr double kAxisTolerance = 1e-6;

// Pieces vertical or horizontal within 1e-6 never yield a projection, in either direction.
bool isAxisParallel(const CRdVec2d& p, const CRdVec2d& q) {
  return detail::equalWithin(p.x, q.x, kAxisTolerance) || detail::equalWithin(p.y, q.y, kAxisTolerance);
}

// v lies between the ends a and b, both included, whichever is larger.
bool isBetween(double v, double a, double b) { return b > a ? (a <= v && v <= b) : (b <= v && v <= a); }

}  // namespace

int GetVerProjectivePointOnSurface(const CRdVec2d& point, const std::vector<CRdVec2d>& line,
                                   std::vector<CRdVec2d>& result) {
  if (line.size() < 2) return 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    if (isAxisParallel(p, q) || !isBetween(point.x, p.x, q.x)) continue;
    result.emplace_back(point.x, p.y + (point.x - p.x) / (q.x - p.x) * (q.y - p.y));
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
