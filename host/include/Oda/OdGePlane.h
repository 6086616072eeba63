// The drawing SDK's plane; the library uses only the XY plane.
#pragma once
#include "Oda/OdGePoint3d.h"

// Describes a plane by an origin and two axis vectors, kept as given: neither scaled to unit
// length nor made perpendicular.
class OdGePlane {
 public:
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
      : origin_(origin), uAxis_(uAxis), vAxis_(vAxis) {}
  const OdGePoint3d& origin() const { return origin_; }
  const OdGeVector3d& uAxis() const { return uAxis_; }
  const OdGeVector3d& vAxis() const { return vAxis_; }
  // Not scaled to unit length: axes (2, 0, 0) and (0, 3, 0) give (0, 0, 6).
  OdGeVector3d normal() const { return uAxis_.crossProduct(vAxis_); }

  static const OdGePlane kXYPlane;

 private:
  OdGePoint3d origin_;
  OdGeVector3d uAxis_;
  OdGeVector3d vAxis_;
};
