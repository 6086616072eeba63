// A uniform grid over the plan of a TIN that tells which triangles lie near a segment.
#include "Terrain/TinGrid.h"

#include <algorithm>
#include <cmath>

namespace pavix::detail {

namespace {

// Bounds the cell count of a long, thin surface, where the square cells of the item density
// would otherwise be many and nearly empty.
constexpr double kMaxCellsPerItem = 4.0;
constexpr double kMinCells = 1024.0;

PlanBox boundsOf(const std::vector<PlanBox>& boxes) {
  PlanBox all = boxes.front();
  for (const PlanBox& b : boxes) {
    all.min.x = std::min(all.min.x, b.min.x);
    all.min.y = std::min(all.min.y, b.min.y);
    all.max.x = std::max(all.max.x, b.max.x);
    all.max.y = std::max(all.max.y, b.max.y);
  }
  return all;
}

// A cell edge of about two mean item areas, grown until the cell count stays bounded.
double cellSizeFor(double width, double height, std::size_t items) {
  const double n = static_cast<double>(items);
  double size = std::sqrt(2.0 * width * height / n);
  if (!(size > 0.0)) size = std::max(width, height) / n;
  if (!(size > 0.0)) return 1.0;
  const double maxCells = std::max(kMaxCellsPerItem * n, kMinCells);
  while ((std::floor(width / size) + 1.0) * (std::floor(height / size) + 1.0) > maxCells) size *= 2.0;
  return size;
}

}  // namespace

TinGrid::TinGrid(const std::vector<PlanBox>& boxes) {
  if (boxes.empty()) return;
  const PlanBox all = boundsOf(boxes);
  origin_ = all.min;
  const double width = all.max.x - all.min.x;
  const double height = all.max.y - all.min.y;
  cellSize_ = cellSizeFor(width, height, boxes.size());
  columns_ = static_cast<int>(std::floor(width / cellSize_)) + 1;
  rows_ = static_cast<int>(std::floor(height / cellSize_)) + 1;
  cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const int c0 = columnOf(boxes[i].min.x), c1 = columnOf(boxes[i].max.x);
    const int r0 = rowOf(boxes[i].min.y), r1 = rowOf(boxes[i].max.y);
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r)
        cells_[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(r)]
            .push_back(static_cast<int>(i));
  }
}

int TinGrid::columnOf(double x) const {
  const double c = std::floor((x - origin_.x) / cellSize_);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

int TinGrid::rowOf(double y) const {
  const double r = std::floor((y - origin_.y) / cellSize_);
  return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}

void TinGrid::collectColumn(int column, double yLow, double yHigh, std::vector<int>& items) const {
  const std::size_t base = static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_);
  for (int r = rowOf(yLow); r <= rowOf(yHigh); ++r) {
    const std::vector<int>& cell = cells_[base + static_cast<std::size_t>(r)];
    items.insert(items.end(), cell.begin(), cell.end());
  }
}

std::vector<int> TinGrid::itemsNearSegment(const CRdVec2d& p, const CRdVec2d& q, double tol) const {
  std::vector<int> items;
  if (cells_.empty()) return items;
  const double xLow = std::min(p.x, q.x) - tol, xHigh = std::max(p.x, q.x) + tol;
  const double gridRight = origin_.x + columns_ * cellSize_;
  const double gridTop = origin_.y + rows_ * cellSize_;
  if (xHigh < origin_.x || xLow > gridRight) return items;
  if (std::max(p.y, q.y) + tol < origin_.y || std::min(p.y, q.y) - tol > gridTop) return items;
  const double dx = q.x - p.x;
  // Per column, the segment's y range over the column's slab (clipped to the segment) widened by
  // tol: every cell that the segment passes, and no cell that it misses by more than tol.
  for (int c = columnOf(xLow); c <= columnOf(xHigh); ++c) {
    const double slabLow = std::max(xLow, origin_.x + c * cellSize_);
    const double slabHigh = std::min(xHigh, origin_.x + (c + 1) * cellSize_);
    double yA = std::min(p.y, q.y), yB = std::max(p.y, q.y);
    if (std::fabs(dx) > tol) {
      const double ta = std::clamp((slabLow - p.x) / dx, 0.0, 1.0);
      const double tb = std::clamp((slabHigh - p.x) / dx, 0.0, 1.0);
      yA = p.y + ta * (q.y - p.y);
      yB = p.y + tb * (q.y - p.y);
      if (yA > yB) std::swap(yA, yB);
    }
    if (yB + tol < origin_.y || yA - tol > gridTop) continue;
    collectColumn(c, yA - tol, yB + tol, items);
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

}  // namespace pavix::detail
