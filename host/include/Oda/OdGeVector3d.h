// The drawing SDK's 3-D vector.
#pragma once
#include "Oda/OdGeTol.h"

class OdGePlane;

class OdGeVector3d {
 public:
  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double length() const;
  // Scales to unit length; a vector shorter than the tolerance is left as it is.
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  // A vector perpendicular to this one by the arbitrary-axis rule: Wz x v, or Wy x v when v lies
  // within 1/64 of the z axis. For (x, y, 0) that is (-y, x, 0), the left-hand normal.
  OdGeVector3d perpVector() const;
  // Angle of the projection onto the plane, counter-clockwise from the plane's x axis, in [0, 2*pi).
  double angleOnPlane(const OdGePlane& plane) const;
  OdGeVector3d crossProduct(const OdGeVector3d& v) const;
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }

  OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-() const { return {-x, -y, -z}; }

  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
