// The geometry library's 3-D point.
#pragma once
#include "LumoFoundation/GeVector3d.h"

namespace lumo {

// Keeps locations and displacements apart by type: a vector moves a point, and subtracting two
// points gives the vector between them.
class GePoint3d {
 public:
  constexpr GePoint3d() = default;
  constexpr GePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  // Straight-line distance in 3-D.
  double distanceTo(const GePoint3d& p) const;
  GePoint3d operator+(const GeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  GePoint3d operator-(const GeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  GeVector3d operator-(const GePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  // Compares exactly, with no tolerance, so points that differ only by rounding are unequal, and a
  // NaN coordinate makes a point unequal even to itself.
  bool operator==(const GePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const GePoint3d& p) const { return !(*this == p); }

  static const GePoint3d kOrigin;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

}  // namespace lumo
