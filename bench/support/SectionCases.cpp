#include "support/SectionCases.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace quillet::bench {
namespace {

constexpr double kPi = 3.141592653589793;

// Formation of half width b at height h above the toe line, side slopes 1:1.5 down to the toe.
std::vector<CRdVec2d> embankmentOutline(double b, double h) {
  const double toe = b + 1.5 * h;
  return {{-toe, -h}, {-b, 0.0}, {-0.5 * b, 0.02 * b * 0.5}, {0.0, 0.02 * b}, {0.5 * b, 0.02 * b * 0.5},
          {b, 0.0}, {toe, -h}};
}

double outlineYAt(const std::vector<CRdVec2d>& outline, double x) {
  if (x <= outline.front().x) return outline.front().y;
  if (x >= outline.back().x) return outline.back().y;
  const auto hi = std::upper_bound(outline.begin(), outline.end(), x,
                                   [](double v, const CRdVec2d& p) { return v < p.x; });
  const auto lo = hi - 1;
  const double t = (x - lo->x) / (hi->x - lo->x);
  return lo->y + t * (hi->y - lo->y);
}

}  // namespace

SectionShape makeSectionShape(int groundPoints, int crossings, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double b = 5.0 + 7.0 * unit(random);
  const double h = 1.0 + 6.0 * unit(random);

  SectionShape shape;
  shape.outline = embankmentOutline(b, h);
  const double x0 = shape.outline.front().x;
  const double x1 = shape.outline.back().x;
  const double margin = 5.0 + 10.0 * unit(random);
  const double amplitude = 0.5 + h;

  // g = outline + A sin(pi K t + 0.5) has exactly K zeros for t in (0, 1); with K = 0 the ground
  // lies a full amplitude below the outline everywhere (pure fill).
  const int n = std::max(groundPoints, 2);
  shape.ground.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = (x0 - margin) + (x1 - x0 + 2.0 * margin) * i / (n - 1);
    const double t = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0);
    const double offset = crossings == 0 ? -amplitude - h : amplitude * std::sin(kPi * crossings * t + 0.5);
    shape.ground.push_back({x, outlineYAt(shape.outline, x) + offset});
  }
  return shape;
}

}  // namespace quillet::bench
