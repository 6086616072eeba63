// One horizontal element: its end direction.
#include "Axis/CElement.h"

#include "Axis/ElementCurves.h"
#include "Axis/RDAxisPub.h"

// Gets the end direction from the end curvatures and length alone, without walking the path; the
// point argument is ignored.
double CElement::CalcEndPt(OdGePoint3d, double startDir, int turn) {
  using axis::standin::endCurvature;
  using axis::standin::startCurvature;
  // Mean curvature times length, exact where curvature varies linearly: 0 to 0.01 over 50 turns
  // 0.25 radians.
  const double turnAngle = 0.5 * (startCurvature(*this, turn) + endCurvature(*this, turn)) * dLength;
  return RDAxisPub::MakeAngleIn2PI(startDir + turnAngle);
}
