// Must not build with the library's include path and flags: the alignment's curve units are the
// stand-in's own state; the contract reads them through GetCurveDatas.
#include "Axis/CRDAxis.h"

int curveUnitCount(const CRDAxis& axis) { return axis.m_curveDatas.size(); }
