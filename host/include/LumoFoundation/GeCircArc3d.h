// The geometry library's circular arc in the XY plane.
#pragma once
#include "LumoFoundation/GeCurve3d.h"

namespace lumo {

// An arc of `radius` about `center`, in the plane z = center z. Angles are radians in the XY
// plane, counter-clockwise from the x axis: `startAngle` locates the start point seen from the
// centre, and the signed `sweepAngle` runs from there, positive counter-clockwise (a left
// turn), negative clockwise. The bulge of the arc as a polyline vertex is tan(sweepAngle / 4).
class GeCircArc3d : public GeCurve3d {
 public:
  GeCircArc3d(const GePoint3d& center, double radius, double startAngle, double sweepAngle)
      : center_(center), radius_(radius), startAngle_(startAngle), sweepAngle_(sweepAngle) {}

  const GePoint3d& center() const { return center_; }
  double radius() const { return radius_; }
  double startAngle() const { return startAngle_; }
  double endAngle() const { return startAngle_ + sweepAngle_; }
  double sweepAngle() const { return sweepAngle_; }
  bool isClockwise() const { return sweepAngle_ < 0.0; }

  Kind kind() const override { return kCircArc3d; }
  GeCurve3d* copy() const override { return new GeCircArc3d(*this); }
  double length() const override;
  GePoint3d startPoint() const override { return evalPoint(0.0); }
  GePoint3d endPoint() const override;
  GePoint3d evalPoint(double param) const override;
  GeVector3d tangentAt(double param) const override;
  double curvatureAt(double) const override;
  double closestParamTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const override;

 private:
  GePoint3d pointAtAngle(double angle) const;

  GePoint3d center_;
  double radius_;
  double startAngle_;
  double sweepAngle_;
};

}  // namespace lumo
