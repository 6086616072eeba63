// One curve unit: tangent lengths, external distances, end point and element curves from its elements.
#include "Axis/CCurveData.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Axis/ElementCurves.h"
#include "Axis/RDAxisPub.h"
#include "ElementPath.h"
#include "LumoFoundation/ExactMemo.h"
#include "LumoFoundation/GeCurve3d.h"

namespace {

constexpr double kValidElementLength = 0.001;
// Below this sine of the angle between the start and end tangents they count as parallel.
constexpr double kParallelSine = 1e-12;

struct Tangents {
  double t1;
  double t2;
};

bool hasCurvedElement(const CCurveData& unit) {
  for (const CElement& e : unit.arrElements) {
    if (axis::standin::startCurvature(e, unit.nTurn) != 0.0) return true;
    if (axis::standin::endCurvature(e, unit.nTurn) != 0.0) return true;
  }
  return false;
}

// Walks the elements from `start` with the unit's start direction; returns the end point and
// leaves the end direction (not reduced) in `dir`.
OdGePoint3d walkElements(const CCurveData& unit, const OdGePoint3d& start, double& dir) {
  OdGePoint3d p = start;
  dir = unit.dStartDir;
  for (const CElement& e : unit.arrElements) {
    const lumo::GeClothoidCurve3d path = axis::detail::elementPath(e, p, dir, unit.nTurn);
    p = axis::detail::toOda(path.endPoint());
    dir = path.endDirection();
  }
  return p;
}

// A curve unit of a few elements (a curve: transition, arc, transition) is walked again and again
// (a table walks the units for each of its rows), and each walk integrates its transitions and
// turns its arcs: its end is kept by everything the walk reads.
constexpr int kKeptElements = 3;
constexpr std::size_t kUnitValues = 6;
constexpr std::size_t kElementValues = 5;
constexpr std::size_t kChainValues = kUnitValues + kElementValues * kKeptElements;

struct ChainEnd {
  OdGePoint3d point;
  double dir = 0.0;
};

OdGePoint3d chainEnd(const CCurveData& unit, const OdGePoint3d& start, double& dir) {
  const int count = unit.arrElements.size();
  if (count < 2 || count > kKeptElements) return walkElements(unit, start, dir);
  std::array<double, kChainValues> values{
      start.x, start.y, start.z, unit.dStartDir, static_cast<double>(unit.nTurn), static_cast<double>(count)};
  std::size_t at = kUnitValues;
  for (const CElement& e : unit.arrElements) {
    for (const double v : {static_cast<double>(e.nType), e.dRadius, e.dStartRadius, e.dEndRadius, e.dLength})
      values[at++] = v;
  }
  static lumo::standin::ExactMemo<kChainValues, ChainEnd> memo;
  const ChainEnd end = memo.get(values, [&] {
    ChainEnd walked;
    walked.point = walkElements(unit, start, walked.dir);
    return walked;
  });
  dir = end.dir;
  return end.point;
}

// Where the start tangent (through the origin) meets the end tangent, in the unit's frame about
// its first element's start point. False when the two are parallel.
bool tangentLengths(const CCurveData& unit, Tangents& out) {
  double endDir = 0.0;
  const OdGePoint3d end = chainEnd(unit, OdGePoint3d::kOrigin, endDir);
  const double c1 = std::cos(unit.dStartDir), s1 = std::sin(unit.dStartDir);
  const double c2 = std::cos(endDir), s2 = std::sin(endDir);
  const double cross = c1 * s2 - s1 * c2;
  if (std::fabs(cross) < kParallelSine) return false;
  // start + t1 * d1 = end - t2 * d2, solved by crossing with d2 and with d1.
  out.t1 = (end.x * s2 - end.y * c2) / cross;
  out.t2 = (c1 * end.y - s1 * end.x) / cross;
  return true;
}

}  // namespace

bool CCurveData::CalcCurveT(double& t1, double& t2) {
  if (arrElements.isEmpty()) return false;
  if (!hasCurvedElement(*this)) {
    t1 = 0.0;
    t2 = 0.0;
    return true;
  }
  Tangents tangents{};
  if (!tangentLengths(*this, tangents)) return false;
  t1 = tangents.t1;
  t2 = tangents.t2;
  return true;
}

double CCurveData::CalcEndPt(const OdGePoint3d& start, OdGePoint3d& end) {
  double dir = 0.0;
  end = chainEnd(*this, start, dir);
  return RDAxisPub::MakeAngleIn2PI(dir);
}

void CCurveData::GetElementCurves(lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>>& curves,
                                  int first, int count) const {
  const int from = first < 0 ? 0 : first;
  const int to = count > 0 ? from + count : arrElements.size();
  if (to > from) curves.reserve(curves.size() + std::min(to, arrElements.size()) - from);
  double dir = dStartDir;
  for (int i = 0; i < arrElements.size() && i < to; ++i) {
    const CElement& e = arrElements[i];
    if (i >= from) curves.append(axis::standin::makeElementCurve(e, e.ptStart, dir, nTurn));
    dir = axis::detail::elementPath(e, e.ptStart, dir, nTurn).endDirection();
  }
}

bool CCurveData::CalcCurveE(double& e1, double& e2) {
  e1 = 0.0;
  e2 = 0.0;
  if (arrElements.isEmpty()) return false;
  // Work about the first element's start point so that large coordinates do not cancel.
  const OdGePoint3d origin = arrElements[0].ptStart;
  Tangents tangents{};
  const OdGeVector3d jd = tangentLengths(*this, tangents)
                              ? OdGeVector3d(tangents.t1 * std::cos(dStartDir), tangents.t1 * std::sin(dStartDir), 0.0)
                              : OdGeVector3d(ptJD.x - origin.x, ptJD.y - origin.y, 0.0);
  bool found = false;
  OdGePoint3d p = OdGePoint3d::kOrigin;
  double dir = dStartDir;
  for (const CElement& e : arrElements) {
    const lumo::GeClothoidCurve3d path = axis::detail::elementPath(e, p, dir, nTurn);
    const double k = axis::standin::startCurvature(e, nTurn);
    if (e.nType == CElement::kArc && k != 0.0) {
      const double radius = 1.0 / std::fabs(k);
      const double side = k > 0.0 ? 1.0 : -1.0;
      const double cx = p.x - side * radius * std::sin(dir);
      const double cy = p.y + side * radius * std::cos(dir);
      const double external = std::hypot(jd.x - cx, jd.y - cy) - radius;
      if (!found) e1 = external;
      e2 = external;
      found = true;
    }
    p = axis::detail::toOda(path.endPoint());
    dir = path.endDirection();
  }
  return found;
}

lumo::Array<CElement, lumo::ObjectAllocator<CElement>> CCurveData::GetValidElementArray() const {
  lumo::Array<CElement, lumo::ObjectAllocator<CElement>> valid;
  for (const CElement& e : arrElements) {
    if (e.dLength > kValidElementLength) valid.append(e);
  }
  return valid;
}
