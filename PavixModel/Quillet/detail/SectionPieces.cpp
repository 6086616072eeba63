// The stretches between the split positions of a section: where the ground line and the outline
// are cut, and the pieces of each between two cuts.
#include <algorithm>
#include <iterator>
#include <vector>

#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/SectionAreaFunctions.h"

namespace pavix {
namespace detail {
namespace {

constexpr double kSplitMerge = 0.01;  // crossing points this close are one split

// The point at x on the piece k of a line.
template <class Line>
CRdVec2d pointOnPiece(const Line& line, std::size_t k, double x) {
  const CRdVec2d& p = line[k];
  const CRdVec2d& q = line[k + 1];
  return CRdVec2d(x, p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y));
}

// The first piece k of a line with x_k < x <= x_k+1; false when there is none.
bool findPieceAt(const std::vector<CRdVec2d>& line, double x, std::size_t& k) {
  for (k = 0; k + 1 < line.size(); ++k) {
    if (line[k].x < x && x <= line[k + 1].x) return true;
  }
  return false;
}

// The index of the first point of a line in ascending x at or beyond x (its size when none is).
template <class Line>
std::size_t firstAtOrBeyond(const Line& line, double x) {
  std::size_t low = 0;
  std::size_t high = line.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (line[middle].x < x) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// A line in ascending x clipped at x keeping the right part, read in place instead of copied: the
// point of the line at x when x lies strictly between its ends, or its first point when that lies
// exactly at x, then the points beyond x. It is in ascending x as well.
class RightOfInOrder {
 public:
  RightOfInOrder(const std::vector<CRdVec2d>& line, double x) {
    if (line.empty()) return;
    const auto beyond = std::upper_bound(line.begin(), line.end(), x, [](double v, const CRdVec2d& p) { return v < p.x; });
    hasHead_ = line.front().x < x && x < line.back().x;
    // The first piece with x_k < x <= x_k+1 ends at the first point at or beyond x.
    if (hasHead_) head_ = pointOnPiece(line, firstAtOrBeyond(line, x) - 1, x);
    if (line.front().x == x) {
      hasHead_ = true;
      head_ = line.front();
    }
    tail_ = line.data() + (beyond - line.begin());
    tailSize_ = static_cast<std::size_t>(line.end() - beyond);
  }
  std::size_t size() const { return (hasHead_ ? 1 : 0) + tailSize_; }
  const CRdVec2d& operator[](std::size_t i) const {
    if (!hasHead_) return tail_[i];
    return i == 0 ? head_ : tail_[i - 1];
  }
  // Point i as a float point: the head made here, the others read from `floatLine`, the float
  // points of the whole line.
  FloatPoint floatAt(std::size_t i, const std::vector<CRdVec2d>& line, const FloatLinestring& floatLine) const {
    if (hasHead_ && i == 0) return make(head_);
    return floatLine[static_cast<std::size_t>(tail_ - line.data()) + i - (hasHead_ ? 1 : 0)];
  }

 private:
  bool hasHead_ = false;
  CRdVec2d head_;
  const CRdVec2d* tail_ = nullptr;
  std::size_t tailSize_ = 0;
};

// A line in ascending x clipped at x keeping the left part, appended to `out`: the points before x,
// then the point of the line at x when x lies strictly between its ends, or its last point when
// that lies exactly at x.
template <class Line>
void appendLeftOfInOrder(const Line& line, double x, std::vector<CRdVec2d>& out) {
  if (line.size() == 0) return;
  const std::size_t left = firstAtOrBeyond(line, x);
  const CRdVec2d& last = line[line.size() - 1];
  const bool inside = line[0].x < x && x < last.x;
  for (std::size_t i = 0; i < left; ++i) out.push_back(line[i]);
  if (inside) out.push_back(pointOnPiece(line, left - 1, x));
  if (last.x == x) out.push_back(last);
}

// ClipPolylineAtX into a distinct output for a piece between two split positions: an end of the
// line lying exactly at x stays with the part kept beside it (the first point with the right
// part, the last with the left), where the plain clip drops it.
void appendPieceClipped(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out) {
  if (line.empty()) return;
  if (!keepLeft && line.front().x == x) out.push_back(line.front());
  appendClipped(line, x, keepLeft, out);
  if (keepLeft && line.back().x == x) out.push_back(line.back());
}

}  // namespace

void splitPositions(const std::vector<CRdVec2d>& outline, const FloatPoints& crossings, std::vector<float>& splits) {
  splits.clear();
  splits.push_back(boost::numeric_cast<float>(outline.front().x));
  splits.push_back(boost::numeric_cast<float>(outline.back().x));
  for (const FloatPoint& p : crossings) splits.push_back(p.x());
  std::sort(splits.begin(), splits.end(), [](float a, float b) { return lessX(a, b); });
  // Kept in place: the kept values never overtake the one being read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < splits.size(); ++i) {
    if (kept == 0 || !equalWithin(splits[i], splits[kept - 1], kSplitMerge)) splits[kept++] = splits[i];
  }
  splits.resize(kept);
}

void appendClipped(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out) {
  if (line.empty()) return;
  std::size_t k = 0;
  // A line with x strictly between its ends always has such a piece; the search is bounded
  // all the same, for lines whose x are not numbers.
  const bool inside = line.front().x < x && x < line.back().x && findPieceAt(line, x, k);
  if (!keepLeft && inside) out.push_back(pointOnPiece(line, k, x));
  for (const CRdVec2d& p : line) {
    if (keepLeft ? p.x < x : p.x > x) out.push_back(p);
  }
  if (keepLeft && inside) out.push_back(pointOnPiece(line, k, x));
}

void groundPiece(const std::vector<CRdVec2d>& ground, double xa, double xb, PieceWork& work, bool inOrder) {
  work.ground.clear();
  if (inOrder) {
    // In ascending x the first clip's result is read where it lies; its head point, the ground at
    // xa, is the one point of its own.
    appendLeftOfInOrder(RightOfInOrder(ground, xa), xb, work.ground);
    return;
  }
  work.rightOfA.clear();
  appendPieceClipped(ground, xa, false, work.rightOfA);
  appendPieceClipped(work.rightOfA, xb, true, work.ground);
}

double pieceRingArea(const std::vector<CRdVec2d>& ground, const FloatLinestring& floatGround, double xa, double xb,
                     const std::vector<CRdVec2d>& design) {
  RingAreaSum ring;
  // The ground piece as appendLeftOfInOrder(RightOfInOrder(ground, xa), xb, ...) makes it.
  const RightOfInOrder right(ground, xa);
  if (right.size() > 0) {
    const std::size_t left = firstAtOrBeyond(right, xb);
    const CRdVec2d& last = right[right.size() - 1];
    const bool inside = right[0].x < xb && xb < last.x;
    for (std::size_t i = 0; i < left; ++i) ring.add(right.floatAt(i, ground, floatGround));
    if (inside) ring.add(make(pointOnPiece(right, left - 1, xb)));
    if (last.x == xb) ring.add(right.floatAt(right.size() - 1, ground, floatGround));
  }
  for (auto it = design.rbegin(); it != design.rend(); ++it) ring.add(make(*it));
  return ring.closedArea();
}

void designPiece(const std::vector<CRdVec2d>& outline, double xa, double xb, std::vector<CRdVec2d>& piece) {
  piece.clear();
  std::copy_if(outline.begin(), outline.end(), std::back_inserter(piece),
               [xa, xb](const CRdVec2d& p) { return xa - kSplitMerge < p.x && p.x < xb + kSplitMerge; });
}

}  // namespace detail
}  // namespace pavix
