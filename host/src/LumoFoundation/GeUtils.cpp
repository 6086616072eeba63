// Offset curves in the XY plane: exact for lines and arcs, arcs fitted to the offset of other curves.
#include "LumoFoundation/GeUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeLineSeg3d.h"

namespace lumo::GeUtils {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Pieces shorter than this are left out; ends closer than this count as meeting.
constexpr double kNegligibleLength = 1e-12;
constexpr double kJoinTolerance = 1e-9;
// Fitted arcs are checked at the quarter points of their stretch, where the error of a
// three-point fit is within 3 % of its largest value; half a millimetre there keeps the whole
// arc within the promised millimetre.
constexpr double kFitTolerance = 0.0005;
// Stretches that a fit starts from, and how often one may be halved.
constexpr double kFitStartLength = 10.0;
constexpr int kMaxFitDepth = 24;

using Pieces = std::vector<std::unique_ptr<GeCurve3d>>;

// The plan unit vector to the right of a tangent.
GeVector3d rightOf(const GeVector3d& tangent) {
  GeVector3d right{tangent.y, -tangent.x, 0.0};
  return right.normalize();
}

// The point at `param` moved `distance` to the right of the curve (negative: to the left).
GePoint3d offsetPointAt(const GeCurve3d& curve, double param, double distance) {
  return curve.evalPoint(param) + rightOf(curve.tangentAt(param)) * distance;
}

// The offset of a curve with signed curvature k (positive turning left) by `distance` to the
// right keeps its sense while 1 + distance * k > 0.
bool keepsSense(double curvature, double distance) { return 1.0 + distance * curvature > 0.0; }

std::unique_ptr<GeCurve3d> offsetLine(const GeLineSeg3d& line, double distance) {
  const GeVector3d shift = rightOf(line.tangentAt(0.0)) * distance;
  return std::make_unique<GeLineSeg3d>(line.startPoint() + shift, line.endPoint() + shift);
}

// A counter-clockwise arc has its centre on the left, so a move to the right widens it.
std::unique_ptr<GeCurve3d> offsetArc(const GeCircArc3d& arc, double distance) {
  const double radius = arc.radius() + (arc.isClockwise() ? -distance : distance);
  if (!(radius > 0.0)) return nullptr;
  return std::make_unique<GeCircArc3d>(arc.center(), radius, arc.startAngle(), arc.sweepAngle());
}

// The circle through three plan points; false when they are (nearly) on one line.
bool circleThrough(const GePoint3d& a, const GePoint3d& m, const GePoint3d& b, GePoint3d& center, double& radius) {
  const double ax = m.x - a.x, ay = m.y - a.y;
  const double bx = b.x - a.x, by = b.y - a.y;
  const double cross = ax * by - ay * bx;
  const double scale = bx * bx + by * by;
  if (std::fabs(cross) <= 1e-12 * scale) return false;
  const double a2 = ax * ax + ay * ay;
  const double b2 = bx * bx + by * by;
  const double ux = (by * a2 - ay * b2) / (2.0 * cross);
  const double uy = (ax * b2 - bx * a2) / (2.0 * cross);
  center = GePoint3d(a.x + ux, a.y + uy, a.z);
  radius = std::hypot(ux, uy);
  return true;
}

// The arc (or line) from a through m to b, as a curve.
std::unique_ptr<GeCurve3d> curveThrough(const GePoint3d& a, const GePoint3d& m, const GePoint3d& b) {
  GePoint3d center;
  double radius = 0.0;
  if (!circleThrough(a, m, b, center, radius)) return std::make_unique<GeLineSeg3d>(a, b);
  const double start = std::atan2(a.y - center.y, a.x - center.x);
  const double end = std::atan2(b.y - center.y, b.x - center.x);
  const bool counterClockwise = (m.x - a.x) * (b.y - m.y) - (m.y - a.y) * (b.x - m.x) > 0.0;
  const double sweep = counterClockwise ? std::fmod(end - start + 2.0 * kTwoPi, kTwoPi)
                                        : -std::fmod(start - end + 2.0 * kTwoPi, kTwoPi);
  return std::make_unique<GeCircArc3d>(center, radius, start, sweep);
}

// The plan distance from `p` to the fitted curve's circle or line.
double distanceToFit(const GeCurve3d& fit, const GePoint3d& p) {
  const GePoint3d q = fit.closestPointTo(p);
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Appends arcs fitted to the offset of [from, to] of `curve`, halving the stretch until the fit
// holds. False when the offset loses its sense (passes a centre of curvature).
bool fitOffset(const GeCurve3d& curve, double from, double to, double distance, int depth, Pieces& out) {
  const double mid = 0.5 * (from + to);
  for (const double s : {from, mid, to}) {
    if (!keepsSense(curve.curvatureAt(s), distance)) return false;
  }
  std::unique_ptr<GeCurve3d> fit = curveThrough(offsetPointAt(curve, from, distance),
                                                offsetPointAt(curve, mid, distance),
                                                offsetPointAt(curve, to, distance));
  const double quarter = 0.25 * (to - from);
  const double error = std::max(distanceToFit(*fit, offsetPointAt(curve, from + quarter, distance)),
                                distanceToFit(*fit, offsetPointAt(curve, to - quarter, distance)));
  if (error <= kFitTolerance || depth >= kMaxFitDepth) {
    out.push_back(std::move(fit));
    return true;
  }
  return fitOffset(curve, from, mid, distance, depth + 1, out) && fitOffset(curve, mid, to, distance, depth + 1, out);
}

bool fitOffsetCurve(const GeCurve3d& curve, double distance, Pieces& out) {
  const double length = curve.length();
  const int stretches = std::max(1, static_cast<int>(std::ceil(length / kFitStartLength)));
  for (int i = 0; i < stretches; ++i) {
    if (!fitOffset(curve, length * i / stretches, length * (i + 1) / stretches, distance, 0, out)) return false;
  }
  return true;
}

// Appends the offset pieces of `curve` (of a composite: of each of its pieces, in order).
int offsetPieces(const GeCurve3d& curve, double distance, Pieces& out) {
  if (curve.kind() == GeCurve3d::kCompositeCurve3d) {
    const auto& composite = static_cast<const GeCompositeCurve3d&>(curve);
    for (int i = 0; i < composite.numCurves(); ++i) {
      const int status = offsetPieces(*composite.curveAt(i), distance, out);
      if (status != kOffsetOk) return status;
    }
    return kOffsetOk;
  }
  if (!(curve.length() > kNegligibleLength)) return kOffsetOk;
  if (curve.kind() == GeCurve3d::kLineSeg3d) {
    out.push_back(offsetLine(static_cast<const GeLineSeg3d&>(curve), distance));
    return kOffsetOk;
  }
  if (curve.kind() == GeCurve3d::kCircArc3d) {
    std::unique_ptr<GeCurve3d> arc = offsetArc(static_cast<const GeCircArc3d&>(curve), distance);
    if (!arc) return kOffsetCollapsed;
    out.push_back(std::move(arc));
    return kOffsetOk;
  }
  return fitOffsetCurve(curve, distance, out) ? kOffsetOk : kOffsetCollapsed;
}

// One curve of the pieces: the piece itself when there is one, else a composite with a straight
// segment wherever two pieces do not meet.
GeCurve3d* joinPieces(Pieces& pieces) {
  if (pieces.size() == 1) return pieces.front().release();
  auto* joined = new GeCompositeCurve3d();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      const GePoint3d end = pieces[i - 1]->endPoint();
      const GePoint3d start = pieces[i]->startPoint();
      if (end.distanceTo(start) > kJoinTolerance) joined->append(new GeLineSeg3d(end, start));
    }
    joined->append(pieces[i].release());
  }
  return joined;
}

}  // namespace

int OffsetCurve(const GeCurve3d* curve, double distance, const GeVector3d& normal,
                Array<SharedPtr<GeCurve3d>>& result) {
  if (!curve || normal.z == 0.0 || !std::isfinite(distance)) return kOffsetInvalidInput;
  // Seen from below the plane, right and left swap.
  const double rightward = normal.z > 0.0 ? distance : -distance;
  Pieces pieces;
  const int status = offsetPieces(*curve, rightward, pieces);
  if (status != kOffsetOk) return status;
  if (pieces.empty()) return kOffsetEmpty;
  result.append(SharedPtr<GeCurve3d>(joinPieces(pieces)));
  return kOffsetOk;
}

}  // namespace lumo::GeUtils
