// The alignment's horizontal elements as pieces in survey coordinates.
#include "model/PlanPieces.h"

#include <cmath>
#include <utility>

#include "Oda/OdGePoint3d.h"

namespace quillet::cli {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Elements this short are joints the host keeps apart, not geometry.
constexpr double kShortestElement = 0.001;

CRdVec2d unit(double direction) { return CRdVec2d(std::cos(direction), std::sin(direction)); }

// Where the line through `a` along `da` meets the line through `b` along `db`, when it lies ahead
// of `a` and behind `b`; nothing for parallel tangents or a deflection of half a turn or more.
std::optional<CRdVec2d> tangentMeet(const CRdVec2d& a, double da, const CRdVec2d& b, double db) {
  const CRdVec2d u = unit(da);
  const CRdVec2d v = unit(db);
  const double cross = u.x * v.y - u.y * v.x;
  if (std::fabs(cross) < 1e-12) return std::nullopt;
  // a + t u = b + s v: ahead of a is t > 0, behind b is s < 0.
  const double t = ((b.x - a.x) * v.y - (b.y - a.y) * v.x) / cross;
  const double s = ((b.x - a.x) * u.y - (b.y - a.y) * u.x) / cross;
  if (t <= 0.0 || s >= 0.0) return std::nullopt;
  return CRdVec2d(a.x + t * u.x, a.y + t * u.y);
}

PlanPiece::Kind kindOf(const CElement& e) {
  if (e.nType == CElement::kArc) return PlanPiece::Kind::Arc;
  if (e.nType == CElement::kTransition) return PlanPiece::Kind::Transition;
  return PlanPiece::Kind::Line;
}

void placeAt(const CRDAxis& axis, const HostSettings& settings, double stake, CRdVec2d& point, double& direction) {
  OdGePoint3d p;
  OdGeVector3d d;
  axis.GetPointAtStake(stake, p, d, true);
  point = surveyPoint(settings, p.x, p.y);
  direction = surveyDirection(settings, std::atan2(d.y, d.x));
}

}  // namespace

CRdVec2d surveyPoint(const HostSettings& settings, double x, double y) {
  const double c = std::cos(settings.rotation);
  const double s = std::sin(settings.rotation);
  return CRdVec2d(x * c - y * s + settings.translateX, x * s + y * c + settings.translateY);
}

double surveyDirection(const HostSettings& settings, double hostDirection) { return hostDirection + settings.rotation; }

double azimuthDegrees(double direction) {
  const double degrees = 90.0 - direction * 180.0 / kPi;
  const double reduced = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  return reduced >= 360.0 ? 0.0 : reduced;
}

std::vector<PlanPiece> planPieces(const CRDAxis& axis, const HostSettings& settings) {
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  std::vector<PlanPiece> pieces;
  double stake = 0.0;
  for (const CCurveData& u : units) {
    for (const CElement& e : u.arrElements) {
      const double from = stake;
      stake += e.dLength;
      if (e.dLength <= kShortestElement) continue;
      PlanPiece p;
      p.kind = kindOf(e);
      p.fromStake = from;
      p.toStake = stake;
      placeAt(axis, settings, from, p.start, p.startDirection);
      placeAt(axis, settings, stake, p.end, p.endDirection);
      p.clockwise = u.nTurn == 1;
      p.radius = e.dRadius;
      p.startRadius = e.dStartRadius;
      p.endRadius = e.dEndRadius;
      if (p.kind == PlanPiece::Kind::Arc) {
        // The centre lies on the inside of the turn, a radius away from the start.
        const double side = p.clockwise ? -kPi / 2.0 : kPi / 2.0;
        const CRdVec2d n = unit(p.startDirection + side);
        p.center = CRdVec2d(p.start.x + e.dRadius * n.x, p.start.y + e.dRadius * n.y);
      }
      if (p.kind != PlanPiece::Kind::Line) p.pi = tangentMeet(p.start, p.startDirection, p.end, p.endDirection);
      pieces.push_back(p);
    }
  }
  return pieces;
}

}  // namespace quillet::cli
