// The geometry library's curve base class: a plan curve evaluated by arc length.
#pragma once
#include "LumoFoundation/GePoint3d.h"
#include "LumoFoundation/GeTol.h"
#include "LumoFoundation/GeVector3d.h"

namespace lumo {

// Every curve is parametrised by its arc length: parameter 0 is the start point, length() the
// end point; parameters outside [0, length()] are clamped. Line segments may climb in z; arcs,
// clothoids and composites of them lie in the plane z = start z. Curvature is signed: positive
// where the curve turns to the left (counter-clockwise seen from +z), in 1/m.
class GeCurve3d {
 public:
  enum Kind { kLineSeg3d, kCircArc3d, kClothoidCurve3d, kCompositeCurve3d };

  virtual ~GeCurve3d() = default;

  virtual Kind kind() const = 0;
  // A new deep copy, owned by the caller.
  virtual GeCurve3d* copy() const = 0;
  virtual double length() const = 0;
  virtual GePoint3d startPoint() const = 0;
  virtual GePoint3d endPoint() const = 0;
  virtual GePoint3d evalPoint(double param) const = 0;
  // The unit tangent in the direction of increasing parameter.
  virtual GeVector3d tangentAt(double param) const = 0;
  virtual double curvatureAt(double param) const = 0;
  // The parameter of the curve point nearest `point` in plan (x and y; z is not compared), the
  // first one on ties. The result is exact to rounding; `tol` does not limit it.
  virtual double closestParamTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const;
  GePoint3d closestPointTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const {
    return evalPoint(closestParamTo(point, tol));
  }

 protected:
  GeCurve3d() = default;
  GeCurve3d(const GeCurve3d&) = default;
  GeCurve3d& operator=(const GeCurve3d&) = default;
};

}  // namespace lumo
