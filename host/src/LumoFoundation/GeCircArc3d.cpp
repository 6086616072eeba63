// The geometry library's circular arc in the XY plane.
#include "LumoFoundation/GeCircArc3d.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

double GeCircArc3d::length() const { return radius_ * std::fabs(sweepAngle_); }

GePoint3d GeCircArc3d::pointAtAngle(double angle) const {
  return {center_.x + radius_ * std::cos(angle), center_.y + radius_ * std::sin(angle), center_.z};
}

GePoint3d GeCircArc3d::endPoint() const { return pointAtAngle(endAngle()); }

GePoint3d GeCircArc3d::evalPoint(double param) const {
  if (radius_ <= 0.0) return pointAtAngle(startAngle_);
  const double s = std::clamp(param, 0.0, length());
  const double sweep = sweepAngle_ < 0.0 ? -s / radius_ : s / radius_;
  return pointAtAngle(startAngle_ + sweep);
}

GeVector3d GeCircArc3d::tangentAt(double param) const {
  const double s = std::clamp(param, 0.0, length());
  const double angle = startAngle_ + (radius_ > 0.0 ? (sweepAngle_ < 0.0 ? -s : s) / radius_ : 0.0);
  // The tangent is the radius direction turned a quarter towards the sweep.
  const GeVector3d radial{std::cos(angle), std::sin(angle), 0.0};
  return sweepAngle_ < 0.0 ? GeVector3d{radial.y, -radial.x, 0.0} : GeVector3d{-radial.y, radial.x, 0.0};
}

double GeCircArc3d::curvatureAt(double) const {
  if (radius_ <= 0.0) return 0.0;
  return sweepAngle_ < 0.0 ? -1.0 / radius_ : 1.0 / radius_;
}

double GeCircArc3d::closestParamTo(const GePoint3d& point, const GeTol&) const {
  const double dx = point.x - center_.x;
  const double dy = point.y - center_.y;
  if (radius_ <= 0.0 || (dx == 0.0 && dy == 0.0)) return 0.0;
  // Angle of the point from the start, measured in the sweep's sense, in [0, 2*pi).
  double along = std::atan2(dy, dx) - startAngle_;
  if (sweepAngle_ < 0.0) along = -along;
  along = std::fmod(along, kTwoPi);
  if (along < 0.0) along += kTwoPi;
  const double sweep = std::fabs(sweepAngle_);
  if (along <= sweep) return along * radius_;
  // Outside the arc: the nearer end, which is the one closer in angle around the circle.
  const double pastEnd = along - sweep;
  const double beforeStart = kTwoPi - along;
  return pastEnd < beforeStart ? length() : 0.0;
}

}  // namespace lumo
