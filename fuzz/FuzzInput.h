// Turns fuzzer bytes into the values a user can enter: coordinates within a bound, polylines,
// flags and step sizes of at least 0.01.
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : provider_(data, size) {}

  double coordinate(double bound = 1e6) { return provider_.ConsumeFloatingPointInRange<double>(-bound, bound); }
  bool flag() { return provider_.ConsumeBool(); }
  int count(int max) { return provider_.ConsumeIntegralInRange<int>(0, max); }
  double stepSize(double max) { return provider_.ConsumeFloatingPointInRange<double>(0.01, max); }

  std::vector<CRdVec2d> polyline(int maxPoints, double bound = 1e6) {
    std::vector<CRdVec2d> line(static_cast<std::size_t>(count(maxPoints)));
    for (CRdVec2d& p : line) p = {coordinate(bound), coordinate(bound)};
    return line;
  }

 private:
  FuzzedDataProvider provider_;
};

}  // namespace quillet::fuzz
