// The host's 2-D point. In section work x is the offset from the centre line (negative to the
// left, looking towards increasing stake) and y the elevation relative to the centre elevation.
#pragma once

class CRdVec2d {
 public:
  CRdVec2d() = default;
  CRdVec2d(double xx, double yy) : x(xx), y(yy) {}
  bool operator==(const CRdVec2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const CRdVec2d& p) const { return !(*this == p); }

  double x = 0.0;
  double y = 0.0;
};
