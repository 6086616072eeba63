#include "support/ReferenceKernel.h"

#include <algorithm>
#include <initializer_list>

namespace quillet::bench {
namespace {

// y of segment (a, b) at x.
double yOn(const CRdVec2d& a, const CRdVec2d& b, double x) {
  return b.x == a.x ? a.y : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
}

// Adds the exact integral of the positive and negative parts of a linear d over [xa, xb].
void addLinearPiece(double xa, double da, double xb, double db, FillCut& out) {
  const double w = xb - xa;
  if (w <= 0.0) return;
  if (da >= 0.0 && db >= 0.0) {
    out.fill += 0.5 * (da + db) * w;
  } else if (da <= 0.0 && db <= 0.0) {
    out.cut -= 0.5 * (da + db) * w;
  } else {
    const double xc = xa + w * da / (da - db);  // where d changes sign
    const double left = 0.5 * da * (xc - xa);
    const double right = 0.5 * db * (xb - xc);
    (da > 0.0 ? out.fill : out.cut) += da > 0.0 ? left : -left;
    (db > 0.0 ? out.fill : out.cut) += db > 0.0 ? right : -right;
  }
}

}  // namespace

FillCut referenceFillCut(const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground) {
  FillCut out;
  if (outline.size() < 2 || ground.size() < 2) return out;
  const double xEnd = outline.back().x;
  double x = outline.front().x;
  std::size_t i = 0;  // current outline segment (i, i + 1)
  std::size_t j = 0;  // current ground segment (j, j + 1)
  for (;;) {
    while (i + 2 < outline.size() && outline[i + 1].x <= x) ++i;
    while (j + 2 < ground.size() && ground[j + 1].x <= x) ++j;
    // A ground line that ends early is extended level by its last segment's line.
    const double groundNext = ground[j + 1].x > x ? ground[j + 1].x : xEnd;
    const double xn = std::min({outline[i + 1].x, groundNext, xEnd});
    const double d0 = yOn(outline[i], outline[i + 1], x) - yOn(ground[j], ground[j + 1], x);
    const double d1 = yOn(outline[i], outline[i + 1], xn) - yOn(ground[j], ground[j + 1], xn);
    addLinearPiece(x, d0, xn, d1, out);
    if (xn >= xEnd) return out;
    x = xn;
  }
}

}  // namespace quillet::bench
