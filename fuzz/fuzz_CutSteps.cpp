// Fuzzes the cut-step chain: fill segments of a fuzzed ground under a fuzzed outline, the slope
// filter, and the staircase of every run in both modes.
#include <algorithm>

#include "Quillet/DigStepHandler.h"
#include "FuzzInput.h"
#include "Quillet/detail/DigStepHandlerDetail.h"

namespace {
void sortByX(std::vector<CRdVec2d>& line) {
  std::sort(line.begin(), line.end(), [](const CRdVec2d& a, const CRdVec2d& b) { return a.x < b.x; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  // Cross-sections span tens of metres: a bound of 1e3 keeps step counts (span / width) sane.
  std::vector<CRdVec2d> ground = in.polyline(64, 1e3);
  std::vector<CRdVec2d> outline = in.polyline(16, 1e3);
  if (in.flag()) {
    sortByX(ground);
    sortByX(outline);
  }
  std::vector<std::vector<CRdVec2d>> segments;
  pavix::DigStepHandler::GetAllFillSegments(ground, outline, segments);
  const double minSlope = in.coordinate(5.0);
  const double maxSlope = in.coordinate(5.0);
  pavix::DigStepHandler::FilterStepSegments(segments, minSlope, maxSlope);
  const bool byWidth = in.flag();
  const double width = in.stepSize(50.0);
  const double height = in.stepSize(50.0);
  segments.push_back(in.polyline(32, 1e3));
  for (const auto& run : segments) {
    std::vector<CRdVec2d> stairs;
    pavix::DigStepHandler::AutoCaclStepArr(stairs, run, byWidth, width, height);
  }
  return 0;
}
