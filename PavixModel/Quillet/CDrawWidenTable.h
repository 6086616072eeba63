// The widening table: one row per curve widening of the alignment's road, with its geometry.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Pub/Guid.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;
class CElement;
namespace lumo {
class GeCurve3d;
}
namespace pavix {
class CRBRoadObj;
}

struct QUILLET_EXPORT ROADWIDEN_STRUCT {
  CZelString strJDName;
  CZelString strStake;
  CZelString strRadius;
  CZelString strFullWiden;
  CZelString strArcLength;
  CZelString strStartLength;
  CZelString strEndLength;
  CZelString strWidenLength;
  double dArea = 0.0;
  CZelString strArea;
  CZelString strExtra;
};

class QUILLET_EXPORT CDrawWidenTable : public CDrawTableRange {
 public:
  CDrawWidenTable();
  CDrawWidenTable(const CDrawWidenTable& other);
  CDrawWidenTable& operator=(const CDrawWidenTable& other);
  ~CDrawWidenTable() override;

  virtual _GUID GetRoad() const;

  // Appends one row per widening of the alignment's road whose sections all lie in
  // [start - 0.001, end + 0.001], in ascending MinStake() order (one that is not a number last).
  // False without a database or a road on the alignment.
  static bool GetData(CRDAxis& axis, int decimals,
                      lumo::Array<ROADWIDEN_STRUCT, lumo::ObjectAllocator<ROADWIDEN_STRUCT>>& rows, double start,
                      double end);

  _GUID m_guidRoad;

 protected:
  // The first curve whose point nearest its JD lies strictly inside (fs, fe): its JD stake, JD
  // number and curve index. Outputs are written only on success.
  static bool GetInterStkAndIndex(double fs, double fe, double& jdStake, int& jdNumber, int& curveIndex,
                                  CRDAxis& axis);
  // Radius and length of the circular arc of curve `curveIndex` (-1: the curve at fe). Outputs
  // are written only on success.
  static bool GetHCurveRadius(double fs, double fe, double& radius, double& arcLength, int curveIndex,
                              CRDAxis& axis);
  // The arc overlapping [fs, fe] whose middle is nearest the middle of the range.
  static bool GetInsideArcCurve(double fs, double fe, CElement& arc, CRDAxis& axis);
  // Area of the strip of width `fullWiden` along the road edge on the widened side, fs to fe.
  static bool GetFullWidenArea(double fs, double fe, double fullWiden, double& area, CRDAxis& axis,
                               pavix::CRBRoadObj* road);
  // The alignment between two stakes as a new curve that the caller owns.
  static bool GetAxisCurve(double s1, double s2, lumo::GeCurve3d*& curve, CRDAxis& axis);
  // The road's half width on the widened side at `stake`; `isLeft` tells which side that is.
  static double GetWidenSideHalfWid(double stake, bool& isLeft, CRDAxis& axis, pavix::CRBRoadObj* road);
};
