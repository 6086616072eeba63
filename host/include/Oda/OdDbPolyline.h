// The drawing SDK's lightweight polyline, as far as the add-in uses it: an area calculator for
// vertices joined by straight and arc segments.
#pragma once
#include <vector>

#include "Oda/OdGePoint2d.h"
#include "Oda/OdGePoint3d.h"
#include "Oda/OdResult.h"

class OdDbPolyline {
 public:
  OdDbPolyline() = default;

  // Inserts a vertex before `index`; an index at or past the end appends. The bulge, tan(a/4)
  // for the included angle a of the arc to the next vertex, is positive for a counter-clockwise
  // arc and 0 for a straight segment. The widths are stored only; -1 means "the default width".
  void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0., double startWidth = -1.,
                   double endWidth = -1.);
  unsigned int numVerts() const;
  // The vertex at `index` with z 0; eInvalidIndex, with `point` untouched, past the end.
  OdResult getPointAt(unsigned int index, OdGePoint3d& point) const;
  double getBulgeAt(unsigned int index) const;
  void setClosed(bool closed);
  bool isClosed() const;
  // The enclosed area, never negative whichever way the vertices run. An open polyline is
  // measured as if its last vertex were joined to the first by a straight segment (the bulge of
  // its last vertex does not count); a closed one includes the closing segment with that bulge.
  // Fewer than two vertices enclose nothing: area 0. Always eOk.
  OdResult getArea(double& area) const;

 private:
  struct Vertex {
    OdGePoint2d point;
    double bulge;
    double startWidth;
    double endWidth;
  };

  std::vector<Vertex> vertices_;
  bool closed_ = false;
};
