// Fuzzes GetAllFillSegments on ground lines and outlines sorted by x (as its callers pass them) and
// now and then unsorted ones, with wild coordinates when allowed.
#include <algorithm>
#include <boost/numeric/conversion/converter_policies.hpp>
#include <cmath>

#include "FuzzInput.h"
#include "Quillet/DigStepHandler.h"

using quillet::fuzz::expect;

namespace {

// Every segment point is a ground point or a point interpolated on a ground piece, so it lies
// within the ground's x range (a little slack for the float split positions near the ends).
void expectWithinGround(const std::vector<CRdVec2d>& ground, const std::vector<std::vector<CRdVec2d>>& segments) {
  const auto [lo, hi] = std::minmax_element(ground.begin(), ground.end(),
                                            [](const CRdVec2d& a, const CRdVec2d& b) { return a.x < b.x; });
  for (const auto& segment : segments) {
    expect(!ground.empty());
    for (const CRdVec2d& p : segment) {
      const double slack = 1e-9 * (1.0 + std::fabs(p.x));
      expect(p.x >= lo->x - slack && p.x <= hi->x + slack);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  const bool sorted = in.flag();
  const std::vector<CRdVec2d> ground = sorted ? in.sortedPolyline(64) : in.polyline(64);
  const std::vector<CRdVec2d> outline = sorted ? in.sortedPolyline(16) : in.polyline(16);
  // The output is cleared first: a stale segment far outside every coordinate must go.
  std::vector<std::vector<CRdVec2d>> segments{{CRdVec2d(3e38, 3e38)}};
  try {
    pavix::DigStepHandler::GetAllFillSegments(ground, outline, segments);
  } catch (const boost::numeric::positive_overflow&) {
    expect(in.wild());
    return 0;
  } catch (const boost::numeric::negative_overflow&) {
    expect(in.wild());
    return 0;
  }
  if (in.wild() && !(quillet::fuzz::allFinite(ground) && quillet::fuzz::allFinite(outline))) return 0;
  expectWithinGround(ground, segments);
  return 0;
}
