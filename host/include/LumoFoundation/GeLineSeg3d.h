// The geometry library's straight line segment.
#pragma once
#include "LumoFoundation/GeCurve3d.h"

namespace lumo {

class GeLineSeg3d : public GeCurve3d {
 public:
  GeLineSeg3d(const GePoint3d& start, const GePoint3d& end) : start_(start), end_(end) {}

  Kind kind() const override { return kLineSeg3d; }
  GeCurve3d* copy() const override { return new GeLineSeg3d(*this); }
  double length() const override { return start_.distanceTo(end_); }
  GePoint3d startPoint() const override { return start_; }
  GePoint3d endPoint() const override { return end_; }
  GePoint3d evalPoint(double param) const override;
  // For a segment of zero length: the x axis.
  GeVector3d tangentAt(double param) const override;
  double curvatureAt(double) const override { return 0.0; }
  double closestParamTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const override;

 private:
  GePoint3d start_;
  GePoint3d end_;
};

}  // namespace lumo
