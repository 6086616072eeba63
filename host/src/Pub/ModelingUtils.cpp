// Polylines with bulges: from curves and back, reversed, and cut between two points.
#include "Pub/ModelingUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "LumoFoundation/GeCircArc3d.h"
#include "LumoFoundation/GeClothoidCurve3d.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "LumoFoundation/GeLineSeg3d.h"
#include "LumoFoundation/GeUtils.h"

namespace pavix::ModelingUtils {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNegligibleLength = 1e-12;
// Vertices closer than this are one vertex where two pieces of a composite meet.
constexpr double kJoinTolerance = 1e-9;
// How far from the polyline a cut point may lie: the polyline follows transitions only to 1 mm.
constexpr double kSplitTolerance = 0.01;
// A cut this close to a vertex is at the vertex. Points found along an arc are off by rounding
// (some 1e-10 m at plan coordinates in the millions); a sliver of that length beside the vertex
// would have a direction of noise.
constexpr double kVertexSnap = 1e-6;

using Vertices = std::vector<CRd3dVertexAndBulge>;
using Point = CRdVec3Base<double>;

Point toPoint(const lumo::GePoint3d& p) { return {p.x, p.y, p.z}; }
lumo::GePoint3d toGe(const Point& p) { return {p.x, p.y, p.z}; }

double planDistance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double spaceDistance(const Point& a, const Point& b) { return std::hypot(planDistance(a, b), b.z - a.z); }

// One segment of a polyline, from p to q: straight, or an arc about `center` from `startAngle`
// through the signed `sweep` (positive counter-clockwise). Points along it are found by the
// fraction t in [0, 1] of its length; z runs linearly from p to q.
struct Segment {
  Point p;
  Point q;
  bool isArc = false;
  Point center;
  double radius = 0.0;
  double startAngle = 0.0;
  double sweep = 0.0;
};

// The centre of a bulge arc lies on the chord's left for a counter-clockwise arc, at
// (chord / 2) (1 - b^2) / (2 b) from the chord's middle; its radius is (chord / 2) (1 + b^2) / (2 |b|).
Segment makeSegment(const Point& p, const Point& q, double bulge) {
  Segment s;
  s.p = p;
  s.q = q;
  const double chord = planDistance(p, q);
  if (bulge == 0.0 || !(chord > kNegligibleLength)) return s;
  const double half = 0.5 * chord;
  const double lx = -(q.y - p.y) / chord;
  const double ly = (q.x - p.x) / chord;
  const double toCenter = half * (1.0 - bulge * bulge) / (2.0 * bulge);
  s.isArc = true;
  s.center = {0.5 * (p.x + q.x) + lx * toCenter, 0.5 * (p.y + q.y) + ly * toCenter, p.z};
  s.radius = half * (1.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
  s.startAngle = std::atan2(p.y - s.center.y, p.x - s.center.x);
  s.sweep = 4.0 * std::atan(bulge);
  return s;
}

Point pointAt(const Segment& s, double t) {
  const double z = s.p.z + t * (s.q.z - s.p.z);
  if (!s.isArc) return {s.p.x + t * (s.q.x - s.p.x), s.p.y + t * (s.q.y - s.p.y), z};
  const double angle = s.startAngle + t * s.sweep;
  return {s.center.x + s.radius * std::cos(angle), s.center.y + s.radius * std::sin(angle), z};
}

// The fraction of the segment at its point nearest `x` in plan (the first one on ties).
double nearestFraction(const Segment& s, const Point& x) {
  if (!s.isArc) {
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    const double squared = dx * dx + dy * dy;
    if (!(squared > 0.0)) return 0.0;
    return std::clamp(((x.x - s.p.x) * dx + (x.y - s.p.y) * dy) / squared, 0.0, 1.0);
  }
  if (x.x == s.center.x && x.y == s.center.y) return 0.0;
  // Angle from the start in the sweep's sense, in [0, 2*pi).
  double along = std::atan2(x.y - s.center.y, x.x - s.center.x) - s.startAngle;
  if (s.sweep < 0.0) along = -along;
  along = std::fmod(along, kTwoPi);
  if (along < 0.0) along += kTwoPi;
  const double sweep = std::fabs(s.sweep);
  if (along <= sweep) return along / sweep;
  return along - sweep < kTwoPi - along ? 1.0 : 0.0;
}

// The bulge of the part [t0, t1] of the segment.
double partBulge(const Segment& s, double t0, double t1) { return s.isArc ? std::tan(s.sweep * (t1 - t0) / 4.0) : 0.0; }

// A lower bound of the plan distance from `x` to segment i of `in` (from vertex i to i + 1 with
// vertex i's bulge): every point of a bulge arc lies within half its chord times max(1, |bulge|)
// of the chord's middle (half the chord for a sweep up to a half turn, out to the arc's middle
// beyond), and of a straight within half its chord.
double distanceBound(const Vertices& in, std::size_t i, const Point& x) {
  const Point& p = in[i].vertex;
  const Point& q = in[i + 1].vertex;
  const double half = 0.5 * planDistance(p, q);
  const double reach = half * std::fmax(1.0, std::fabs(in[i].bulge));
  return std::hypot(x.x - 0.5 * (p.x + q.x), x.y - 0.5 * (p.y + q.y)) - reach;
}

// Where a point cuts the polyline: its segment and the fraction along it.
struct Cut {
  int segment = 0;
  double t = 0.0;
  bool operator<(const Cut& o) const { return segment < o.segment || (segment == o.segment && t < o.t); }
};

Segment segmentAt(const Vertices& in, int i) {
  const std::size_t k = static_cast<std::size_t>(i);
  return makeSegment(in[k].vertex, in[k + 1].vertex, in[k].bulge);
}

// The cut nearest `x` (the first segment on ties), at the end of its segment when within
// kVertexSnap of it; false when it lies farther than kSplitTolerance. The segment whose bound is
// least gives a distance that no farther segment can beat, so only segments whose bound lies
// within it (with room for rounding) are evaluated; the answer is the one of evaluating them all.
bool nearestCut(const Vertices& in, const Point& x, Cut& cut) {
  const std::size_t count = in.size() - 1;
  std::vector<double> bounds(count);
  std::size_t likeliest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bounds[i] = distanceBound(in, i, x);
    if (bounds[i] < bounds[likeliest]) likeliest = i;
  }
  const auto distanceOn = [&](std::size_t i, double& t) {
    const Segment s = segmentAt(in, static_cast<int>(i));
    t = nearestFraction(s, x);
    return planDistance(pointAt(s, t), x);
  };
  double t = 0.0;
  const double reachable = distanceOn(likeliest, t);
  double best = INFINITY;
  for (std::size_t i = 0; i < count; ++i) {
    // A bound that is not a number bounds nothing.
    if (bounds[i] > reachable + 1e-9 * (1.0 + std::fabs(reachable)) + 1e-12 * (std::fabs(x.x) + std::fabs(x.y)))
      continue;
    const double d = distanceOn(i, t);
    if (d < best) {
      best = d;
      cut = {static_cast<int>(i), t};
    }
  }
  const Segment s = segmentAt(in, cut.segment);
  const Point at = pointAt(s, cut.t);
  if (planDistance(at, s.p) <= kVertexSnap) cut.t = 0.0;
  else if (planDistance(at, s.q) <= kVertexSnap) cut.t = 1.0;
  return best <= kSplitTolerance;
}

// The point of a cut; a cut at a segment's end is that vertex itself.
Point cutPoint(const Segment& s, double t) {
  if (t == 0.0) return s.p;
  if (t == 1.0) return s.q;
  return pointAt(s, t);
}

// Starts a piece of a composite at `v`: shares the previous piece's last vertex when they meet.
void startPiece(Vertices& out, const CRd3dVertexAndBulge& v) {
  if (!out.empty() && spaceDistance(out.back().vertex, v.vertex) <= kJoinTolerance) {
    out.back().bulge = v.bulge;
    return;
  }
  out.push_back(v);
}

void appendArc(const lumo::GeCircArc3d& arc, Vertices& out) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweepAngle()) / kPi - 1e-12)));
  const double bulge = std::tan(arc.sweepAngle() / (4.0 * pieces));
  startPiece(out, {toPoint(arc.startPoint()), bulge});
  for (int k = 1; k < pieces; ++k) out.push_back({toPoint(arc.evalPoint(arc.length() * k / pieces)), bulge});
  out.push_back({toPoint(arc.endPoint()), 0.0});
}

void appendCurve(const lumo::GeCurve3d& curve, Vertices& out);

// A transition's vertices as its arcs give them, on their own (not joined to anything before).
Vertices transitionVertices(const lumo::GeCurve3d& transition) {
  Vertices own;
  lumo::Array<lumo::SharedPtr<lumo::GeCurve3d>> arcs;
  if (lumo::GeUtils::OffsetCurve(&transition, 0.0, lumo::GeVector3d::kZAxis, arcs) == lumo::GeUtils::kOffsetOk) {
    appendCurve(*arcs[0], own);
  } else {
    own.push_back({toPoint(transition.startPoint()), 0.0});
    own.push_back({toPoint(transition.endPoint()), 0.0});
  }
  return own;
}

// Fitting a transition by arcs is the costly part of a conversion, and an alignment's transitions
// are converted again each time its curve is: the vertices are kept per transition, by the exact
// bits of what defines it. Shared by all threads, under a lock; emptied when it grows large.
class TransitionMemo {
 public:
  std::shared_ptr<const Vertices> verticesOf(const lumo::GeClothoidCurve3d& transition) {
    const Key key = keyOf(transition);
    {
      const std::lock_guard<std::mutex> lock(lock_);
      const auto it = kept_.find(key);
      if (it != kept_.end()) return it->second;
    }
    auto made = std::make_shared<const Vertices>(transitionVertices(transition));
    const std::lock_guard<std::mutex> lock(lock_);
    if (kept_.size() >= kMaxKept) kept_.clear();
    kept_.emplace(key, made);
    return made;
  }

 private:
  using Key = std::array<std::uint64_t, 7>;
  static constexpr std::size_t kMaxKept = 1 << 16;

  static Key keyOf(const lumo::GeClothoidCurve3d& c) {
    const lumo::GePoint3d start = c.startPoint();
    const double values[7] = {start.x,          start.y,   start.z, c.startDirection(), c.startCurvature(),
                              c.endCurvature(), c.length()};
    Key key;
    std::memcpy(key.data(), values, sizeof values);
    return key;
  }

  std::mutex lock_;
  std::map<Key, std::shared_ptr<const Vertices>> kept_;
};

// A transition's vertices appended to `out` as converting its arcs there would: the first one
// joins the piece before, the others follow.
void appendTransition(const lumo::GeClothoidCurve3d& transition, Vertices& out) {
  static TransitionMemo memo;
  const std::shared_ptr<const Vertices> own = memo.verticesOf(transition);
  startPiece(out, own->front());
  out.insert(out.end(), own->begin() + 1, own->end());
}

void appendCurve(const lumo::GeCurve3d& curve, Vertices& out) {
  switch (curve.kind()) {
    case lumo::GeCurve3d::kCompositeCurve3d: {
      const auto& composite = static_cast<const lumo::GeCompositeCurve3d&>(curve);
      for (int i = 0; i < composite.numCurves(); ++i) appendCurve(*composite.curveAt(i), out);
      return;
    }
    case lumo::GeCurve3d::kCircArc3d:
      appendArc(static_cast<const lumo::GeCircArc3d&>(curve), out);
      return;
    case lumo::GeCurve3d::kLineSeg3d:
      break;
    case lumo::GeCurve3d::kClothoidCurve3d:
      // A transition: the arcs of its offset by nothing.
      appendTransition(static_cast<const lumo::GeClothoidCurve3d&>(curve), out);
      return;
  }
  startPiece(out, {toPoint(curve.startPoint()), 0.0});
  out.push_back({toPoint(curve.endPoint()), 0.0});
}

lumo::GeCurve3d* curveOf(const Segment& s) {
  if (!s.isArc) return new lumo::GeLineSeg3d(toGe(s.p), toGe(s.q));
  return new lumo::GeCircArc3d(toGe(s.center), s.radius, s.startAngle, s.sweep);
}

}  // namespace

std::vector<CRd3dVertexAndBulge> ConvertGeCurve3dToPts(const lumo::GeCurve3d* curve) {
  Vertices out;
  if (curve) appendCurve(*curve, out);
  return out;
}

void Reverse(const std::vector<CRd3dVertexAndBulge>& in, std::vector<CRd3dVertexAndBulge>& out) {
  const std::size_t n = in.size();
  Vertices reversed(n);
  for (std::size_t k = 0; k < n; ++k) {
    // Reversed vertex k starts the segment that ended at it, which original vertex n-2-k started;
    // the last one starts the closing segment, which the original last vertex started.
    const std::size_t source = n - 1 - k;
    const std::size_t bulgeFrom = k + 1 < n ? source - 1 : n - 1;
    reversed[k] = {in[source].vertex, -in[bulgeFrom].bulge};
  }
  out.swap(reversed);
}

bool Split(const std::vector<CRd3dVertexAndBulge>& in, const CRdVec3Base<double>& from,
           const CRdVec3Base<double>& to, std::vector<CRd3dVertexAndBulge>& out) {
  if (in.size() < 2) return false;
  Cut a;
  Cut b;
  if (!nearestCut(in, from, a) || !nearestCut(in, to, b)) return false;
  if (b < a) std::swap(a, b);
  // A cut at the end of a segment is the start of the next one, and the other way round.
  const int last = static_cast<int>(in.size()) - 2;
  if (a.t >= 1.0 && a.segment < last) a = {a.segment + 1, 0.0};
  if (b.t <= 0.0 && b.segment > 0) b = {b.segment - 1, 1.0};
  if (!(a < b)) return false;
  const Segment first = segmentAt(in, a.segment);
  const Segment closing = segmentAt(in, b.segment);
  const Point start = cutPoint(first, a.t);
  const Point end = cutPoint(closing, b.t);
  if (a.segment == b.segment && !(spaceDistance(start, end) > kNegligibleLength)) return false;

  Vertices piece;
  piece.push_back({start, partBulge(first, a.t, a.segment == b.segment ? b.t : 1.0)});
  for (int k = a.segment + 1; k <= b.segment; ++k) {
    const double bulge = k == b.segment ? partBulge(closing, 0.0, b.t) : in[static_cast<std::size_t>(k)].bulge;
    piece.push_back({in[static_cast<std::size_t>(k)].vertex, bulge});
  }
  piece.push_back({end, 0.0});
  out.swap(piece);
  return true;
}

lumo::GeCompositeCurve3d* ConvertPtsToGeCurve3d(const std::vector<CRd3dVertexAndBulge>& vertices, bool closed) {
  const std::size_t n = vertices.size();
  auto* curve = new lumo::GeCompositeCurve3d();
  const std::size_t segmentCount = closed ? n : (n > 0 ? n - 1 : 0);
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const CRd3dVertexAndBulge& p = vertices[i];
    const CRd3dVertexAndBulge& q = vertices[(i + 1) % n];
    if (!(spaceDistance(p.vertex, q.vertex) > kNegligibleLength)) continue;
    curve->append(curveOf(makeSegment(p.vertex, q.vertex, p.bulge)));
  }
  if (curve->numCurves() > 0) return curve;
  delete curve;
  return nullptr;
}

}  // namespace pavix::ModelingUtils
