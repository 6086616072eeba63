// The plan curve of an alignment as one composite curve.
#include "Axis/CAxisCurve.h"

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "LumoFoundation/GeCompositeCurve3d.h"

namespace {
constexpr double kValidElementLength = 0.001;
}

lumo::GeCurve3d* CAxisCurve::GetCompositeCurve() const {
  auto* composite = new lumo::GeCompositeCurve3d();
  for (const CCurveData& unit : axis::standin::curveUnits(*axis_)) {
    lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> curves;
    unit.GetElementCurves(curves, 0, 0);
    for (int i = 0; i < curves.size(); ++i) {
      if (unit.arrElements[i].dLength > kValidElementLength) {
        composite->append(curves[i]);
      } else {
        delete curves[i];
      }
    }
  }
  if (composite->numCurves() > 0) return composite;
  delete composite;
  return nullptr;
}
