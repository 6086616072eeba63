// Fuzzes the vertical and horizontal projections onto a polyline, appending to one result list.
#include "FuzzInput.h"
#include "Quillet/UniversalTools.h"
#include "Quillet/detail/UniversalToolsDetail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  const std::vector<CRdVec2d> line = in.polyline(64);
  const CRdVec2d point{in.coordinate(), in.coordinate()};
  std::vector<CRdVec2d> result = in.polyline(4);
  const std::size_t before = result.size();
  const int vertical = pavix::UniversalTools::GetVerProjectivePointOnSurface(point, line, result);
  const int horizontal = pavix::UniversalTools::GetHorProjectivePointOnSurface(point, line, result);
  // Both return the whole list's size, which only grows.
  if (vertical < static_cast<int>(before) || horizontal < vertical || horizontal != static_cast<int>(result.size()))
    __builtin_trap();
  return 0;
}
