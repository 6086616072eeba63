// The limit: fill and cut of one section in a single sweep over the merged breakpoints of the
// outline and the ground, integrating the positive and negative parts of (outline - ground)
// exactly, with no allocation.
#pragma once
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::bench {

struct FillCut {
  double fill = 0.0;  // outline above ground
  double cut = 0.0;   // ground above outline
};

// Both polylines x-monotone, left to right; the ground must cover the outline's x range.
FillCut referenceFillCut(const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground);

}  // namespace quillet::bench
