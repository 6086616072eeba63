// The world extent of what a drawing shows, grown point by point, and the canvas that shows it with
// a margin of world units around it.
#pragma once
#include <algorithm>

#include "Zorit/CRdVec2d.h"
#include "writers/SvgCanvas.h"

namespace quillet::cli {

// The values seen so far; empty (lo above hi) until the first.
struct Interval {
  double lo = 1e300, hi = -1e300;
  void add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool empty() const { return lo > hi; }
  double span() const { return hi - lo; }
};

// The world points seen so far, as their x and y intervals.
struct WorldBox {
  Interval x, y;
  void add(const CRdVec2d& p) {
    x.add(p.x);
    y.add(p.y);
  }
  bool empty() const { return x.empty(); }
};

// A canvas showing `box` with `padX` and `padY` world units more on either side; the other
// arguments as SvgCanvas takes them.
SvgCanvas canvasAround(const WorldBox& box, double padX, double padY, double width, double margin,
                       double verticalExaggeration);

}  // namespace quillet::cli
