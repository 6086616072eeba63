// The drawing SDK's lightweight polyline: vertices with bulges and the area they enclose.
#include "Oda/OdDbPolyline.h"

#include <cmath>

namespace {

// Twice the signed area between the chord p->q and the origin (the shoelace term).
double twiceChordArea(const OdGePoint2d& p, const OdGePoint2d& q) { return p.x * q.y - q.x * p.y; }

// Signed area between the chord p->q and the arc of that bulge: positive for a counter-clockwise
// arc, which lies to the right of the chord and so adds to a counter-clockwise ring. With the
// included angle a = 4 atan|b| and radius r = c / (2 sin(a/2)) the segment is r^2 (a - sin a) / 2.
double arcSegmentArea(const OdGePoint2d& p, const OdGePoint2d& q, double bulge) {
  if (bulge == 0.0) return 0.0;
  const double chord = std::hypot(q.x - p.x, q.y - p.y);
  if (chord == 0.0) return 0.0;
  const double angle = 4.0 * std::atan(std::fabs(bulge));
  const double radius = chord / (2.0 * std::sin(angle / 2.0));
  const double area = radius * radius * (angle - std::sin(angle)) / 2.0;
  return bulge > 0.0 ? area : -area;
}

}  // namespace

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth) {
  const Vertex vertex{point, bulge, startWidth, endWidth};
  if (index >= vertices_.size()) {
    vertices_.push_back(vertex);
    return;
  }
  vertices_.insert(vertices_.begin() + index, vertex);
}

unsigned int OdDbPolyline::numVerts() const { return static_cast<unsigned int>(vertices_.size()); }

OdResult OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const {
  if (index >= vertices_.size()) return eInvalidIndex;
  point = OdGePoint3d(vertices_[index].point.x, vertices_[index].point.y, 0.0);
  return eOk;
}

double OdDbPolyline::getBulgeAt(unsigned int index) const {
  return index < vertices_.size() ? vertices_[index].bulge : 0.0;
}

void OdDbPolyline::setClosed(bool closed) { closed_ = closed; }

bool OdDbPolyline::isClosed() const { return closed_; }

OdResult OdDbPolyline::getArea(double& area) const {
  const std::size_t n = vertices_.size();
  if (n < 2) {
    area = 0.0;
    return eOk;
  }
  // Coordinates relative to the first vertex: plan coordinates in the millions would otherwise
  // lose the area's digits in the shoelace products.
  const OdGePoint2d origin = vertices_[0].point;
  const auto local = [&origin](const OdGePoint2d& p) { return OdGePoint2d(p.x - origin.x, p.y - origin.y); };
  double twiceArea = 0.0;
  double arcArea = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    const OdGePoint2d p = local(vertices_[i].point);
    const OdGePoint2d q = local(vertices_[last ? 0 : i + 1].point);
    twiceArea += twiceChordArea(p, q);
    if (!last || closed_) arcArea += arcSegmentArea(p, q, vertices_[i].bulge);
  }
  area = std::fabs(twiceArea / 2.0 + arcArea);
  return eOk;
}
