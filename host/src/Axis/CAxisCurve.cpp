// The plan curve of an alignment as one composite curve.
#include "Axis/CAxisCurve.h"

#include "Axis/AxisSettings.h"
#include "LumoFoundation/GeCompositeCurve3d.h"

// A copy of the composite the alignment keeps for its units as they stand: the copy shares its
// pieces, which never change, so handing it out costs no conversion of the elements.
lumo::GeCurve3d* CAxisCurve::GetCompositeCurve() const {
  const std::shared_ptr<const lumo::GeCompositeCurve3d> whole = CRDAxisAccess::planCurve(*axis_);
  return whole ? new lumo::GeCompositeCurve3d(*whole) : nullptr;
}
