// The host's polyline vertex with the bulge of the segment that leaves it.
#pragma once
#include "Zorit/CRdVec3Base.h"

// The bulge is tan(a / 4) for the included angle a of the arc from this vertex to the next one:
// positive for a counter-clockwise arc (seen from +z), negative for a clockwise one, 0 for a
// straight segment. The last vertex of an open polyline has bulge 0.
class CRd3dVertexAndBulge {
 public:
  CRd3dVertexAndBulge() = default;
  CRd3dVertexAndBulge(const CRdVec3Base<double>& point, double bulgeValue) : vertex(point), bulge(bulgeValue) {}

  CRdVec3Base<double> vertex;
  double bulge = 0.0;
};
