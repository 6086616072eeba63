// The widening table: the rows of a road's curve widenings and the curve geometry behind them.
//
// Words used here: a widening runs from ws to we along the alignment; between fs and fe the full
// widening W applies, before and after it linear transitions of lengths a = |fs - ws| and
// b = |we - fe|. The JD is the intersection point of the horizontal curve that the widening
// belongs to; the widened side is the inside of that curve.
#include "Quillet/CDrawWidenTable.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Axis/CAxisCurve.h"
#include "Axis/CCurveData.h"
#include "Axis/CElement.h"
#include "Axis/CRDAxis.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeCurve3d.h"
#include "LumoFoundation/GePoint3d.h"
#include "LumoFoundation/GeUtils.h"
#include "Oda/OdDbPolyline.h"
#include "Pub/ModelingUtils.h"
#include "Quillet/detail/HostLookup.h"
#include "Quillet/detail/JdNumbering.h"
#include "Quillet/detail/TableCells.h"
#include "Road/CRBRoadObj.h"
#include "Road/CRBWideningObj.h"
#include "Road/CurveWideningRegion2.h"
#include "Road/GetBandScheme.h"
#include "Road/SegmentWidenSection.h"
#include "Subassembly/CRDBandScheme.h"

CDrawWidenTable::CDrawWidenTable() : m_guidRoad(kNullGuid) {}

CDrawWidenTable::CDrawWidenTable(const CDrawWidenTable& other) = default;
CDrawWidenTable& CDrawWidenTable::operator=(const CDrawWidenTable& other) = default;
CDrawWidenTable::~CDrawWidenTable() = default;

_GUID CDrawWidenTable::GetRoad() const { return m_guidRoad; }

namespace {

using CurveDatas = lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>;
using Elements = lumo::Array<CElement, lumo::ObjectAllocator<CElement>>;
using Vertices = std::vector<CRd3dVertexAndBulge>;

// The host's name of the section where the full widening begins, "全加宽开始", in GBK (code page
// 936), the module's 8-bit encoding; it becomes a host string before it is compared.
constexpr char kFullWidenStartName[] = "\xC8\xAB\xBC\xD3\xBF\xED\xBF\xAA\xCA\xBC";

// Curve types that carry no curve to look at.
constexpr int kCurveTypeNone = 0;
constexpr int kCurveTypeSkipped = 15;
// The half width taken when no band scheme is in force at the stake.
constexpr double kDefaultHalfWidth = 8.25;
constexpr double kNoDistance = 1e30;


bool hasCurveToExamine(const CCurveData& unit) {
  return unit.nCurveType != kCurveTypeNone && unit.nCurveType != kCurveTypeSkipped && unit.nKind != 0;
}

// The element curves of one curve unit at a time, which the caller owns: deleted when the next
// unit's are asked for and with this object. One list serves a whole walk over the units.
class ElementCurves {
 public:
  ElementCurves() = default;
  ~ElementCurves() { release(); }
  ElementCurves(const ElementCurves&) = delete;
  ElementCurves& operator=(const ElementCurves&) = delete;

  // Replaces the curves held by those of `unit`, asked for with an empty list.
  void ask(const CCurveData& unit) {
    release();
    unit.GetElementCurves(curves_, 0, 0);
  }
  bool empty() const { return curves_.isEmpty(); }
  const lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>>& curves() const { return curves_; }

 private:
  void release() {
    for (lumo::GeCurve3d* curve : std::as_const(curves_)) delete curve;
    curves_.clear();
  }

  lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> curves_;
};

// The point of the unit's element curves nearest its JD: the first that is nearer than every
// earlier one.
lumo::GePoint3d pointNearestJd(const CCurveData& unit, const ElementCurves& curves) {
  const lumo::GePoint3d jd(unit.ptJD.x, unit.ptJD.y, unit.ptJD.z);
  lumo::GePoint3d nearest = jd;
  double best = kNoDistance;
  for (const lumo::GeCurve3d* curve : curves.curves()) {
    if (!curve) continue;
    const lumo::GePoint3d q = curve->closestPointTo(jd, lumo::GeContext::gTol);
    const double d = q.distanceTo(jd);
    if (d < best) {
      best = d;
      nearest = q;
    }
  }
  return nearest;
}

double stakeAtPoint(const CRDAxis& axis, const lumo::GePoint3d& p) {
  double stake = 0.0;
  OdGePoint3d onAxis;
  axis.GetStakeAtPoint(OdGePoint3d(p.x, p.y, p.z), stake, onAxis, nullptr, nullptr, nullptr, false);
  return stake;
}

// The first circular arc of the unit's valid elements.
const CElement* firstArc(const Elements& elements) {
  for (const CElement& e : elements) {
    if (e.nType == CElement::kArc) return &e;
  }
  return nullptr;
}

// An arc of a unit's valid elements that meets the full range, with the middle of its stretch.
struct ArcInRange {
  CElement arc;
  double middle;
};

void collectArcsInRange(const Elements& elements, double unitStart, double fs, double fe,
                        std::vector<ArcInRange>& arcs) {
  double running = unitStart;
  for (const CElement& e : elements) {
    const double end = running + e.dLength;
    if (e.nType == CElement::kArc && end >= fs && running <= fe) arcs.push_back({e, 0.5 * (running + end)});
    running = end;
  }
}

// The first offset curve of `curve` by `distance` (positive to the right); null on failure.
lumo::SharedPtr<lumo::GeCurve3d> offsetOf(const lumo::GeCurve3d* curve, double distance) {
  lumo::Array<lumo::SharedPtr<lumo::GeCurve3d>> offsets;
  if (lumo::GeUtils::OffsetCurve(curve, distance, lumo::GeVector3d::kZAxis, offsets) != 0 || offsets.isEmpty()) {
    return lumo::SharedPtr<lumo::GeCurve3d>();
  }
  return offsets[0];
}

void addVertices(OdDbPolyline& ring, const Vertices& vertices) {
  for (const CRd3dVertexAndBulge& v : vertices) {
    ring.addVertexAt(ring.numVerts(), OdGePoint2d(v.vertex.x, v.vertex.y), v.bulge, -1.0, -1.0);
  }
}

// The last road of the database, in its order, that runs on `axis`: the roads are listed before
// the alignment's identifier is read.
std::shared_ptr<pavix::CRBRoadObj> findLastRoadOn(pavix::IqDatabase* database, const CRDAxis& axis) {
  std::vector<std::shared_ptr<pavix::CRBRoadObj>> roads;
  quillet::detail::GetAllDbObjects(database, roads);
  const _GUID axisId = axis.ID();
  std::shared_ptr<pavix::CRBRoadObj> found;
  for (const std::shared_ptr<pavix::CRBRoadObj>& road : roads) {
    if (road && road->AxisId() == axisId) found = road;
  }
  return found;
}

// Order of the widening objects: MinStake() ascending, a MinStake() that is not a number after
// all others. A plain "<" orders nothing once a NaN is among the keys: sorting by it is undefined
// and leaves the other rows out of order.
bool minStakeBefore(const pavix::CRBWideningObj* a, const pavix::CRBWideningObj* b) {
  const double first = a->MinStake();
  const double second = b->MinStake();
  if (std::isnan(first)) return false;
  return std::isnan(second) || first < second;
}

// The road's widening objects without the null entries, by MinStake() ascending.
std::vector<pavix::CRBWideningObj*> wideningsByMinStake(const pavix::CRBRoadObj& road) {
  std::vector<pavix::CRBWideningObj*> widenings;
  for (pavix::CRBWideningObj* widening : road.GetWidenings()) {
    if (widening) widenings.push_back(widening);
  }
  std::sort(widenings.begin(), widenings.end(), minStakeBefore);
  return widenings;
}

// Every widening section lies in [start - 0.001, end + 0.001].
bool sectionsInRange(const pavix::CurveWideningRegion2& region, double start, double end) {
  for (const pavix::SegmentWidenSection& section : region.vecSections) {
    const double t = section.dStake;
    if (!(start - quillet::detail::kStakeTolerance <= t && t <= end + quillet::detail::kStakeTolerance)) return false;
  }
  return true;
}

// W: the sum of the widening amounts of the first section that carries widening, when that
// section is the one where the full widening begins; else 0.
double fullWidening(const pavix::CurveWideningRegion2& region) {
  for (const pavix::SegmentWidenSection& section : region.vecSections) {
    if (!section.IsHasWiden()) continue;
    if (!(section.strName == CZelString(kFullWidenStartName))) return 0.0;
    double sum = 0.0;
    for (const pavix::SegmentWidenEntry& entry : section.vecEntries) sum += entry.dWiden;
    return sum;
  }
  return 0.0;
}

// The area of a transition of length `length` to the full widening W: W/2 * sqrt(length^2 - W^2).
// A transition shorter than W gives 0 (the root of a negative value is taken as 0), which joins
// the formula continuously at length = W.
double transitionArea(double length, double w) {
  if (!(length > 0.0)) return 0.0;
  return 0.5 * w * std::sqrt(std::max(0.0, length * length - w * w));
}

// The full-widening area when the strip along the road edge cannot be measured: the part beyond
// the arc as a strip of width W plus the ring sector of the arc between the radii R - W and R;
// the plain strip (fe - fs) W when there is no arc (R = 0) or that sum is not positive.
double estimatedFullWidenArea(double fs, double fe, double w, double radius, double arcLength) {
  const double strip = (fe - fs) * w;
  if (radius == 0.0) return strip;
  const double beyondArc = ((fe - fs) - arcLength) * w;
  const double sector = (radius * radius - (radius - w) * (radius - w)) * (arcLength / radius) / 2.0;
  return beyondArc + sector > 0.0 ? beyondArc + sector : strip;
}

// The area rounded to three decimals as the host's number text would show it.
double roundedArea(double area) { return QString::number(area, 'f', 3).toDouble(); }

}  // namespace

bool CDrawWidenTable::GetInterStkAndIndex(double fs, double fe, double& jdStake, int& jdNumber, int& curveIndex,
                                          CRDAxis& axis) {
  CurveDatas units;
  axis.GetCurveDatas(units);
  if (units.isEmpty()) return false;
  // The JD is named as the horizontal curve table names it, so that both tables call one curve
  // by one name.
  quillet::detail::JdNumbering numbering(axis.GetStartInterIndex(), std::as_const(units)[0].dStartDir);
  ElementCurves curves;
  for (int i = 0; i < units.size(); ++i) {
    // A record of its own: its operations may change it, and the array's items stay shared.
    CCurveData unit = std::as_const(units)[i];
    double unitStart = 0.0;
    double unitEnd = 0.0;
    axis.GetCurveUnitRange(i, &unitStart, &unitEnd);
    if (hasCurveToExamine(unit)) {
      curves.ask(unit);
      if (!curves.empty()) {
        const double s = stakeAtPoint(axis, pointNearestJd(unit, curves));
        double t1 = 0.0;
        double t2 = 0.0;
        if (fs < s && s < fe && unit.CalcCurveT(t1, t2)) {
          jdStake = unitStart + std::fabs(t1);
          jdNumber = numbering.next();
          curveIndex = i;
          return true;
        }
      }
    }
    numbering.pass(unit, i, quillet::detail::unitEndDirection(unit));
  }
  return false;
}

bool CDrawWidenTable::GetHCurveRadius(double fs, double fe, double& radius, double& arcLength, int curveIndex,
                                      CRDAxis& axis) {
  const auto takeArc = [&radius, &arcLength](const CElement& arc) {
    radius = arc.dRadius;
    arcLength = arc.dLength;
    return true;
  };
  if (curveIndex != -1) {
    const CCurveData* unit = axis.At(curveIndex);
    if (!unit) return false;
    const Elements valid = unit->GetValidElementArray();
    const CElement* arc = firstArc(valid);
    return arc ? takeArc(*arc) : false;
  }
  OdGePoint3d point;
  int unitIndex = -1;
  int elementIndex = -1;
  if (!axis.GetPointAtStake(fe, point, &unitIndex, &elementIndex, false)) return false;
  const CCurveData* unit = axis.At(unitIndex);
  if (unit) {
    if (elementIndex >= 0 && elementIndex < unit->arrElements.size() &&
        unit->arrElements[elementIndex].nType == CElement::kArc) {
      return takeArc(unit->arrElements[elementIndex]);
    }
    const Elements valid = unit->GetValidElementArray();
    if (const CElement* arc = firstArc(valid)) return takeArc(*arc);
  }
  CElement inside;
  return GetInsideArcCurve(fs, fe, inside, axis) ? takeArc(inside) : false;
}

bool CDrawWidenTable::GetInsideArcCurve(double fs, double fe, CElement& arc, CRDAxis& axis) {
  CurveDatas units;
  axis.GetCurveDatas(units);
  std::vector<ArcInRange> arcs;
  for (int i = 0; i < units.size(); ++i) {
    double unitStart = 0.0;
    double unitEnd = 0.0;
    axis.GetCurveUnitRange(i, &unitStart, &unitEnd);
    if (!(unitEnd > fs - quillet::detail::kStakeTolerance && fe + quillet::detail::kStakeTolerance > unitStart)) continue;
    collectArcsInRange(std::as_const(units)[i].GetValidElementArray(), unitStart, fs, fe, arcs);
  }
  if (arcs.empty()) return false;
  const double middle = 0.5 * (fs + fe);
  const ArcInRange* nearest = &arcs.front();
  for (const ArcInRange& candidate : arcs) {
    if (std::fabs(candidate.middle - middle) < std::fabs(nearest->middle - middle)) nearest = &candidate;
  }
  arc = nearest->arc;
  return true;
}

bool CDrawWidenTable::GetFullWidenArea(double fs, double fe, double fullWiden, double& area, CRDAxis& axis,
                                       pavix::CRBRoadObj* road) {
  lumo::GeCurve3d* piece = nullptr;
  if (!GetAxisCurve(fs, fe, piece, axis)) return false;
  const std::unique_ptr<lumo::GeCurve3d> ownedPiece(piece);

  bool isLeft = false;
  const double halfWidth = GetWidenSideHalfWid(0.5 * (fs + fe), isLeft, axis, road);
  // Offsets are positive to the right of the alignment's direction.
  const double side = isLeft ? -1.0 : 1.0;
  const lumo::SharedPtr<lumo::GeCurve3d> roadEdge = offsetOf(piece, side * halfWidth);
  if (!roadEdge) return false;
  const lumo::SharedPtr<lumo::GeCurve3d> outerEdge = offsetOf(roadEdge.get(), side * fullWiden);
  if (!outerEdge) return false;

  Vertices outerBackwards;
  pavix::ModelingUtils::Reverse(pavix::ModelingUtils::ConvertGeCurve3dToPts(outerEdge.get()), outerBackwards);
  OdDbPolyline ring;
  addVertices(ring, outerBackwards);
  addVertices(ring, pavix::ModelingUtils::ConvertGeCurve3dToPts(roadEdge.get()));
  OdGePoint3d first;
  ring.getPointAt(0, first);
  ring.addVertexAt(ring.numVerts(), OdGePoint2d(first.x, first.y), 0.0, -1.0, -1.0);
  ring.setClosed(true);
  double measured = 0.0;
  if (ring.getArea(measured) != eOk) return false;
  area = measured;
  return true;
}

bool CDrawWidenTable::GetAxisCurve(double s1, double s2, lumo::GeCurve3d*& curve, CRDAxis& axis) {
  const CAxisCurve* axisCurve = axis.GetAxisCurve();
  if (!axisCurve) return false;
  const std::unique_ptr<lumo::GeCurve3d> whole(axisCurve->GetCompositeCurve());
  if (!whole) return false;
  // A stake off the alignment has no point to cut at; cutting at an unset point would measure
  // some other piece of the alignment.
  OdGePoint3d p1;
  OdGePoint3d p2;
  if (!axis.GetPointAtStake(s1, p1, nullptr, nullptr, false) || !axis.GetPointAtStake(s2, p2, nullptr, nullptr, false)) {
    return false;
  }
  Vertices piece;
  if (!pavix::ModelingUtils::Split(pavix::ModelingUtils::ConvertGeCurve3dToPts(whole.get()),
                                   CRdVec3Base<double>(p1.x, p1.y, p1.z), CRdVec3Base<double>(p2.x, p2.y, p2.z),
                                   piece)) {
    return false;
  }
  lumo::GeCurve3d* result = pavix::ModelingUtils::ConvertPtsToGeCurve3d(piece, false);
  if (!result) return false;
  curve = result;
  return true;
}

double CDrawWidenTable::GetWidenSideHalfWid(double stake, bool& isLeft, CRDAxis& axis, pavix::CRBRoadObj* road) {
  OdGePoint3d point;
  int unitIndex = 0;
  axis.GetPointAtStake(stake, point, &unitIndex, nullptr, false);
  const CCurveData* unit = axis.At(unitIndex);
  isLeft = unit && unit->nTurn == -1;
  const pavix::CRDBandScheme* scheme = pavix::GetBandScheme(road, stake);
  if (!scheme) return kDefaultHalfWidth;
  const int bands = static_cast<int>(scheme->GetBandArray().size());
  return scheme->GetHalfWidth(isLeft ? 0 : bands - 1, true);
}

bool CDrawWidenTable::GetData(CRDAxis& axis, int decimals,
                              lumo::Array<ROADWIDEN_STRUCT, lumo::ObjectAllocator<ROADWIDEN_STRUCT>>& rows,
                              double start, double end) {
  using quillet::detail::numberText;
  pavix::IqDatabase* database = quillet::detail::getDatabase();
  if (!database) return false;
  const std::shared_ptr<pavix::CRBRoadObj> road = findLastRoadOn(database, axis);
  if (!road) return false;

  for (pavix::CRBWideningObj* widening : wideningsByMinStake(*road)) {
    double ws = widening->MinStake();
    double we = widening->MaxStake();
    ROADWIDEN_STRUCT row;
    const std::shared_ptr<pavix::CurveWideningRegion2> region = widening->GetRegionDef();
    if (!region || !sectionsInRange(*region, start, end)) continue;
    if (!region->WideningRange(ws, we)) continue;
    double fs = 0.0;
    double fe = 0.0;
    if (!region->GetFullRange(fs, fe)) continue;

    double jdStake = 0.0;
    int jdNumber = 0;
    int curveIndex = -1;
    if (GetInterStkAndIndex(fs, fe, jdStake, jdNumber, curveIndex, axis)) {
      row.strStake = quillet::detail::stakeText(axis, jdStake);
      row.strJDName.Format(L"JD%d", jdNumber);
    }
    // Without an arc R = L = 0 (the outputs are written only on success), which the estimate
    // below reads as "no arc".
    double radius = 0.0;
    double arcLength = 0.0;
    if (GetHCurveRadius(fs, fe, radius, arcLength, curveIndex, axis)) {
      row.strRadius = numberText(radius, decimals);
      row.strArcLength = numberText(arcLength, decimals);
    }
    const double a = std::fabs(fs - ws);
    const double b = std::fabs(we - fe);
    row.strStartLength = numberText(a, decimals);
    row.strEndLength = numberText(b, decimals);
    row.strWidenLength = numberText(we - ws, decimals);
    const double w = fullWidening(*region);
    row.strFullWiden = numberText(w, decimals);

    double fullArea = 0.0;
    if (!GetFullWidenArea(fs, fe, w, fullArea, axis, road.get())) {
      fullArea = estimatedFullWidenArea(fs, fe, w, radius, arcLength);
    }
    const double area = transitionArea(a, w) + transitionArea(b, w) + fullArea;
    row.strArea = numberText(area, decimals);
    row.dArea = roundedArea(area);
    rows.append(row);
  }
  return true;
}
