#include "support/SectionCases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace quillet::bench {
namespace {

constexpr double kPi = 3.141592653589793;

// Formation of half width b at height h above the toe line, side slopes 1:1.5 down to the toe.
std::vector<CRdVec2d> embankmentOutline(double b, double h) {
  const double toe = b + 1.5 * h;
  return {{-toe, -h}, {-b, 0.0}, {-0.5 * b, 0.02 * b * 0.5}, {0.0, 0.02 * b}, {0.5 * b, 0.02 * b * 0.5},
          {b, 0.0},   {toe, -h}};
}

double outlineYAt(const std::vector<CRdVec2d>& outline, double x) {
  if (x <= outline.front().x) return outline.front().y;
  if (x >= outline.back().x) return outline.back().y;
  const auto hi =
      std::upper_bound(outline.begin(), outline.end(), x, [](double v, const CRdVec2d& p) { return v < p.x; });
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

namespace {

// The ground of a road section as a function of the offset, before it is sampled.
struct RoughGround {
  double crossFall;
  double centre;  // elevation at the axis, relative to the formation
  double wave1, length1, phase1;
  double wave2, length2, phase2;

  double at(double x) const {
    return centre + crossFall * x + wave1 * (std::sin(2.0 * kPi * x / length1 + phase1) - std::sin(phase1)) +
           wave2 * (std::sin(2.0 * kPi * x / length2 + phase2) - std::sin(phase2));
  }
};

// The ground polyline's elevation at x (inside its range).
double groundAt(const std::vector<CRdVec2d>& ground, double x) {
  const auto hi =
      std::upper_bound(ground.begin(), ground.end(), x, [](double v, const CRdVec2d& p) { return v < p.x; });
  if (hi == ground.begin()) return ground.front().y;
  if (hi == ground.end()) return ground.back().y;
  const auto lo = hi - 1;
  return lo->y + (x - lo->x) / (hi->x - lo->x) * (hi->y - lo->y);
}

// Where the ray from (x, y) rising by `rise` per metre outwards (`outwards` -1 to the left, +1 to
// the right) first meets the ground polyline, on the polyline itself so that the toe lies exactly
// on it; false when it does not meet it.
bool toeOnGround(const std::vector<CRdVec2d>& ground, double x, double y, double rise, int outwards, CRdVec2d& toe) {
  const auto gap = [&](const CRdVec2d& p) { return y + rise * std::fabs(p.x - x) - p.y; };
  for (std::size_t k = 0; k + 1 < ground.size(); ++k) {
    const CRdVec2d& a = outwards > 0 ? ground[k] : ground[ground.size() - 1 - k];
    const CRdVec2d& b = outwards > 0 ? ground[k + 1] : ground[ground.size() - 2 - k];
    if ((b.x - x) * outwards <= 0.0) continue;
    const CRdVec2d from = (a.x - x) * outwards < 0.0 ? CRdVec2d(x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)) : a;
    const double g0 = gap(from), g1 = gap(b);
    if (g0 * g1 > 0.0 || g0 == g1) continue;
    const double t = g0 / (g0 - g1);
    toe = CRdVec2d(from.x + t * (b.x - from.x), from.y + t * (b.y - from.y));
    return true;
  }
  return false;
}

}  // namespace

SectionShape makeRoadSection(int groundPoints, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double b = 5.0 + 7.0 * unit(random);
  const double depth = 1.0 + 5.0 * unit(random);
  const bool embankment = seed % 2 == 0;
  RoughGround f{(unit(random) < 0.5 ? -1.0 : 1.0) * (0.15 + 0.3 * unit(random)),
                embankment ? -depth : depth,
                0.2 + 0.4 * unit(random),
                15.0 + 15.0 * unit(random),
                2.0 * kPi * unit(random),
                0.05 + 0.15 * unit(random),
                3.0 + 3.0 * unit(random),
                2.0 * kPi * unit(random)};
  const double edgeY = -0.02 * b;
  const double marginLeft = 5.0 + 10.0 * unit(random);
  const double marginRight = 5.0 + 10.0 * unit(random);
  const int n = std::max(groundPoints, 2);
  // The ground is sampled over a reach that grows until both side slopes meet it, and then trimmed
  // to the margins beyond the toes; its scatter is drawn once per sample position.
  std::vector<double> scatterDraws;
  SectionShape shape;
  for (double reach = 40.0; reach < 2000.0; reach += 40.0) {
    std::vector<CRdVec2d> wide;
    const double spacing = 2.0 * reach / (n - 1);
    const double scatter = std::min(0.05, 0.1 * spacing);
    for (int i = 0; i < n; ++i) {
      if (scatterDraws.size() <= static_cast<std::size_t>(i)) scatterDraws.push_back(2.0 * unit(random) - 1.0);
      const double x = -reach + spacing * i;
      wide.push_back({x, f.at(x) + scatter * scatterDraws[static_cast<std::size_t>(i)]});
    }
    const auto rise = [&](double x) { return groundAt(wide, x) < edgeY ? -1.0 / 1.5 : 1.0; };
    CRdVec2d left, right;
    if (!toeOnGround(wide, -b, edgeY, rise(-b), -1, left) || !toeOnGround(wide, b, edgeY, rise(b), 1, right)) continue;
    if (left.x - marginLeft < -reach || right.x + marginRight > reach) continue;
    // The final ground: n samples between the margins, and the toes found again on it.
    const double x0 = left.x - marginLeft;
    const double step = (right.x + marginRight - x0) / (n - 1);
    const double fine = std::min(0.05, 0.1 * step);
    shape.ground.clear();
    for (int i = 0; i < n; ++i) {
      const double x = x0 + step * i;
      shape.ground.push_back({x, f.at(x) + fine * scatterDraws[static_cast<std::size_t>(i)]});
    }
    const auto finalRise = [&](double x) { return groundAt(shape.ground, x) < edgeY ? -1.0 / 1.5 : 1.0; };
    if (!toeOnGround(shape.ground, -b, edgeY, finalRise(-b), -1, left) ||
        !toeOnGround(shape.ground, b, edgeY, finalRise(b), 1, right))
      continue;
    shape.outline = {left, {-b, edgeY}, {-0.5 * b, 0.5 * edgeY}, {0.0, 0.0}, {0.5 * b, 0.5 * edgeY}, {b, edgeY}, right};
    return shape;
  }
  std::fprintf(stderr, "makeRoadSection: no toes found for seed %u\n", static_cast<unsigned>(seed));
  std::abort();
}

}  // namespace quillet::bench
