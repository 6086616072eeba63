// One horizontal element of an alignment: a straight line, a circular arc or a transition curve.
#pragma once
#include <limits>

#include "Oda/OdGePoint3d.h"

// A plain record; every member may be set directly. Lengths and radii are metres, radii are
// positive, and infinity (kInfiniteRadius) stands for a straight end. The element's turn is
// its curve unit's turning direction (1 clockwise, -1 counter-clockwise), passed in where needed.
class CElement {
 public:
  enum : short { kLine = 0, kArc = 1, kTransition = 2 };
  static constexpr double kInfiniteRadius = std::numeric_limits<double>::infinity();

  // Kind: 0 straight line, 1 circular arc, 2 transition curve.
  short nType = kLine;
  // Arc: its radius. Transition: the radius of its tighter end (the arc it leads into or out
  // of). Line: kInfiniteRadius.
  double dRadius = kInfiniteRadius;
  // Length along the alignment.
  double dLength = 0.0;
  // Transition parameter A = sqrt(dLength / |1/dStartRadius - 1/dEndRadius|); 0 for lines and arcs.
  double dA = 0.0;
  OdGePoint3d ptStart;
  OdGePoint3d ptEnd;
  // Transition: the radii at its start and end (kInfiniteRadius at a straight end); the
  // curvature runs linearly between them. Arc: both dRadius. Line: both kInfiniteRadius.
  double dStartRadius = kInfiniteRadius;
  double dEndRadius = kInfiniteRadius;

  // The direction at the element's end (radians in the XY plane, counter-clockwise from the x
  // axis, reduced to [0, 2*pi)) when it leaves `start` heading `startDir` and bends to the
  // side given by `turn` (1 clockwise, -1 counter-clockwise). The start point does not change
  // the direction; it is taken for symmetry with the curve unit's CalcEndPt.
  double CalcEndPt(OdGePoint3d start, double startDir, int turn);
};
