// Fuzzes AutoCaclStepArr in width and in height mode on runs of ground, with step sizes a user can
// enter (0.01 and more), and with wild coordinates when allowed.
#include <algorithm>
#include <cmath>
#include <limits>

#include "FuzzInput.h"
#include "Quillet/DigStepHandler.h"

using quillet::fuzz::expect;

namespace {

// The work grows with the number of steps (span / spacing); more than this many is a lot of
// waiting for the fuzzer, not a different path.
constexpr double kMaxSteps = 20000.0;

// The extent of the finite values of one coordinate (an infinite or NaN one lays no steps).
double finiteExtent(const std::vector<CRdVec2d>& run, double CRdVec2d::*coordinate) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const CRdVec2d& p : run) {
    if (!std::isfinite(p.*coordinate)) continue;
    lo = std::min(lo, p.*coordinate);
    hi = std::max(hi, p.*coordinate);
  }
  return hi >= lo ? hi - lo : 0.0;
}

// At most how many steps the run can get: width mode divides its x extent, height mode climbs its
// y extent once per interval at most.
double stepBound(const std::vector<CRdVec2d>& run, bool byWidth, double width, double height) {
  if (byWidth) return finiteExtent(run, &CRdVec2d::x) / width;
  return finiteExtent(run, &CRdVec2d::y) * static_cast<double>(run.size()) / height;
}

bool near(double a, double b, double t) { return std::fabs(a - b) <= t + 1e-9 * (1.0 + std::fabs(a)); }

// The staircase runs left to right from the x of the run's first point to that of its last (points
// beyond them are not gathered), within the box of the run's points, in treads (level within 0.001)
// and risers (vertical within 0.002: RemoveVerticalMidPts joins two points that are each within
// 0.001 of the one it takes out), each point once: a run whose two ends are the very same point is
// a staircase of that one point.
void expectStaircase(const std::vector<CRdVec2d>& run, const std::vector<CRdVec2d>& stairs) {
  expect(stairs.size() >= 2 || (stairs.size() == 1 && run.front() == run.back()));
  const double xlo = std::min(run.front().x, run.back().x);
  const double xhi = std::max(run.front().x, run.back().x);
  const auto [ylo, yhi] = std::minmax_element(run.begin(), run.end(),
                                              [](const CRdVec2d& a, const CRdVec2d& b) { return a.y < b.y; });
  expect(near(stairs.front().x, xlo, 0.0) && near(stairs.back().x, xhi, 0.0));
  for (const CRdVec2d& p : stairs) {
    expect(near(p.x, std::clamp(p.x, xlo, xhi), 0.0));
    expect(near(p.y, std::clamp(p.y, ylo->y, yhi->y), 0.0));
  }
  for (std::size_t i = 1; i < stairs.size(); ++i) {
    expect(!(stairs[i] == stairs[i - 1]));
    expect(stairs[i].x >= stairs[i - 1].x);
    expect(near(stairs[i].x, stairs[i - 1].x, 0.002) || near(stairs[i].y, stairs[i - 1].y, 0.001));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  in.allowWild(in.flag());
  const std::vector<CRdVec2d> run = in.polyline(32);
  const bool byWidth = in.flag();
  const double width = in.stepSize(in.flag() ? 5.0 : 1e4);
  const double height = in.stepSize(in.flag() ? 5.0 : 1e4);
  if (stepBound(run, byWidth, width, height) > kMaxSteps) return 0;

  std::vector<CRdVec2d> stairs{CRdVec2d(3e38, 3e38)};
  expect(pavix::DigStepHandler::AutoCaclStepArr(stairs, run, byWidth, width, height));
  // Wild magnitudes (1e39) lose the interpolation to cancellation; those inputs only must not crash.
  if (!in.wild() && run.size() >= 2) expectStaircase(run, stairs);
  return 0;
}
