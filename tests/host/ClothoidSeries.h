// Independent reference values for curvature-linear curves, from the power series of the Fresnel integrals.
#pragma once
#include <cmath>

namespace quillet::test {

// C(v) = integral_0^v cos(m u^2 / 2) du and S(v) = integral_0^v sin(m u^2 / 2) du by their power
// series: with a = m v^2 / 2 the terms are v a^k / (k! (2k + 1)), k even to C and k odd to S, with
// the sign + + - - + + ... Exact to rounding in long double while a stays below a few radians.
struct FresnelPair {
  long double c;
  long double s;
};

inline FresnelPair fresnelSeries(long double v, long double m) {
  const long double a = 0.5L * m * v * v;
  long double power = 1.0L;  // a^k / k!
  FresnelPair sum{0.0L, 0.0L};
  for (int k = 0; k < 120; ++k) {
    if (k > 0) power *= a / k;
    const long double term = ((k / 2) % 2 == 0 ? 1.0L : -1.0L) * v * power / (2 * k + 1);
    if (k % 2 == 0) {
      sum.c += term;
    } else {
      sum.s += term;
    }
  }
  return sum;
}

// Shift p and tangent offset q of a full transition of length `ls` onto radius `r`, from the
// clothoid's end point by the series above (A^2 = r ls): p = y - r (1 - cos b0), q = x - r sin b0,
// b0 = ls / 2r. No transition (ls 0) shifts nothing.
struct ShiftAndOffset {
  double p;
  double q;
};

inline ShiftAndOffset shiftAndOffset(double r, double ls) {
  if (ls == 0.0) return {0.0, 0.0};
  const FresnelPair end = fresnelSeries(ls, 1.0L / (r * ls));
  const double b0 = ls / (2.0 * r);
  return {static_cast<double>(end.s) - r * (1.0 - std::cos(b0)), static_cast<double>(end.c) - r * std::sin(b0)};
}

// A point of the plane curve that starts at the origin heading along +x with curvature
// k0 + m s (positive to the left), at length s.
struct PlanOffset {
  long double x;
  long double y;
};

inline PlanOffset curvatureLinearOffset(long double k0, long double m, long double s) {
  if (m == 0.0L) {
    if (k0 == 0.0L) return {s, 0.0L};
    // The circle about (0, 1/k0): x = sin(k0 s) / k0, y = (1 - cos(k0 s)) / k0.
    return {std::sin(k0 * s) / k0, (1.0L - std::cos(k0 * s)) / k0};
  }
  // The heading k0 s + m s^2 / 2 is m v^2 / 2 - tc with v = s + k0 / m and tc = k0^2 / (2 m):
  // a piece of the clothoid through v = 0, turned back by tc.
  const long double v0 = k0 / m;
  const long double tc = k0 * k0 / (2.0L * m);
  const FresnelPair from = fresnelSeries(v0, m);
  const FresnelPair to = fresnelSeries(v0 + s, m);
  const long double dc = to.c - from.c;
  const long double ds = to.s - from.s;
  return {std::cos(tc) * dc + std::sin(tc) * ds, std::cos(tc) * ds - std::sin(tc) * dc};
}

}  // namespace quillet::test
