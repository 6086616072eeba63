// A design profile's grade points with the symmetric parabolic vertical curves fitted at them.
#pragma once
#include <memory>

#include "Profile/CDesignElevArray.h"

namespace pavix {

// Conventions, for the point of index j with stake s_j and elevation Z_j:
// - grades are fractions (0.02 for 2 %), positive rising towards increasing stake;
//   g_before = (Z_j - Z_{j-1}) / (s_j - s_{j-1}), g_after = (Z_{j+1} - Z_j) / (s_{j+1} - s_j);
// - the grade angle value is omega = g_before - g_after: positive on a crest, negative on a sag;
// - R carries the sign of omega (a zero omega counts as a crest), |R| being the point's radius;
//   T = |R| * |omega| / 2 is the tangent length (never negative); E = T^2 / (2 R) the external
//   distance, so R and E are positive on a crest and negative on a sag;
// - the curve runs from s_j - T to s_j + T; inside it the grade line is lowered by d^2 / (2 R),
//   d being the distance to the nearer curve end (E at the grade point itself).
// Every getter returns false, leaving its outputs untouched, for an index that has no such value
// (the curve values and omega exist at interior points only, the following grade at all but the last
// point).
class CDesignProfileData {
 public:
  const CDesignElevArray& DesignElevArray() const { return points_; }
  CDesignElevArray& DesignElevArray() { return points_; }

  // R, E and T of the vertical curve at point j, in that order.
  bool GetRET(int j, double& radius, double& external, double& tangent) const;
  // omega at point j.
  bool GetAngle(int j, double& omega) const;
  // The grade after point j (towards point j + 1).
  bool GetSuccSlp(int j, double& grade) const;
  // The distances to the previous and to the next grade point (0 where there is none); valid for
  // every point.
  bool GetPreSuccLen(int j, double& preceding, double& following) const;

 private:
  // Fixed answers and failing getters for the implementation's own tests; the host's callers never
  // set them.
  friend struct DesignProfileAccess;
  struct Overrides;

  CDesignElevArray points_;
  std::shared_ptr<const Overrides> overrides_;
};

}  // namespace pavix
