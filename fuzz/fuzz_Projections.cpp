// Fuzzes the vertical and horizontal projections onto a polyline, appending to one result list.
#include <cmath>

#include "FuzzInput.h"
#include "Quillet/UniversalTools.h"
#include "Quillet/detail/UniversalToolsDetail.h"

using quillet::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  const std::vector<CRdVec2d> line = in.polyline(64);
  const CRdVec2d point{in.anyCoordinate(), in.anyCoordinate()};
  std::vector<CRdVec2d> result = in.polyline(4);
  const std::size_t before = result.size();
  const std::size_t pieces = line.size() < 2 ? 0 : line.size() - 1;

  const int vertical = pavix::UniversalTools::GetVerProjectivePointOnSurface(point, line, result);
  const std::size_t afterVertical = result.size();
  const int horizontal = pavix::UniversalTools::GetHorProjectivePointOnSurface(point, line, result);

  // A line of fewer than two points returns 0 and appends nothing; otherwise both return the whole
  // list's size, and each appends at most one point per piece.
  if (pieces == 0) {
    expect(vertical == 0 && horizontal == 0 && result.size() == before);
    return 0;
  }
  expect(vertical == static_cast<int>(afterVertical) && horizontal == static_cast<int>(result.size()));
  expect(afterVertical <= before + pieces && result.size() <= afterVertical + pieces);
  // The vertical points stand at the point's x, the horizontal ones at its y; with finite input
  // the other coordinate is finite too.
  const bool finite = quillet::fuzz::allFinite(line) && std::isfinite(point.x) && std::isfinite(point.y);
  for (std::size_t i = before; i < afterVertical; ++i) {
    expect(result[i].x == point.x);
    if (finite) expect(std::isfinite(result[i].y));
  }
  for (std::size_t i = afterVertical; i < result.size(); ++i) {
    expect(result[i].y == point.y);
    if (finite) expect(std::isfinite(result[i].x));
  }
  return 0;
}
