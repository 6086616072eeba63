// Fuzzes ClipPolylineAtX on any polyline, sorted or not, into a fresh output and in place.
#include "FuzzInput.h"
#include "Quillet/detail/SectionAreaFunctions.h"

using quillet::fuzz::expect;

namespace {

// Every kept point lies on the kept side of x (the cut point at x itself), and at most the cut
// point is added to the line's own points.
void expectClipped(const std::vector<CRdVec2d>& line, double x, bool keepLeft, const std::vector<CRdVec2d>& out) {
  expect(out.size() <= line.size() + 1);
  for (const CRdVec2d& p : out) expect(keepLeft ? p.x <= x : p.x >= x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  std::vector<CRdVec2d> line = in.flag() ? in.sortedPolyline(64) : in.polyline(64);
  const double x = in.anyCoordinate();
  const bool keepLeft = in.flag();

  std::vector<CRdVec2d> out;
  pavix::RoadSectionUtils::ClipPolylineAtX(line, x, keepLeft, out);
  if (quillet::fuzz::allFinite(line) && std::isfinite(x)) expectClipped(line, x, keepLeft, out);

  // In place the result replaces the line and equals the fresh output point for point.
  pavix::RoadSectionUtils::ClipPolylineAtX(line, x, keepLeft, line);
  if (!line.empty() || !out.empty()) {
    expect(line.size() == out.size());
    for (std::size_t i = 0; i < line.size(); ++i)
      expect((line[i].x == out[i].x || (std::isnan(line[i].x) && std::isnan(out[i].x))) &&
             (line[i].y == out[i].y || (std::isnan(line[i].y) && std::isnan(out[i].y))));
  }
  return 0;
}
