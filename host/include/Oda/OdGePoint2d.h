// The drawing SDK's 2-D point.
#pragma once

class OdGePoint2d {
 public:
  OdGePoint2d() = default;
  OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  double x = 0.0;
  double y = 0.0;
};
