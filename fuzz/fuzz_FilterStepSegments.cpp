// Fuzzes FilterStepSegments on lists of segments with slope bands a user can enter (also an empty
// or inverted band), with wild coordinates when allowed.
#include <algorithm>

#include "FuzzInput.h"
#include "Quillet/detail/DigStepHandlerDetail.h"

using quillet::fuzz::expect;

namespace {

bool samePoint(const CRdVec2d& a, const CRdVec2d& b) {
  return (a.x == b.x || (std::isnan(a.x) && std::isnan(b.x))) && (a.y == b.y || (std::isnan(a.y) && std::isnan(b.y)));
}

// The filter only splits: no run is empty and every run point is a point of some segment.
void expectRunsOf(const std::vector<std::vector<CRdVec2d>>& segments, const std::vector<std::vector<CRdVec2d>>& runs) {
  for (const auto& run : runs) {
    expect(!run.empty());
    for (const CRdVec2d& p : run) {
      expect(std::any_of(segments.begin(), segments.end(), [&p](const std::vector<CRdVec2d>& s) {
        return std::any_of(s.begin(), s.end(), [&p](const CRdVec2d& q) { return samePoint(p, q); });
      }));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  std::vector<std::vector<CRdVec2d>> segments;
  for (int k = in.count(6); k > 0; --k) segments.push_back(in.flag() ? in.sortedPolyline(24) : in.polyline(24));
  const double minSlope = in.flag() ? in.count(20) / 10.0 : in.number(0.0, 10.0);
  const double maxSlope = in.flag() ? in.count(20) / 10.0 : in.number(0.0, 10.0);
  const std::vector<std::vector<CRdVec2d>> before = segments;
  pavix::DigStepHandler::FilterStepSegments(segments, minSlope, maxSlope);
  expectRunsOf(before, segments);
  return 0;
}
