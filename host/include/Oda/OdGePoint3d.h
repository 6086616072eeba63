// The drawing SDK's 3-D point.
#pragma once
#include "Oda/OdGeVector3d.h"

// Separates positions from displacements: adding a vector moves a point, while the difference of
// two points is a vector.
class OdGePoint3d {
 public:
  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double distanceTo(const OdGePoint3d& p) const;
  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  // Points from p to this point: (5, 2, 0) - (1, 2, 0) gives (4, 0, 0).
  OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  bool operator==(const OdGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }

  static const OdGePoint3d kOrigin;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
