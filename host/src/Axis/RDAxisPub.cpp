// Angle helpers of the alignment library.
#include "Axis/RDAxisPub.h"

#include <cmath>

namespace RDAxisPub {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
}  // namespace

double MakeAngleIn2PI(double angle) {
  double reduced = std::fmod(angle, kTwoPi);
  if (reduced < 0.0) reduced += kTwoPi;
  // A tiny negative angle rounds up to exactly 2*pi when shifted; that is the angle 0.
  return reduced >= kTwoPi ? 0.0 : reduced;
}

bool IsDirectAngles(double prev, double cur) {
  const double turn = MakeAngleIn2PI(cur - prev);
  return turn > 0.0 && turn < kPi;
}

}  // namespace RDAxisPub
