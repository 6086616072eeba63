// Walking along a transition curve whose curvature runs linearly along its length (a clothoid).
//
// The position is the integral of the unit tangent, whose heading is a quadratic in the arc length.
// Composite Gauss-Legendre quadrature is used instead of Fresnel series because it treats a
// transition between two arcs (neither end straight) exactly like one from a straight, and with
// panels turning at most 0.05 rad each its error stays far below a micrometre.
#include "builders/LandXmlClothoid.h"

#include <algorithm>
#include <cmath>

namespace quillet::builders::landxml {
namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                0.2369268850561891};
constexpr double kMaxTurnPerPanel = 0.05;
// Enough for 200 rad of turning; beyond that (no road curve turns so) the walk only loses accuracy.
constexpr double kMaxPanels = 4096.0;

}  // namespace

PlanPose walkClothoid(const PlanPose& start, double startCurvature, double endCurvature, double length) {
  if (!(length > 0.0)) return start;
  const double rate = (endCurvature - startCurvature) / length;
  const auto heading = [&](double s) { return start.direction + startCurvature * s + 0.5 * rate * s * s; };
  const double turning = std::max(std::fabs(startCurvature), std::fabs(endCurvature)) * length;
  double wanted = std::ceil(turning / kMaxTurnPerPanel);
  if (!(wanted <= kMaxPanels)) wanted = kMaxPanels;  // also for a turning that is not finite
  const int panels = std::max(1, static_cast<int>(wanted));
  const double h = length / panels;
  double x = 0.0;
  double y = 0.0;
  for (int p = 0; p < panels; ++p) {
    const double mid = (p + 0.5) * h;
    for (int k = 0; k < 5; ++k) {
      const double theta = heading(mid + 0.5 * h * kNodes[k]);
      x += kWeights[k] * std::cos(theta);
      y += kWeights[k] * std::sin(theta);
    }
  }
  return PlanPose{start.x + 0.5 * h * x, start.y + 0.5 * h * y, heading(length)};
}

bool tangentIntersection(const PlanPose& a, const PlanPose& b, double& fromA, double& toB) {
  const double ax = std::cos(a.direction);
  const double ay = std::sin(a.direction);
  const double bx = std::cos(b.direction);
  const double by = std::sin(b.direction);
  const double cross = ax * by - ay * bx;
  if (std::fabs(cross) < 1e-12) return false;
  // a + fromA * ta = b - toB * tb, solved by Cramer's rule.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  fromA = (dx * by - dy * bx) / cross;
  toB = (ax * dy - ay * dx) / cross;
  return true;
}

}  // namespace quillet::builders::landxml
