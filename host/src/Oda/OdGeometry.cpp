// The drawing SDK's points, vectors, planes and tolerance, as far as the add-in uses them.
#include "Oda/OdGePlane.h"

#include <cmath>

const OdGeTol OdGeContext::gTol{};
const OdGeVector3d OdGeVector3d::kXAxis{1.0, 0.0, 0.0};
const OdGeVector3d OdGeVector3d::kYAxis{0.0, 1.0, 0.0};
const OdGeVector3d OdGeVector3d::kZAxis{0.0, 0.0, 1.0};
const OdGePoint3d OdGePoint3d::kOrigin{};
// Must stay below the origin and axes it is built from: statics in one file are initialized in
// order of definition.
const OdGePlane OdGePlane::kXYPlane{OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis};

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

double OdGeVector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
  const double len = length();
  if (len <= tol.equalVector()) return *this;
  x /= len;
  y /= len;
  z /= len;
  return *this;
}

// Crosses Y with a vector close to the Z axis and Z with others, which keeps the two factors from
// being nearly parallel: (0, 0, 1) gives (1, 0, 0). The result isn't normalized, and the fixed
// bound presumes unit length.
OdGeVector3d OdGeVector3d::perpVector() const {
  constexpr double kArbitraryAxisBound = 1.0 / 64.0;
  const OdGeVector3d axis = (std::fabs(x) < kArbitraryAxisBound && std::fabs(y) < kArbitraryAxisBound)
                                ? kYAxis
                                : kZAxis;
  return axis.crossProduct(*this);
}

OdGeVector3d OdGeVector3d::crossProduct(const OdGeVector3d& v) const {
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

double OdGeVector3d::angleOnPlane(const OdGePlane& plane) const {
  const double u = dotProduct(plane.uAxis());
  const double v = dotProduct(plane.vAxis());
  // A vector with no component along either axis has no direction in the plane; it gets angle 0.
  if (u == 0.0 && v == 0.0) return 0.0;
  double angle = std::atan2(v, u);
  // Moves the lower half turn up: u = 0, v = -1 gives 3*pi/2, not -pi/2.
  if (angle < 0.0) angle += kTwoPi;
  // atan2 of a tiny negative v gives -0 + 2*pi rounded to 2*pi itself; keep the half-open range.
  if (angle >= kTwoPi) angle = 0.0;
  return angle;
}

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
