// The triangulated terrain surface and its cut along a plan line.
//
// Plan coordinates of a project are often in the millions; the surface keeps its points relative
// to a local origin (the centre of their plan extent) so that the edge tests and the plane
// interpolation work with small numbers, and adds the origin back to the points it gives out.
#include "Terrain/CRBTin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Terrain/StandinTin.h"
#include "Terrain/TinGrid.h"

namespace pavix {

namespace {

// Plan distance below which a point counts as on a triangle's edge line, and parameter gap below
// which two pieces of the cut count as joined (as a length along the line).
constexpr double kDistanceTol = 1e-7;

struct Triangle {
  CRdVec2d corner[3];  // counter-clockwise, local plan coordinates
  double z[3];
  int sourceIndex;  // index into the faces as given
};

// A piece of the cut line inside one triangle: parameters along the line and elevations there.
struct CutPiece {
  double t0, z0, t1, z1;
};

double cross(const CRdVec2d& a, const CRdVec2d& b) { return a.x * b.y - a.y * b.x; }
CRdVec2d minus(const CRdVec2d& a, const CRdVec2d& b) { return {a.x - b.x, a.y - b.y}; }

// The elevation of the triangle's plane at a local plan point (barycentric weights).
double elevationOn(const Triangle& tri, const CRdVec2d& p) {
  const CRdVec2d e1 = minus(tri.corner[1], tri.corner[0]);
  const CRdVec2d e2 = minus(tri.corner[2], tri.corner[0]);
  const CRdVec2d d = minus(p, tri.corner[0]);
  const double twiceArea = cross(e1, e2);
  const double w1 = cross(d, e2) / twiceArea;
  const double w2 = cross(e1, d) / twiceArea;
  return tri.z[0] + w1 * (tri.z[1] - tri.z[0]) + w2 * (tri.z[2] - tri.z[0]);
}

// The parameter range [t0, t1] within [0, 1] of a + t*d that lies inside the triangle; false when
// the line misses it. A line running along an edge counts as inside.
bool clipToTriangle(const Triangle& tri, const CRdVec2d& a, const CRdVec2d& d, double tTol, double& t0,
                    double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  for (int k = 0; k < 3; ++k) {
    const CRdVec2d& p = tri.corner[k];
    const CRdVec2d edge = minus(tri.corner[(k + 1) % 3], p);
    const double len = std::hypot(edge.x, edge.y);
    // Signed distance of a + t*d from the edge line, positive inside: f0 + t*fd.
    const double f0 = cross(edge, minus(a, p)) / len;
    const double fd = cross(edge, d) / len;
    if (std::fabs(fd) <= kDistanceTol) {
      if (f0 < -kDistanceTol) return false;
      continue;
    }
    const double tEdge = -f0 / fd;
    if (fd > 0.0)
      t0 = std::max(t0, tEdge);
    else
      t1 = std::min(t1, tEdge);
  }
  if (t0 > t1 + tTol) return false;
  if (t0 > t1) t0 = t1 = 0.5 * (t0 + t1);
  return true;
}

}  // namespace

struct CRBTin::Surface {
  CRdVec2d origin;
  std::vector<Triangle> triangles;
  detail::TinGrid grid;
  standin::ScriptedCut scriptedCut;
};

struct TinAccess {
  static const CRBTin::Surface& surface(const CRBTin& tin) { return *tin.surface_; }
  // The surface is shared by copies of the tin; scripting one copies it first.
  static void setScriptedCut(CRBTin& tin, standin::ScriptedCut cut) {
    auto surface = std::make_shared<CRBTin::Surface>(*tin.surface_);
    surface->scriptedCut = std::move(cut);
    tin.surface_ = std::move(surface);
  }
};

namespace {

CRdVec2d planCentre(const std::vector<CRdVec3Base<double>>& points) {
  if (points.empty()) return {};
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const CRdVec3Base<double>& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {0.5 * (x0 + x1), 0.5 * (y0 + y1)};
}

bool indexInRange(int i, std::size_t count) { return i >= 0 && static_cast<std::size_t>(i) < count; }

// The face as a counter-clockwise local triangle; false for a bad index or zero plan area.
bool makeTriangle(const std::vector<CRdVec3Base<double>>& points, const CRBTin::Face& face, const CRdVec2d& origin,
                  int sourceIndex, Triangle& tri) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (!indexInRange(face[k], points.size())) return false;
    const CRdVec3Base<double>& p = points[static_cast<std::size_t>(face[k])];
    tri.corner[k] = {p.x - origin.x, p.y - origin.y};
    tri.z[k] = p.z;
  }
  const double twiceArea = cross(minus(tri.corner[1], tri.corner[0]), minus(tri.corner[2], tri.corner[0]));
  if (!(std::fabs(twiceArea) > 0.0)) return false;
  if (twiceArea < 0.0) {
    std::swap(tri.corner[1], tri.corner[2]);
    std::swap(tri.z[1], tri.z[2]);
  }
  tri.sourceIndex = sourceIndex;
  return true;
}

detail::PlanBox boxOf(const Triangle& tri) {
  detail::PlanBox box{tri.corner[0], tri.corner[0]};
  for (const CRdVec2d& c : tri.corner) {
    box.min.x = std::min(box.min.x, c.x);
    box.min.y = std::min(box.min.y, c.y);
    box.max.x = std::max(box.max.x, c.x);
    box.max.y = std::max(box.max.y, c.y);
  }
  return box;
}

// Joins the pieces (sorted by t0) into stretches without gaps; each stretch of positive length
// becomes one polyline of the distinct piece ends, in order along the line.
std::vector<CRBTin::Polyline> joinPieces(const std::vector<CutPiece>& pieces, const CRdVec2d& a, const CRdVec2d& d,
                                         const CRdVec2d& origin, double tTol) {
  std::vector<CRBTin::Polyline> polylines;
  std::size_t first = 0;
  while (first < pieces.size()) {
    double end = pieces[first].t1;
    std::size_t last = first + 1;
    while (last < pieces.size() && pieces[last].t0 <= end + tTol) end = std::max(end, pieces[last++].t1);
    if (end - pieces[first].t0 > tTol) {
      std::vector<std::pair<double, double>> ends;  // (t, z)
      for (std::size_t i = first; i < last; ++i) {
        ends.emplace_back(pieces[i].t0, pieces[i].z0);
        ends.emplace_back(pieces[i].t1, pieces[i].z1);
      }
      std::stable_sort(ends.begin(), ends.end(),
                       [](const std::pair<double, double>& l, const std::pair<double, double>& r) { return l.first < r.first; });
      CRBTin::Polyline polyline;
      double lastT = -1.0;
      for (const auto& [t, z] : ends) {
        if (!polyline.empty() && t - lastT <= tTol) continue;
        polyline.emplace_back(origin.x + a.x + t * d.x, origin.y + a.y + t * d.y, z);
        lastT = t;
      }
      polylines.push_back(std::move(polyline));
    }
    first = last;
  }
  return polylines;
}

}  // namespace

CRBTin::CRBTin() : surface_(std::make_shared<const Surface>()) {}

CRBTin::CRBTin(const std::vector<CRdVec3Base<double>>& points, const std::vector<Face>& faces) {
  auto surface = std::make_shared<Surface>();
  surface->origin = planCentre(points);
  std::vector<detail::PlanBox> boxes;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    Triangle tri;
    if (!makeTriangle(points, faces[i], surface->origin, static_cast<int>(i), tri)) continue;
    surface->triangles.push_back(tri);
    boxes.push_back(boxOf(tri));
  }
  surface->grid = detail::TinGrid(boxes);
  surface_ = std::move(surface);
}

int CRBTin::Section2(const std::vector<CRdVec2d>& line, CRBSetOfPolylinesIterator& polylines) const {
  if (surface_->scriptedCut) {
    std::vector<Polyline> scripted = surface_->scriptedCut(line);
    const int count = static_cast<int>(scripted.size());
    polylines = CRBSetOfPolylinesIterator(std::move(scripted));
    return count;
  }
  polylines = CRBSetOfPolylinesIterator();
  if (line.size() != 2) return -1;
  const CRdVec2d a = minus(line[0], surface_->origin);
  const CRdVec2d d = minus(line[1], line[0]);
  const double length = std::hypot(d.x, d.y);
  if (!(length > 0.0)) return 0;
  const double tTol = kDistanceTol / length;

  std::vector<CutPiece> pieces;
  for (int i : surface_->grid.itemsNearSegment(a, {a.x + d.x, a.y + d.y}, kDistanceTol)) {
    const Triangle& tri = surface_->triangles[static_cast<std::size_t>(i)];
    double t0 = 0.0, t1 = 0.0;
    if (!clipToTriangle(tri, a, d, tTol, t0, t1)) continue;
    pieces.push_back({t0, elevationOn(tri, {a.x + t0 * d.x, a.y + t0 * d.y}), t1,
                      elevationOn(tri, {a.x + t1 * d.x, a.y + t1 * d.y})});
  }
  std::sort(pieces.begin(), pieces.end(), [](const CutPiece& l, const CutPiece& r) { return l.t0 < r.t0; });
  std::vector<Polyline> cut = joinPieces(pieces, a, d, surface_->origin, tTol);
  const int count = static_cast<int>(cut.size());
  polylines = CRBSetOfPolylinesIterator(std::move(cut));
  return count;
}

namespace standin {

int faceCount(const CRBTin& tin) { return static_cast<int>(TinAccess::surface(tin).triangles.size()); }

bool planExtent(const CRBTin& tin, CRdVec2d& min, CRdVec2d& max) {
  const auto& surface = TinAccess::surface(tin);
  if (surface.triangles.empty()) return false;
  detail::PlanBox extent = boxOf(surface.triangles.front());
  for (const Triangle& tri : surface.triangles) {
    const detail::PlanBox box = boxOf(tri);
    extent.min = {std::min(extent.min.x, box.min.x), std::min(extent.min.y, box.min.y)};
    extent.max = {std::max(extent.max.x, box.max.x), std::max(extent.max.y, box.max.y)};
  }
  const CRdVec2d& o = surface.origin;
  min = {o.x + extent.min.x, o.y + extent.min.y};
  max = {o.x + extent.max.x, o.y + extent.max.y};
  return true;
}

std::vector<int> facesNearLine(const CRBTin& tin, const std::vector<CRdVec2d>& line) {
  std::vector<int> faces;
  if (line.size() != 2) return faces;
  const auto& surface = TinAccess::surface(tin);
  const CRdVec2d a = minus(line[0], surface.origin);
  const CRdVec2d b = minus(line[1], surface.origin);
  for (int i : surface.grid.itemsNearSegment(a, b, kDistanceTol))
    faces.push_back(surface.triangles[static_cast<std::size_t>(i)].sourceIndex);
  std::sort(faces.begin(), faces.end());
  return faces;
}

void setScriptedCut(CRBTin& tin, ScriptedCut cut) { TinAccess::setScriptedCut(tin, std::move(cut)); }

}  // namespace standin

}  // namespace pavix
