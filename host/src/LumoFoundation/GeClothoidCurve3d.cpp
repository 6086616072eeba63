// The geometry library's clothoid: curvature linear in length, points by Gauss-Legendre quadrature.
#include "LumoFoundation/GeClothoidCurve3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "LumoFoundation/ExactMemo.h"

namespace lumo {

namespace {

// Ten-point Gauss-Legendre rule on [-1, 1], symmetric pairs.
constexpr std::array<double, 5> kNodes = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                          0.8650633666889845, 0.9739065285171717};
constexpr std::array<double, 5> kWeights = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                            0.1494513491505806, 0.0666713443086881};
// Largest heading change over one quadrature piece. The integrand is (cos, sin) of a quadratic
// in length, so with at most half a radian per piece the ten-point rule's error term,
// about 0.5^20 / 20!, lies far below rounding.
constexpr double kMaxTurnPerPiece = 0.5;
// Enough for 32,768 rad of turning; beyond that (no road curve turns so) a point only loses
// accuracy, and the piece count stays a bounded whole number for any curvature.
constexpr double kMaxPieces = 65536.0;

struct Offset {
  double x;
  double y;
};

// Heading change after length u from the start: k0 u + c u^2 / 2.
double turnAfter(double u, double k0, double c) { return u * (k0 + 0.5 * c * u); }

// The displacement after length s in the frame of the start heading (x along it, y to the
// left), computed about the start point so that no large coordinate enters the sums.
Offset localOffset(double s, double k0, double c) {
  if (s <= 0.0) return {0.0, 0.0};
  if (c == 0.0) {
    // Arc or line in closed form; the half-angle chord avoids cancellation on large radii.
    const double turn = k0 * s;
    if (turn == 0.0) return {s, 0.0};
    const double chord = 2.0 * std::sin(0.5 * turn) / k0;
    return {chord * std::cos(0.5 * turn), chord * std::sin(0.5 * turn)};
  }
  const double maxCurvature = std::max(std::fabs(k0), std::fabs(k0 + c * s));
  double wanted = std::ceil(maxCurvature * s / kMaxTurnPerPiece);
  if (!(wanted <= kMaxPieces)) wanted = kMaxPieces;  // also for a turning that is not finite
  const int pieces = std::max(1, static_cast<int>(wanted));
  const double h = s / pieces;
  double x = 0.0;
  double y = 0.0;
  for (int i = 0; i < pieces; ++i) {
    const double mid = (i + 0.5) * h;
    for (std::size_t k = 0; k < kNodes.size(); ++k) {
      for (const double side : {-1.0, 1.0}) {
        const double turn = turnAfter(mid + side * kNodes[k] * 0.5 * h, k0, c);
        x += kWeights[k] * std::cos(turn);
        y += kWeights[k] * std::sin(turn);
      }
    }
  }
  return {0.5 * h * x, 0.5 * h * y};
}

// The point at `local` from the start, in the frame of the start heading.
GePoint3d placed(const GePoint3d& start, double startDirection, const Offset& local) {
  const double cosDir = std::cos(startDirection);
  const double sinDir = std::sin(startDirection);
  return {start.x + (local.x * cosDir - local.y * sinDir), start.y + (local.x * sinDir + local.y * cosDir), start.z};
}

// A nearest point's parameter and the offset of its point from the start.
struct NearestOnCurve {
  double param;
  GePoint3d point;
};

// The nearest point this thread found last, by everything its point depends on: the point that
// closestPointTo evaluates right after finding its parameter.
struct LastNearest {
  // The exact bits of the values.
  using Key = std::array<std::uint64_t, 8>;
  Key key{};
  GePoint3d point;
  bool valid = false;

  static Key keyOf(const GePoint3d& start, double dir, double k0, double k1, double length, double param) {
    const std::array<double, 8> values = {start.x, start.y, start.z, dir, k0, k1, length, param};
    Key bits;
    std::memcpy(bits.data(), values.data(), sizeof bits);
    return bits;
  }
  bool holds(const Key& asked) const { return valid && asked == key; }
  void keep(const Key& found, const GePoint3d& at) {
    key = found;
    point = at;
    valid = true;
  }
};

thread_local LastNearest lastNearest;

}  // namespace

double GeClothoidCurve3d::clampParam(double param) const { return std::clamp(param, 0.0, std::max(length_, 0.0)); }

double GeClothoidCurve3d::directionAt(double param) const {
  const double u = clampParam(param);
  const double c = length_ > 0.0 ? (endCurvature_ - startCurvature_) / length_ : 0.0;
  return startDirection_ + turnAfter(u, startCurvature_, c);
}

GePoint3d GeClothoidCurve3d::evalPoint(double param) const {
  if (lastNearest.holds(LastNearest::keyOf(start_, startDirection_, startCurvature_, endCurvature_, length_, param)))
    return lastNearest.point;
  const double c = length_ > 0.0 ? (endCurvature_ - startCurvature_) / length_ : 0.0;
  return placed(start_, startDirection_, localOffset(clampParam(param), startCurvature_, c));
}

// The end of a transition is integrated by quadrature, and an alignment asks for the ends of its
// transitions over and over (every walk over its curve units): the offset of the end in the frame
// of the start heading depends only on the curvatures and the length, and is kept by them.
GePoint3d GeClothoidCurve3d::endPoint() const {
  const double c = length_ > 0.0 ? (endCurvature_ - startCurvature_) / length_ : 0.0;
  const double end = clampParam(length_);
  if (c == 0.0) return placed(start_, startDirection_, localOffset(end, startCurvature_, c));
  static standin::ExactMemo<3, Offset> memo;
  const Offset local =
      memo.get({startCurvature_, endCurvature_, length_}, [&] { return localOffset(end, startCurvature_, c); });
  return placed(start_, startDirection_, local);
}

// The nearest point is found by sampling and refining, the costliest question a transition is
// asked, and the same transitions are asked about the same points again and again (a table walks
// the same curve units for each of its rows): each answer is kept by everything it depends on,
// with its point, which closestPointTo evaluates right after.
double GeClothoidCurve3d::closestParamTo(const GePoint3d& point, const GeTol& tol) const {
  static standin::ExactMemo<10, NearestOnCurve> memo;
  const NearestOnCurve found =
      memo.get({start_.x, start_.y, start_.z, startDirection_, startCurvature_, endCurvature_, length_, point.x,
                point.y, point.z},
               [&] {
                 const double param = GeCurve3d::closestParamTo(point, tol);
                 const double c = length_ > 0.0 ? (endCurvature_ - startCurvature_) / length_ : 0.0;
                 return NearestOnCurve{
                     param, placed(start_, startDirection_, localOffset(clampParam(param), startCurvature_, c))};
               });
  lastNearest.keep(LastNearest::keyOf(start_, startDirection_, startCurvature_, endCurvature_, length_, found.param),
                   found.point);
  return found.param;
}

GeVector3d GeClothoidCurve3d::tangentAt(double param) const {
  const double dir = directionAt(param);
  return {std::cos(dir), std::sin(dir), 0.0};
}

double GeClothoidCurve3d::curvatureAt(double param) const {
  if (length_ <= 0.0) return startCurvature_;
  return startCurvature_ + (endCurvature_ - startCurvature_) * clampParam(param) / length_;
}

}  // namespace lumo
