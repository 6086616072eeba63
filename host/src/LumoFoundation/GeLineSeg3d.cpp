// The geometry library's straight line segment.
#include "LumoFoundation/GeLineSeg3d.h"

#include <algorithm>
#include <cmath>

namespace lumo {

GePoint3d GeLineSeg3d::evalPoint(double param) const {
  const double len = length();
  if (len <= 0.0) return start_;
  const double t = std::clamp(param, 0.0, len) / len;
  return start_ + (end_ - start_) * t;
}

GeVector3d GeLineSeg3d::tangentAt(double) const {
  const double len = length();
  if (len <= 0.0) return GeVector3d::kXAxis;
  return (end_ - start_) * (1.0 / len);
}

double GeLineSeg3d::closestParamTo(const GePoint3d& point, const GeTol&) const {
  // Projection in plan, scaled to the 3-D length so that the parameter stays the arc length.
  const double dx = end_.x - start_.x;
  const double dy = end_.y - start_.y;
  const double planSquared = dx * dx + dy * dy;
  if (planSquared <= 0.0) return 0.0;
  const double t = ((point.x - start_.x) * dx + (point.y - start_.y) * dy) / planSquared;
  return std::clamp(t, 0.0, 1.0) * length();
}

}  // namespace lumo
