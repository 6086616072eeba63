// The geometry library's 3-D vector.
#pragma once
#include "LumoFoundation/GeTol.h"

namespace lumo {

class GeVector3d {
 public:
  constexpr GeVector3d() = default;
  constexpr GeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double length() const;
  // Scales to unit length; a vector not longer than the tolerance is left as it is.
  GeVector3d& normalize(const GeTol& tol = GeContext::gTol);
  GeVector3d normal(const GeTol& tol = GeContext::gTol) const;
  double dotProduct(const GeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  GeVector3d crossProduct(const GeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  GeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  GeVector3d operator+(const GeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  GeVector3d operator-(const GeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  GeVector3d operator-() const { return {-x, -y, -z}; }

  static const GeVector3d kXAxis;
  static const GeVector3d kYAxis;
  static const GeVector3d kZAxis;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

}  // namespace lumo
