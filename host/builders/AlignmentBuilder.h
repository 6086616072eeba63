// Makes alignments: from intersection points with radii and transition lengths, or from a list of elements.
#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Oda/OdGePoint3d.h"
#include "Pub/Guid.h"

namespace quillet::builders {

constexpr double kStraightEnd = std::numeric_limits<double>::infinity();

// One intersection point (JD) of a design by JDs. Radius 0 makes a plain turning point (no
// curve); otherwise a circular arc of `radius` with a clothoid of `ls1` metres from the
// incoming straight and one of `ls2` metres to the outgoing straight (0: none).
struct IntersectionPoint {
  OdGePoint3d point;
  double radius = 0.0;
  double ls1 = 0.0;
  double ls2 = 0.0;
};

// The classic design: straights from `start` through the JDs to `end`, a curve fitted at each
// JD. `startStake` is the displayed stake of the start (CRDAxis::AdjustStake); `id` the
// alignment's identifier (a fresh one, unique in the process, when null).
struct AlignmentDesign {
  std::wstring name = L"Axis";
  double startStake = 0.0;
  int startInterIndex = 1;
  _GUID id = kNullGuid;
  OdGePoint3d start;
  std::vector<IntersectionPoint> jds;
  OdGePoint3d end;
};

// The alignment of `design`, laid out in curve units as host/src/Axis/README.md describes: a
// plain unit per straight (always one at the start and at each plain turning point, others only
// when longer than 1e-9 m), a unit of kind 1 and curve type 1 per curve holding its transitions and
// arc. Throws BuildError, naming the JD (1-based, as JD1, JD2 ...), for a value that is not
// finite, a negative radius or transition length, transitions on a JD of radius 0, a JD that
// coincides with its neighbour, a curve at a JD without deflection or with a reversal,
// transitions longer than the curve allows (no arc left), and tangents that overlap the
// neighbouring tangent (or reach past the start or end).
std::unique_ptr<CRDAxis> buildAlignment(const AlignmentDesign& design);

// One element of a design by elements. Radii are positive metres, kStraightEnd for a straight
// end; turn 1 bends clockwise (right), -1 counter-clockwise (left).
struct AxisElement {
  short kind = CElement::kLine;
  double length = 0.0;
  double startRadius = kStraightEnd;
  double endRadius = kStraightEnd;
  int turn = 1;
  // Lines only: the change of direction (radians, positive to the left) from the previous
  // element's end to this line's start, a plain turning point without a curve; 0 for none.
  double deflection = 0.0;
};
AxisElement lineElement(double length);
AxisElement arcElement(double radius, double length, int turn);
AxisElement clothoidElement(double startRadius, double endRadius, double length, int turn);

// A design by elements: tangent-continuous from `start` heading `startDirection` (radians,
// counter-clockwise from the x axis), except at the plain turning points of lines' deflections.
struct ElementDesign {
  std::wstring name = L"Axis";
  double startStake = 0.0;
  int startInterIndex = 1;
  _GUID id = kNullGuid;
  OdGePoint3d start;
  double startDirection = 0.0;
  std::vector<AxisElement> elements;
};

// The alignment of `design`: consecutive lines make one plain unit (a line with a deflection
// starts its own, as the plain turning point's unit of a design by JDs does); consecutive arcs and
// clothoids of one turn make one unit of kind 1 and curve type 1, up to a clothoid that ends on a
// straight end (the next curved element starts the next unit). A unit's JD is the intersection of
// its start and end tangents (its start point when they are parallel). Throws BuildError, naming
// the element (1-based), for no elements, a value that is not finite, a negative length, a
// radius that is not positive, an arc without finite radius, a clothoid with two straight ends
// or equal end radii, a turn other than 1 or -1 on an arc or clothoid, or a deflection that is not
// finite, not less than half a turn or on an element other than a line.
std::unique_ptr<CRDAxis> buildAlignmentFromElements(const ElementDesign& design);

}  // namespace quillet::builders
