// The geometry library's curve base class: the nearest point for curves without a closed form.
#include "LumoFoundation/GeCurve3d.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// Sampling before the refinement: fine enough that the distance has a single minimum between
// neighbouring samples for the curves of an alignment (radii above a metre).
constexpr double kSampleSpacing = 1.0;
constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 1 << 16;
constexpr int kMaxRefinements = 200;

double planDistanceSquared(const GePoint3d& a, const GePoint3d& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// Finds the nearest sample, then solves (P(s) - X) . T(s) = 0 between its neighbours by Newton's
// method, falling back to bisection whenever a step would leave the bracket.
double GeCurve3d::closestParamTo(const GePoint3d& point, const GeTol&) const {
  const double len = length();
  if (!(len > 0.0)) return 0.0;
  const int samples = std::clamp(static_cast<int>(std::ceil(len / kSampleSpacing)), kMinSamples, kMaxSamples);
  int best = 0;
  double bestDistance = planDistanceSquared(evalPoint(0.0), point);
  for (int i = 1; i <= samples; ++i) {
    const double d = planDistanceSquared(evalPoint(len * i / samples), point);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  double lo = len * std::max(best - 1, 0) / samples;
  double hi = len * std::min(best + 1, samples) / samples;
  double s = len * best / samples;
  const double stopStep = 1e-13 * std::max(1.0, len);
  for (int i = 0; i < kMaxRefinements; ++i) {
    const GePoint3d p = evalPoint(s);
    const GeVector3d t = tangentAt(s);
    const double dx = p.x - point.x;
    const double dy = p.y - point.y;
    const double f = dx * t.x + dy * t.y;
    if (f > 0.0) {
      hi = s;
    } else {
      lo = s;
    }
    // d/ds of f: |T|^2 plus the curvature times the offset along the left normal (-Ty, Tx).
    const double slope = 1.0 + curvatureAt(s) * (-dx * t.y + dy * t.x);
    double next = slope > 0.0 ? s - f / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const bool converged = std::fabs(next - s) <= stopStep;
    s = next;
    if (converged || hi - lo <= stopStep) break;
  }
  return planDistanceSquared(evalPoint(s), point) <= bestDistance ? s : len * best / samples;
}

}  // namespace lumo
