// Where a ground line and an earthwork outline cross, as the float polygon kernel's intersection
// of the two linestrings finds the points, met piece by piece.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "Quillet/detail/GeometryTypes.h"

namespace pavix {
namespace detail {
namespace {

// What converting a line found: a coordinate that is not a number, whether the x never fall, and
// the largest size of a coordinate (of a line without NaN).
struct LineShape {
  bool hasNaN = false;
  bool ascending = true;
  double largest = 0.0;
};

// The float linestring through the points of `line`, in order, into `result` (replaced), point by
// point with the checked conversion, so that a coordinate beyond float range throws wherever it lies.
LineShape assignCheckedLinestring(const std::vector<CRdVec2d>& line, FloatLinestring& result) {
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

// assignCheckedLinestring for the usual line, whose coordinates are all numbers within float range:
// they convert as the checked conversion converts them. Any other line goes the checked way, which
// throws or finds the NaN as it does.
LineShape assignLinestring(const std::vector<CRdVec2d>& line, FloatLinestring& result) {
  constexpr double kHighest = std::numeric_limits<float>::max();
  result.resize(line.size());
  // Flags gathered without branching, so that the loop stays a plain pass over the points.
  bool plain = true;
  bool ascending = true;
  float largest = 0.0f;
  float lastX = line.empty() ? 0.0f : static_cast<float>(line.front().x);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const double x = line[i].x, y = line[i].y;
    // False for a NaN as well.
    plain = plain & (std::fabs(x) <= kHighest) & (std::fabs(y) <= kHighest);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    ascending = ascending & (lastX <= fx);
    lastX = fx;
    largest = std::max(largest, std::max(std::fabs(fx), std::fabs(fy)));
    result[i] = FloatPoint(fx, fy);
  }
  if (!plain) return assignCheckedLinestring(line, result);
  LineShape shape;
  shape.ascending = ascending;
  shape.largest = largest;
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

// Which side of the line through the outline piece q a ground point lies on, as liesClearlyOnOneSide
// tells it but with a scale made of the largest coordinate of the whole ground instead of that of
// one ground piece: never smaller, so a side told here is the side that liesClearlyOnOneSide tells.
class SideOfPiece {
 public:
  SideOfPiece(const FloatPiece& q, double groundLargest)
      : from_(*q.from), qx_(double{q.to->x()} - q.from->x()), qy_(double{q.to->y()} - q.from->y()) {
    size_ = std::fabs(qx_) + std::fabs(qy_) + 1.0 +
            std::max(double{std::max({std::fabs(q.lowX), std::fabs(q.highX), std::fabs(q.lowY), std::fabs(q.highY)})},
                     groundLargest);
  }
  int operator()(const FloatPoint& v) const {
    const double vx = double{v.x()} - from_.x(), vy = double{v.y()} - from_.y();
    const double cross = qx_ * vy - qy_ * vx;
    const double tolerance = 1e-5 * size_ * (std::fabs(vx) + std::fabs(vy) + size_);
    return cross > tolerance ? 1 : (cross < -tolerance ? -1 : 0);
  }

 private:
  FloatPoint from_;
  double qx_, qy_, size_;
};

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
// order by the low x of the reach.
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
}

// The first piece of a line in ascending x whose right end reaches x: every piece before it ends
// left of x.
std::size_t firstPieceReaching(const FloatLinestring& line, double x) {
  if (line.size() < 2) return 0;
  const auto end = std::lower_bound(line.begin() + 1, line.end(), x, [](const FloatPoint& p, double v) { return p.x() < v; });
  return static_cast<std::size_t>(end - line.begin()) - 1;
}

// The pairs of a ground piece in ascending x and an outline piece that crossingPoints meets, found
// outline piece by outline piece: the ground pieces that can reach it are one stretch of the
// ground, and a ground point's side of the outline piece is told once for the two pieces it ends.
// The pairs come in the order crossingPoints meets them, by ground piece and then outline piece.
void gatherPairsAlongGround(const FloatLinestring& ground, double groundLargest, const OutlinePieces& outline,
                            std::vector<PiecePair>& pairs) {
  pairs.clear();
  for (std::size_t n = 0; n < outline.byLowX.size(); ++n) {
    const std::size_t j = outline.byLowX[n];
    const Reach& reach = outline.reaches[j];
    const FloatPiece& q = outline.pieces[j];
    const SideOfPiece sideOf(q, groundLargest);
    std::size_t i = firstPieceReaching(ground, reach.lowX);
    if (i + 1 >= ground.size()) continue;
    int startSide = sideOf(ground[i]);
    for (; i + 1 < ground.size() && ground[i].x() <= reach.highX; ++i) {
      const int endSide = sideOf(ground[i + 1]);
      const bool apart = startSide != 0 && startSide == endSide;
      startSide = endSide;
      if (apart || isRepeatedPoint(ground[i], ground[i + 1])) continue;
      const FloatPiece p = pieceOf(ground[i], ground[i + 1]);
      if (!isOutside(p, reach) && !liesClearlyOnOneSide(q, p)) pairs.push_back({i, n});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const PiecePair& a, const PiecePair& b) {
    return a.groundPiece != b.groundPiece ? a.groundPiece < b.groundPiece : a.outlineOrder < b.outlineOrder;
  });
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
  // While the ground comes in ascending x, only the stretch of it that can reach an outline piece
  // is met with that piece.
  const std::vector<std::size_t>& byLowX = outlinePieces.byLowX;
  if (groundShape.ascending) {
    gatherPairsAlongGround(work.ground, groundShape.largest, outlinePieces, work.pairs);
    for (const PiecePair& pair : work.pairs) {
      const FloatPiece p = pieceOf(work.ground[pair.groundPiece], work.ground[pair.groundPiece + 1]);
      appendPieceCrossings(p, outlinePieces.pieces[byLowX[pair.outlineOrder]], work.crossings);
    }
    return;
  }
  // Otherwise every ground piece near the outline is met with the outline pieces in the order of
  // their reach's low x, up to the last that starts before its end.
  for (std::size_t i = 0; i + 1 < work.ground.size(); ++i) {
    const FloatPoint& a = work.ground[i];
    const FloatPoint& b = work.ground[i + 1];
    if (isRepeatedPoint(a, b)) continue;
    const FloatPiece p = pieceOf(a, b);
    if (isOutside(p, outlineReach)) continue;
    for (std::size_t n = 0; n < byLowX.size(); ++n) {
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
