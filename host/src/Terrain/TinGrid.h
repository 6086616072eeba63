// A uniform grid over the plan of a TIN that tells which triangles lie near a segment.
#pragma once
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace pavix::detail {

// A plan rectangle, min corner and max corner.
struct PlanBox {
  CRdVec2d min;
  CRdVec2d max;
};

class TinGrid {
 public:
  TinGrid() = default;
  // Item i (an index into boxes) is registered in every cell that boxes[i] overlaps. The cell size
  // is chosen so that the grid has about as many cells as items.
  explicit TinGrid(const std::vector<PlanBox>& boxes);

  // The items registered in the cells that the segment p-q passes within tol, ascending, each once.
  // The cost grows with the cells the segment crosses, not with the grid's size.
  std::vector<int> itemsNearSegment(const CRdVec2d& p, const CRdVec2d& q, double tol) const;

 private:
  int columnOf(double x) const;
  int rowOf(double y) const;
  void collectColumn(int column, double yLow, double yHigh, std::vector<int>& items) const;

  CRdVec2d origin_;
  double cellSize_ = 1.0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<int>> cells_;
};

}  // namespace pavix::detail
