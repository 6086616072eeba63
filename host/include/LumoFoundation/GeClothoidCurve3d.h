// The geometry library's clothoid: a plan curve whose curvature varies linearly with length.
#pragma once
#include "LumoFoundation/GeCurve3d.h"

namespace lumo {

// Starts at `start` heading `startDirection` (radians in the XY plane, counter-clockwise from
// the x axis) and runs `length` metres while its signed curvature goes linearly from
// `startCurvature` to `endCurvature` (1/m, positive turning left; 0 for a straight end). Equal
// end curvatures give an arc or a line. Points are integrated exactly (to rounding) about the
// start point, so plan coordinates in the millions keep their precision.
class GeClothoidCurve3d : public GeCurve3d {
 public:
  GeClothoidCurve3d(const GePoint3d& start, double startDirection, double startCurvature, double endCurvature,
                    double length)
      : start_(start),
        startDirection_(startDirection),
        startCurvature_(startCurvature),
        endCurvature_(endCurvature),
        length_(length) {}

  double startDirection() const { return startDirection_; }
  // The heading at the end, not reduced to [0, 2*pi).
  double endDirection() const { return directionAt(length_); }
  double directionAt(double param) const;
  double startCurvature() const { return startCurvature_; }
  double endCurvature() const { return endCurvature_; }

  Kind kind() const override { return kClothoidCurve3d; }
  GeCurve3d* copy() const override { return new GeClothoidCurve3d(*this); }
  double length() const override { return length_; }
  GePoint3d startPoint() const override { return start_; }
  GePoint3d endPoint() const override;
  GePoint3d evalPoint(double param) const override;
  GeVector3d tangentAt(double param) const override;
  double curvatureAt(double param) const override;
  double closestParamTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const override;

 private:
  double clampParam(double param) const;

  GePoint3d start_;
  double startDirection_;
  double startCurvature_;
  double endCurvature_;
  double length_;
};

}  // namespace lumo
