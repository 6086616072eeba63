// Turns fuzzer bytes into the values a user can enter: coordinates within a bound, polylines,
// flags and step sizes of at least 0.01; on request also the values no user enters (NaN,
// infinities, magnitudes beyond the float range).
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : provider_(data, size) {}

  // A coordinate within ±bound. Most come from grids (whole units, millimetres) so that equal
  // values, shared vertices and level or vertical pieces, where the tolerances act, are common.
  double coordinate(double bound = 1e6) {
    switch (provider_.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        return static_cast<double>(provider_.ConsumeIntegralInRange<int>(-8, 8));
      case 1: {
        const auto steps = static_cast<long long>(bound * 1000.0);
        return static_cast<double>(provider_.ConsumeIntegralInRange<long long>(-steps, steps)) / 1000.0;
      }
      default:
        return provider_.ConsumeFloatingPointInRange<double>(-bound, bound);
    }
  }

  // A coordinate that, once wild values are allowed, is now and then NaN, infinite or beyond the
  // float range; otherwise coordinate(bound).
  double anyCoordinate(double bound = 1e6) {
    if (!wild_ || provider_.ConsumeIntegralInRange<int>(0, 15) != 0) return coordinate(bound);
    switch (provider_.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: return std::numeric_limits<double>::quiet_NaN();
      case 1: return std::numeric_limits<double>::infinity();
      case 2: return -std::numeric_limits<double>::infinity();
      case 3: return 1e39;
      default: return -1e39;
    }
  }

  // Lets anyCoordinate give wild values for the rest of this input.
  void allowWild(bool wild) { wild_ = wild; }
  bool wild() const { return wild_; }

  bool flag() { return provider_.ConsumeBool(); }
  int count(int max) { return provider_.ConsumeIntegralInRange<int>(0, max); }
  int index(int lo, int hi) { return provider_.ConsumeIntegralInRange<int>(lo, hi); }
  double number(double lo, double hi) { return provider_.ConsumeFloatingPointInRange<double>(lo, hi); }
  // A step width or height as a user enters it: 0.01 or more, often a round value.
  double stepSize(double max) {
    if (provider_.ConsumeBool()) return static_cast<double>(provider_.ConsumeIntegralInRange<int>(1, 100)) / 100.0 * max;
    return provider_.ConsumeFloatingPointInRange<double>(0.01, max);
  }

  std::vector<CRdVec2d> polyline(int maxPoints, double bound = 1e6) {
    std::vector<CRdVec2d> line(static_cast<std::size_t>(count(maxPoints)));
    for (CRdVec2d& p : line) {
      p.x = anyCoordinate(bound);
      p.y = anyCoordinate(bound);
    }
    return line;
  }

  std::vector<CRdVec2d> sortedPolyline(int maxPoints, double bound = 1e6) {
    std::vector<CRdVec2d> line = polyline(maxPoints, bound);
    std::sort(line.begin(), line.end(), [](const CRdVec2d& a, const CRdVec2d& b) { return a.x < b.x; });
    return line;
  }

 private:
  FuzzedDataProvider provider_;
  bool wild_ = false;
};

// True when every coordinate of the line is finite.
inline bool allFinite(const std::vector<CRdVec2d>& line) {
  return std::all_of(line.begin(), line.end(),
                     [](const CRdVec2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Stops the fuzzer at a broken promise of the library, so that the input is kept.
inline void expect(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace quillet::fuzz
