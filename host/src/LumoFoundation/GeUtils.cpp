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

// Pieces shorter than this are left out; ends closer than this count as meeting.
constexpr double kNegligibleLength = 1e-12;
constexpr double kJoinTolerance = 1e-9;
// Fitted arcs are checked at seven points spread over their stretch; half a millimetre there
// keeps them within the promised millimetre in between.
constexpr double kFitTolerance = 0.0005;
constexpr int kFitSamples = 8;
// Stretches that a fit starts from, and how often one may be halved.
constexpr double kFitStartLength = 10.0;
constexpr int kMaxFitDepth = 24;

using Pieces = std::vector<std::unique_ptr<GeCurve3d>>;

// The plan unit vector to the right of a tangent.
GeVector3d rightOf(const GeVector3d& tangent) {
  GeVector3d right{tangent.y, -tangent.x, 0.0};
  return right.normalize();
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

// A point of the offset curve with its unit tangent in plan (the base curve's, while the offset
// keeps its sense).
struct Frame {
  GePoint3d point;
  GeVector3d tangent;
};

Frame offsetFrame(const GeCurve3d& curve, double param, double distance) {
  GeVector3d tangent = curve.tangentAt(param);
  tangent.z = 0.0;
  tangent.normalize();
  return {curve.evalPoint(param) + rightOf(tangent) * distance, tangent};
}

// The arc that leaves `p` along the unit tangent `t` and ends at `q`: it sweeps twice the angle
// from the tangent to the chord. A line when that angle vanishes; null when p and q coincide.
std::unique_ptr<GeCurve3d> arcFrom(const GePoint3d& p, const GeVector3d& t, const GePoint3d& q) {
  const double cx = q.x - p.x;
  const double cy = q.y - p.y;
  const double chord = std::hypot(cx, cy);
  if (!(chord > kNegligibleLength)) return nullptr;
  const double half = std::atan2(t.x * cy - t.y * cx, t.x * cx + t.y * cy);
  if (std::fabs(half) < 1e-12) return std::make_unique<GeLineSeg3d>(p, q);
  const double radius = chord / (2.0 * std::sin(std::fabs(half)));
  // The centre lies on the left of the tangent for a left turn.
  const double side = half > 0.0 ? 1.0 : -1.0;
  const GePoint3d center(p.x - side * radius * t.y, p.y + side * radius * t.x, p.z);
  return std::make_unique<GeCircArc3d>(center, radius, std::atan2(p.y - center.y, p.x - center.x), 2.0 * half);
}

// Two arcs from a to b that meet each other tangentially and keep the tangents of both ends (a
// biarc with equal tangent lengths d, where |(b - d tb) - (a + d ta)| = 2 d). False when there is
// none (the ends face away from each other).
bool biarc(const Frame& a, const Frame& b, Pieces& out) {
  const double vx = b.point.x - a.point.x;
  const double vy = b.point.y - a.point.y;
  const double vv = vx * vx + vy * vy;
  const double vt = vx * (a.tangent.x + b.tangent.x) + vy * (a.tangent.y + b.tangent.y);
  const double denominator = 2.0 * (1.0 - (a.tangent.x * b.tangent.x + a.tangent.y * b.tangent.y));
  double d = 0.0;
  if (denominator > 1e-12) {
    d = (-vt + std::sqrt(vt * vt + denominator * vv)) / denominator;
  } else {
    const double along = vx * b.tangent.x + vy * b.tangent.y;
    if (!(along > 0.0)) return false;
    d = vv / (4.0 * along);
  }
  const GePoint3d controlA = a.point + a.tangent * d;
  const GePoint3d controlB = b.point - b.tangent * d;
  const GePoint3d joint(0.5 * (controlA.x + controlB.x), 0.5 * (controlA.y + controlB.y),
                        0.5 * (a.point.z + b.point.z));
  const GeVector3d jointTangent = (controlB - controlA).normal();
  std::unique_ptr<GeCurve3d> first = arcFrom(a.point, a.tangent, joint);
  std::unique_ptr<GeCurve3d> second = arcFrom(joint, jointTangent, b.point);
  if (first) out.push_back(std::move(first));
  if (second) out.push_back(std::move(second));
  return true;
}

// The plan distance from `p` to the nearer of the fitted pieces.
double distanceToFit(const Pieces& fit, std::size_t from, const GePoint3d& p) {
  double best = INFINITY;
  for (std::size_t i = from; i < fit.size(); ++i) {
    const GePoint3d q = fit[i]->closestPointTo(p);
    best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  }
  return best;
}

// Appends a biarc fitted to the offset of [from, to] of `curve`, halving the stretch until the fit
// holds. Every stretch keeps the true point and tangent at its ends, so the pieces join without a
// corner. False when the offset loses its sense (passes a centre of curvature).
bool fitOffset(const GeCurve3d& curve, double from, double to, double distance, int depth, Pieces& out) {
  for (int k = 0; k <= kFitSamples; ++k) {
    if (!keepsSense(curve.curvatureAt(from + (to - from) * k / kFitSamples), distance)) return false;
  }
  const std::size_t first = out.size();
  const Frame start = offsetFrame(curve, from, distance);
  const Frame end = offsetFrame(curve, to, distance);
  bool fits = biarc(start, end, out);
  for (int k = 1; fits && k < kFitSamples; ++k) {
    const GePoint3d p = offsetFrame(curve, from + (to - from) * k / kFitSamples, distance).point;
    fits = distanceToFit(out, first, p) <= kFitTolerance;
  }
  if (fits) return true;
  out.resize(first);
  if (depth >= kMaxFitDepth) {
    out.push_back(std::make_unique<GeLineSeg3d>(start.point, end.point));
    return true;
  }
  const double mid = 0.5 * (from + to);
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
      const GePoint3d end = joined->endPoint();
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
