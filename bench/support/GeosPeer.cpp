#include "support/GeosPeer.h"

#include <geos_c.h>

#include <algorithm>
#include <limits>

namespace quillet::bench {
namespace {

using Handle = GEOSContextHandle_t;

// The polygon under `line` between x0 and x1, closed along y = base. The line is clipped to
// [x0, x1] by interpolation so that both regions share the same vertical ends.
GEOSGeometry* regionBelow(Handle h, const std::vector<CRdVec2d>& line, double x0, double x1, double base) {
  std::vector<CRdVec2d> pts;
  auto yAt = [&](double x) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      const CRdVec2d& a = line[k];
      const CRdVec2d& b = line[k + 1];
      if (x >= a.x && x <= b.x) return b.x == a.x ? a.y : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    }
    return x < line.front().x ? line.front().y : line.back().y;
  };
  pts.push_back({x0, yAt(x0)});
  for (const CRdVec2d& p : line)
    if (p.x > x0 && p.x < x1) pts.push_back(p);
  pts.push_back({x1, yAt(x1)});
  pts.push_back({x1, base});
  pts.push_back({x0, base});
  pts.push_back(pts.front());

  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size()), 2);
  for (unsigned k = 0; k < pts.size(); ++k) GEOSCoordSeq_setXY_r(h, seq, k, pts[k].x, pts[k].y);
  GEOSGeometry* ring = GEOSGeom_createLinearRing_r(h, seq);
  return GEOSGeom_createPolygon_r(h, ring, nullptr, 0);
}

double areaOf(Handle h, const GEOSGeometry* g) {
  double area = 0.0;
  if (g) GEOSArea_r(h, g, &area);
  return area;
}

}  // namespace

GeosPeer::GeosPeer() : context_(GEOS_init_r()) {}

GeosPeer::~GeosPeer() { GEOS_finish_r(static_cast<Handle>(context_)); }

FillCut GeosPeer::fillCut(const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground) const {
  FillCut out;
  if (outline.size() < 2 || ground.size() < 2) return out;
  Handle h = static_cast<Handle>(context_);
  const double x0 = outline.front().x;
  const double x1 = outline.back().x;
  double base = std::numeric_limits<double>::max();
  for (const CRdVec2d& p : outline) base = std::min(base, p.y);
  for (const CRdVec2d& p : ground) base = std::min(base, p.y);
  base -= 1.0;
  GEOSGeometry* design = regionBelow(h, outline, x0, x1, base);
  GEOSGeometry* terrain = regionBelow(h, ground, x0, x1, base);
  // Both regions are simple polygons (the lines are x-monotone and the base lies below both), so
  // they need no repair, and one intersection gives both differences by their areas.
  GEOSGeometry* common = GEOSIntersection_r(h, design, terrain);
  const double shared = areaOf(h, common);
  out.fill = areaOf(h, design) - shared;
  out.cut = areaOf(h, terrain) - shared;
  GEOSGeom_destroy_r(h, common);
  GEOSGeom_destroy_r(h, design);
  GEOSGeom_destroy_r(h, terrain);
  return out;
}

}  // namespace quillet::bench
