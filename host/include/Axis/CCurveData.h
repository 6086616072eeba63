// One curve unit of an alignment: an intersection point (JD) with the elements of its curve.
#pragma once
#include "Axis/CElement.h"
#include "LumoFoundation/Array.h"
#include "Oda/OdGePoint3d.h"

namespace lumo {
class GeCurve3d;
}

// A plain record: every data member may be set directly, so any kind and curve type can be laid
// out by hand. The geometric operations work from the elements: the first element's start
// point, the unit's start direction and turn, and each element's kind, length and radii.
// Directions are radians in the XY plane, counter-clockwise from the x axis.
class CCurveData {
 public:
  CCurveData() = default;
  CCurveData(const CCurveData&) = default;
  CCurveData& operator=(const CCurveData&) = default;

  // Unit kind: 0 a plain unit without a curve (a straight), 1 a curve about one JD, 2 a curve
  // about two JDs (J1 and J2). Other values are the host's.
  int nKind = 0;
  // The intersection point. For a plain unit the point where its straight starts (the
  // alignment's start, a plain turning point or the end of the previous curve).
  OdGePoint3d ptJD;
  // The two JDs of a kind-2 unit or of a curve type 7 or 8 unit; otherwise equal to ptJD.
  OdGePoint3d ptJ1;
  OdGePoint3d ptJ2;
  // Turning direction: 1 clockwise (right turn), -1 counter-clockwise (left turn).
  int nTurn = 1;
  // Direction at the start of the first element, in [0, 2*pi).
  double dStartDir = 0.0;
  // Turning angles (radians, not negative): alpha the whole deflection at the JD (at J1 for two
  // JDs), beta the deflection at J2 (0 for one JD).
  double dAlpha = 0.0;
  double dBeta = 0.0;
  // The elements in order along the alignment.
  lumo::Array<CElement, lumo::ObjectAllocator<CElement>> arrElements;
  // Curve type code: 0 a plain turning point or straight, 1 a common curve (transitions and
  // arcs about one JD). Other codes (3, 4, 5, 7, 8, 12, 13, 15 ...) are the host's.
  int nCurveType = 0;

  // The two tangent lengths: T1 from the start of the first element to the intersection of the
  // start and end tangents, T2 from there to the end of the last element, each positive along
  // the alignment. A unit without a curved element has T1 = T2 = 0. False (outputs untouched)
  // without elements or when the two tangents are parallel.
  virtual bool CalcCurveT(double& t1, double& t2);
  // Walks the elements from `start` (in place of the first element's start point) with the
  // unit's start direction and turn: writes the end point into `end` and returns the end
  // direction, in [0, 2*pi). Without elements `end` is `start` and the start direction returns.
  virtual double CalcEndPt(const OdGePoint3d& start, OdGePoint3d& end);
  // Appends one new 3-D curve per element, from element `first` on (`count` of them, or all
  // the rest when `count` is 0 or less), each starting at its element's start point. The
  // CALLER owns the appended curves and must delete them.
  virtual void GetElementCurves(lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>>& curves,
                                int first, int count) const;
  virtual ~CCurveData() = default;

  // The external distances of the first and of the last circular arc: the distance from the
  // tangents' intersection (ptJD when they are parallel) to the arc's circle, |JD - centre| - R.
  // With one arc both are that arc's. False (both set to 0) when the unit has no arc.
  bool CalcCurveE(double& e1, double& e2);
  // The elements longer than 0.001, in order, by value.
  lumo::Array<CElement, lumo::ObjectAllocator<CElement>> GetValidElementArray() const;
};
