// Alignments and roads that the widening tests share: straights and simple curves with known geometry.
#pragma once
#include <memory>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Quillet/CDrawWidenTable.h"
#include "builders/AlignmentBuilder.h"

namespace quillet::test {

// Makes the protected geometry of the widening table callable from the tests.
class WidenGeometry : public CDrawWidenTable {
 public:
  using CDrawWidenTable::GetAxisCurve;
  using CDrawWidenTable::GetFullWidenArea;
  using CDrawWidenTable::GetHCurveRadius;
  using CDrawWidenTable::GetInsideArcCurve;
  using CDrawWidenTable::GetInterStkAndIndex;
  using CDrawWidenTable::GetWidenSideHalfWid;
};

// An alignment from the origin heading along +x through the given elements.
inline std::unique_ptr<CRDAxis> axisOf(const std::vector<quillet::builders::AxisElement>& elements) {
  quillet::builders::ElementDesign design;
  design.elements = elements;
  return quillet::builders::buildAlignmentFromElements(design);
}

// A straight of `length` metres along +x from the origin.
inline std::unique_ptr<CRDAxis> straightAxis(double length) { return axisOf({quillet::builders::lineElement(length)}); }

// A straight, a circular arc and a straight: units 0 (the first straight), 1 (the arc) and 2.
inline std::unique_ptr<CRDAxis> lineArcLine(double before, double radius, double arcLength, int turn, double after) {
  using namespace quillet::builders;
  return axisOf({lineElement(before), arcElement(radius, arcLength, turn), lineElement(after)});
}

}  // namespace quillet::test
