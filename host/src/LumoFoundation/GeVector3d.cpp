// The geometry library's 3-D vector.
#include "LumoFoundation/GeVector3d.h"

#include <cmath>

namespace lumo {

const GeVector3d GeVector3d::kXAxis{1.0, 0.0, 0.0};
const GeVector3d GeVector3d::kYAxis{0.0, 1.0, 0.0};
const GeVector3d GeVector3d::kZAxis{0.0, 0.0, 1.0};

double GeVector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

GeVector3d& GeVector3d::normalize(const GeTol& tol) {
  const double len = length();
  // A vector no longer than the tolerance stays unchanged, which keeps a zero length out of the
  // divisions, so the result isn't always a unit vector.
  if (len <= tol.equalVector()) return *this;
  x /= len;
  y /= len;
  z /= len;
  return *this;
}

// Scales a copy, leaving this vector as it was.
GeVector3d GeVector3d::normal(const GeTol& tol) const {
  GeVector3d unit = *this;
  return unit.normalize(tol);
}

}  // namespace lumo
