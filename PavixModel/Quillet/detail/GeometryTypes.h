// The polygon-kernel types of the section work: 2-D Cartesian points with float coordinates.
#pragma once
#include <vector>

// Boost.Geometry reaches a Boost header that is deprecated for direct use; the note it prints
// would show in every file of the section work.
#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace detail {

// Single precision is what the host's polygon work uses; section coordinates are relative to the
// centre line and its elevation, so they stay small.
using FloatPoint = boost::geometry::model::d2::point_xy<float>;
using FloatLinestring = boost::geometry::model::linestring<FloatPoint>;
// Clockwise and closed (the kernel's defaults): a clockwise ring has a positive area.
using FloatPolygon = boost::geometry::model::polygon<FloatPoint>;
using FloatPoints = std::vector<FloatPoint>;

// The float point of a section point. A coordinate beyond float range throws
// boost::numeric::positive_overflow or negative_overflow, which callers let pass.
inline FloatPoint make(const CRdVec2d& p) {
  return boost::geometry::make<FloatPoint>(boost::numeric_cast<float>(p.x), boost::numeric_cast<float>(p.y));
}

// A piece of a float linestring and its box.
struct FloatPiece {
  const FloatPoint* from;
  const FloatPoint* to;
  float lowX, highX, lowY, highY;
};

// A box widened by a margin on every side.
struct Reach {
  double lowX, highX, lowY, highY;
};

// An outline's pieces as the crossing search meets them: each piece with its reach, and the
// pieces' indices ordered by the low x of their reach.
struct OutlinePieces {
  std::vector<FloatPiece> pieces;
  std::vector<Reach> reaches;
  std::vector<std::size_t> byLowX;
};

// A ground piece (by the index of its first point) and an outline piece (by its place in
// OutlinePieces::byLowX) that may cross.
struct PiecePair {
  std::size_t groundPiece;
  std::size_t outlineOrder;
};

// The buffers of the polygon kernel that a caller reuses from section to section.
struct PolygonWork {
  FloatLinestring ground;
  FloatLinestring outline;
  FloatPoints crossings;
  FloatPolygon polygon;
  OutlinePieces outlinePieces;
  std::vector<PiecePair> pairs;
};

// The crossing points of a ground line and an outline into work.crossings (replaced), as the
// kernel's intersection of their two linestrings gives them. Only the stretch of the ground whose
// pieces come near the outline's box, with two pieces more at either end, is handed to the kernel:
// the kernel meets two pieces only where their boxes meet, so a piece farther away adds no point.
void crossingPoints(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline, PolygonWork& work);

// The kernel's area of a closed ring, summed as its points come instead of over a stored ring:
// 1/2 * sum (x_k + x_k+1) * (y_k - y_k+1) in double over consecutive points, the first point
// repeated at the end unless the last one equals it, and 0 for fewer than four points.
class RingAreaSum {
 public:
  void add(const FloatPoint& p) {
    if (count_ > 0) sum_ += (double{last_.x()} + double{p.x()}) * (double{last_.y()} - double{p.y()});
    if (count_ == 0) first_ = p;
    last_ = p;
    ++count_;
  }
  // The area of the ring closed as the kernel's ring is closed; adds no more points after it.
  double closedArea() {
    if (count_ > 0 && !boost::geometry::equals(first_, last_)) add(first_);
    return count_ < 4 ? 0.0 : sum_ / 2.0;
  }

 private:
  FloatPoint first_{0.0f, 0.0f};
  FloatPoint last_{0.0f, 0.0f};
  std::size_t count_ = 0;
  double sum_ = 0.0;
};

// Area of the ring through the points of `a` in order and then those of `b` in reverse order,
// closed by repeating the first point when needed: 1/2 * sum (x_k + x_k+1) * (y_k - y_k+1),
// accumulated in double from the float coordinates. Positive when the ring runs clockwise, that is
// when `a` (left to right) lies above `b`; 0 for a ring of fewer than four points after closing.
// The ring is built in `polygon`, which is replaced.
inline double closedRingArea(const std::vector<CRdVec2d>& a, const std::vector<CRdVec2d>& b, FloatPolygon& polygon) {
  auto& ring = polygon.outer();
  ring.clear();
  ring.reserve(a.size() + b.size() + 1);
  for (const CRdVec2d& p : a) ring.push_back(make(p));
  for (auto it = b.rbegin(); it != b.rend(); ++it) ring.push_back(make(*it));
  if (!ring.empty() && !boost::geometry::equals(ring.front(), ring.back())) ring.push_back(ring.front());
  return boost::geometry::area(polygon);
}

}  // namespace detail
}  // namespace pavix
