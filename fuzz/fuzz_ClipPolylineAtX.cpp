// Fuzzes ClipPolylineAtX on any polyline, sorted or not, into a fresh output and in place.
#include "FuzzInput.h"
#include "Quillet/detail/SectionAreaFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  std::vector<CRdVec2d> line = in.polyline(64);
  const double x = in.coordinate();
  const bool keepLeft = in.flag();
  std::vector<CRdVec2d> out;
  pavix::RoadSectionUtils::ClipPolylineAtX(line, x, keepLeft, out);
  pavix::RoadSectionUtils::ClipPolylineAtX(line, x, keepLeft, line);
  return 0;
}
