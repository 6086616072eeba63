// Where a ground line and an earthwork outline cross, as the float polygon kernel's intersection
// of the two linestrings finds the points, met piece by piece.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "Quillet/detail/GeometryTypes.h"

namespace pavix {
namespace detail {
namespace {

// What converting a line found: a coordinate that is not a number, and whether the x never fall.
struct LineShape {
  bool hasNaN = false;
  bool ascending = true;
};

// The float linestring through the points of `line`, in order, into `result` (replaced). Every
// point is converted, so a coordinate beyond float range throws wherever it lies.
LineShape assignLinestring(const std::vector<CRdVec2d>& line, FloatLinestring& result) {
  LineShape shape;
  result.clear();
  result.reserve(line.size());
  for (const CRdVec2d& p : line) {
    const FloatPoint point = make(p);
    if (std::isnan(point.x()) || std::isnan(point.y())) shape.hasNaN = true;
    if (!result.empty() && !(result.back().x() <= point.x())) shape.ascending = false;
    boost::geometry::append(result, point);
  }
  boost::geometry::correct(result);
  return shape;
}

FloatPiece pieceOf(const FloatPoint& p, const FloatPoint& q) {
  return {&p, &q, std::min(p.x(), q.x()), std::max(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.y(), q.y())};
}

// The kernel passes over a piece whose ends have the same x and nearly the same y (its own
// tolerance): such a piece stands for a repeated point.
bool isRepeatedPoint(const FloatPoint& p, const FloatPoint& q) {
  return p.x() == q.x() && boost::geometry::math::equals(p.y(), q.y());
}

// Whether the pieces of a line can be taken one by one: every coordinate a number, and at least
// one piece that is not a repeated point (a line of repeated points the kernel treats as a point).
bool hasPlainPieces(const FloatLinestring& line, const LineShape& shape) {
  if (shape.hasNaN) return false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (!isRepeatedPoint(line[i], line[i + 1])) return true;
  }
  return false;
}

Reach reachOf(const FloatPiece& piece, double margin) {
  return {piece.lowX - margin, piece.highX + margin, piece.lowY - margin, piece.highY + margin};
}

// The piece's box lies outside the reach.
bool isOutside(const FloatPiece& piece, const Reach& reach) {
  return piece.highX < reach.lowX || piece.lowX > reach.highX || piece.highY < reach.lowY || piece.lowY > reach.highY;
}

// Whether both ends of the ground piece p lie clearly on the same side of the line through the
// outline piece q: their cross products with q, exact in double for float coordinates but for the
// last subtraction, agree in sign and exceed 1e-5 of a scale made of the pieces' lengths and
// coordinates. The kernel's own side tolerance, a few float epsilons of the coordinates, lies far
// below that, so such a pair has no crossing point in the kernel either.
bool liesClearlyOnOneSide(const FloatPiece& q, const FloatPiece& p) {
  const double qx = double{q.to->x()} - q.from->x(), qy = double{q.to->y()} - q.from->y();
  const double size = std::fabs(qx) + std::fabs(qy) + 1.0 +
                      std::max({std::fabs(q.lowX), std::fabs(q.highX), std::fabs(q.lowY), std::fabs(q.highY),
                                std::fabs(p.lowX), std::fabs(p.highX), std::fabs(p.lowY), std::fabs(p.highY)});
  const auto side = [&](const FloatPoint& v) {
    const double vx = double{v.x()} - q.from->x(), vy = double{v.y()} - q.from->y();
    const double cross = qx * vy - qy * vx;
    const double tolerance = 1e-5 * size * (std::fabs(vx) + std::fabs(vy) + size);
    return cross > tolerance ? 1 : (cross < -tolerance ? -1 : 0);
  };
  const int a = side(*p.from);
  return a != 0 && a == side(*p.to);
}

// A piece as the kernel's segment strategy reads it: its two points, at(0) and at(1).
struct TwoPoints {
  using point_type = FloatPoint;
  const FloatPoint& from;
  const FloatPoint& to;
  const FloatPoint& at(std::size_t i) const { return i == 0 ? from : to; }
};

// Appends the kernel's crossing points of the ground piece p and the outline piece q, as its
// intersection of two linestrings computes them for that pair of pieces.
void appendPieceCrossings(const FloatPiece& p, const FloatPiece& q, FloatPoints& out) {
  using Strategy = boost::geometry::strategy::intersection::cartesian_segments<>;
  using Policy = boost::geometry::policies::relate::segments_intersection_points<
      boost::geometry::segment_intersection_points<FloatPoint>>;
  const Policy::return_type result = Strategy::apply(TwoPoints{*p.from, *p.to}, TwoPoints{*q.from, *q.to}, Policy());
  for (std::size_t i = 0; i < result.count; ++i) out.push_back(result.intersections[i]);
}

// The outline's pieces (repeated points left out), their reaches by the search's margin, and their
// order by the low x of the reach with the running highest high x along it.
void gatherOutlinePieces(const FloatLinestring& outline, OutlinePieces& out, Reach& outlineReach) {
  out.pieces.clear();
  out.reaches.clear();
  double largest = 0.0;
  for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
    const FloatPoint& p = outline[j];
    const FloatPoint& q = outline[j + 1];
    largest = std::max({largest, std::fabs(double{p.x()}), std::fabs(double{p.y()})});
    if (!isRepeatedPoint(p, q)) out.pieces.push_back(pieceOf(p, q));
  }
  largest = std::max({largest, std::fabs(double{outline.back().x()}), std::fabs(double{outline.back().y()})});
  const double margin = 0.001 * (1.0 + largest);
  FloatPiece box = out.pieces.front();
  for (const FloatPiece& q : out.pieces) {
    box.lowX = std::min(box.lowX, q.lowX);
    box.highX = std::max(box.highX, q.highX);
    box.lowY = std::min(box.lowY, q.lowY);
    box.highY = std::max(box.highY, q.highY);
    out.reaches.push_back(reachOf(q, margin));
  }
  outlineReach = reachOf(box, margin);
  out.byLowX.resize(out.pieces.size());
  std::iota(out.byLowX.begin(), out.byLowX.end(), std::size_t{0});
  // An outline usually runs left to right, so that its pieces are in this order already.
  const auto byReachLowX = [&](std::size_t a, std::size_t b) { return out.reaches[a].lowX < out.reaches[b].lowX; };
  if (!std::is_sorted(out.byLowX.begin(), out.byLowX.end(), byReachLowX)) {
    std::stable_sort(out.byLowX.begin(), out.byLowX.end(), byReachLowX);
  }
  out.highestX.clear();
  for (std::size_t j : out.byLowX) {
    out.highestX.push_back(out.highestX.empty() ? out.reaches[j].highX
                                                : std::max(out.highestX.back(), out.reaches[j].highX));
  }
}

// The first piece of a line in ascending x whose right end reaches x: every piece before it ends
// left of x.
std::size_t firstPieceReaching(const FloatLinestring& line, double x) {
  if (line.size() < 2) return 0;
  const auto end = std::lower_bound(line.begin() + 1, line.end(), x, [](const FloatPoint& p, double v) { return p.x() < v; });
  return static_cast<std::size_t>(end - line.begin()) - 1;
}

}  // namespace

void crossingPoints(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline, PolygonWork& work) {
  const LineShape outlineShape = assignLinestring(outline, work.outline);
  const LineShape groundShape = assignLinestring(ground, work.ground);
  work.crossings.clear();
  if (!hasPlainPieces(work.ground, groundShape) || !hasPlainPieces(work.outline, outlineShape)) {
    boost::geometry::intersection(work.ground, work.outline, work.crossings);
    return;
  }
  // The kernel meets every ground piece with every outline piece, but for repeated points, and
  // keeps the crossing points of each pair; it passes over pairs whose boxes are apart by more
  // than its tolerance of a few float epsilons, which can have none. Pairs are met here the same
  // way, passing over those apart by 0.001 and a thousandth of the outline's largest coordinate.
  OutlinePieces& outlinePieces = work.outlinePieces;
  Reach outlineReach{};
  gatherOutlinePieces(work.outline, outlinePieces, outlineReach);
  // The outline pieces are met in the order of their reach's low x, from the first that can still
  // reach the ground piece to the last that starts before its end. While the ground comes in
  // ascending x, an outline piece left behind stays behind, and only the ground pieces from the
  // first that reaches the outline to the last that starts before its end are met at all.
  const bool groundAscending = groundShape.ascending;
  const std::vector<std::size_t>& byLowX = outlinePieces.byLowX;
  std::size_t first = 0;
  const std::size_t firstGroundPiece = groundAscending ? firstPieceReaching(work.ground, outlineReach.lowX) : 0;
  for (std::size_t i = firstGroundPiece; i + 1 < work.ground.size(); ++i) {
    const FloatPoint& a = work.ground[i];
    const FloatPoint& b = work.ground[i + 1];
    if (isRepeatedPoint(a, b)) continue;
    const FloatPiece p = pieceOf(a, b);
    if (groundAscending && p.lowX > outlineReach.highX) break;
    if (isOutside(p, outlineReach)) continue;
    if (groundAscending) {
      while (first < byLowX.size() && outlinePieces.highestX[first] < p.lowX) ++first;
    }
    for (std::size_t n = first; n < byLowX.size(); ++n) {
      const std::size_t j = byLowX[n];
      if (outlinePieces.reaches[j].lowX > p.highX) break;
      const FloatPiece& q = outlinePieces.pieces[j];
      if (!isOutside(p, outlinePieces.reaches[j]) && !liesClearlyOnOneSide(q, p)) {
        appendPieceCrossings(p, q, work.crossings);
      }
    }
  }
}

}  // namespace detail
}  // namespace pavix
