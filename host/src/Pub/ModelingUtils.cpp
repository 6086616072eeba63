// Polylines with bulges: from curves and back, reversed, and cut between two points.
#include "Pub/ModelingUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

#include "LumoFoundation/CompositeAccess.h"
#include "LumoFoundation/ExactMemo.h"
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

// Whether every point of segment i lies farther from `x` than `distance`, by the bound above in
// squares (one root instead of two; the room given with `distance` covers the rounding). A value
// that is not a number makes it false.
bool beyondSegment(const Vertices& in, std::size_t i, const Point& x, double distance) {
  const Point& p = in[i].vertex;
  const Point& q = in[i + 1].vertex;
  const double cx = q.x - p.x;
  const double cy = q.y - p.y;
  const double reach = 0.5 * std::sqrt(cx * cx + cy * cy) * std::fmax(1.0, std::fabs(in[i].bulge));
  const double mx = x.x - 0.5 * (p.x + q.x);
  const double my = x.y - 0.5 * (p.y + q.y);
  const double limit = distance + reach;
  return limit >= 0.0 && mx * mx + my * my > limit * limit;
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

// A run of consecutive segments with a box that holds every point of them: the box of their
// vertices widened by the greatest reach of a bulge arc among them beyond its chord's box. An arc
// of at most half a turn lies between its ends along the chord and within its sagitta, half the
// chord times |bulge|, of it; a larger one within that distance of the chord's middle. No chord of
// the run is longer than the box's width plus its height. A run with a vertex or a bulge that is
// not a finite number bounds nothing.
struct SegmentBlock {
  std::size_t first;
  std::size_t last;  // one past
  double minX, maxX, minY, maxY;
  bool bounds;

  // A lower bound of the square of the plan distance from `x` to any point of the run's segments.
  double squaredDistanceBound(const Point& x) const {
    if (!bounds) return -std::numeric_limits<double>::infinity();
    const double dx = std::max(std::max(minX - x.x, x.x - maxX), 0.0);
    const double dy = std::max(std::max(minY - x.y, x.y - maxY), 0.0);
    return dx * dx + dy * dy;
  }
};

constexpr std::size_t kBlockSegments = 32;

std::vector<SegmentBlock> blocksOf(const Vertices& in) {
  const std::size_t count = in.size() - 1;
  std::vector<SegmentBlock> blocks;
  blocks.reserve(count / kBlockSegments + 1);
  for (std::size_t first = 0; first < count; first += kBlockSegments) {
    const std::size_t last = std::min(first + kBlockSegments, count);
    double minX = in[last].vertex.x, maxX = minX, minY = in[last].vertex.y, maxY = minY;
    double bulge = 0.0;
    double sum = minX + minY;  // not finite when any value is not
    for (std::size_t i = first; i < last; ++i) {
      const CRd3dVertexAndBulge& v = in[i];
      minX = v.vertex.x < minX ? v.vertex.x : minX;
      maxX = v.vertex.x > maxX ? v.vertex.x : maxX;
      minY = v.vertex.y < minY ? v.vertex.y : minY;
      maxY = v.vertex.y > maxY ? v.vertex.y : maxY;
      const double b = std::fabs(v.bulge);
      bulge = b > bulge ? b : bulge;
      sum += v.vertex.x + v.vertex.y + v.bulge;
    }
    const double reach = 0.5 * ((maxX - minX) + (maxY - minY)) * bulge;
    blocks.push_back({first, last, minX - reach, maxX + reach, minY - reach, maxY + reach, std::isfinite(sum)});
  }
  return blocks;
}

// Room for the rounding of a bound against the distance it bounds: relative, and by the size of
// the coordinates (points found along an arc are off by some 1e-10 m in the millions).
double boundRoom(double reachable, const Point& x) {
  return 1e-9 * (1.0 + std::fabs(reachable)) + 1e-12 * (std::fabs(x.x) + std::fabs(x.y));
}

// The cut nearest `x` (the first segment on ties), at the end of its segment when within
// kVertexSnap of it; false when it lies farther than kSplitTolerance. The segment of least bound in
// the run whose box lies nearest gives a distance that no farther segment can beat, so only the
// segments of runs, and then of segments, whose bound lies within it (with room for rounding) are
// evaluated; the answer is the one of evaluating them all.
bool nearestCut(const Vertices& in, const std::vector<SegmentBlock>& blocks, const Point& x, Cut& cut) {
  const auto distanceOn = [&](std::size_t i, double& t) {
    const Segment s = segmentAt(in, static_cast<int>(i));
    t = nearestFraction(s, x);
    return planDistance(pointAt(s, t), x);
  };
  const SegmentBlock* nearestBlock = &blocks.front();
  double nearestBound = nearestBlock->squaredDistanceBound(x);
  for (const SegmentBlock& b : blocks) {
    const double bound = b.squaredDistanceBound(x);
    if (bound < nearestBound) {
      nearestBound = bound;
      nearestBlock = &b;
    }
  }
  std::size_t likeliest = nearestBlock->first;
  double likeliestBound = distanceBound(in, likeliest, x);
  for (std::size_t i = nearestBlock->first + 1; i < nearestBlock->last; ++i) {
    const double bound = distanceBound(in, i, x);
    if (bound < likeliestBound) {
      likeliestBound = bound;
      likeliest = i;
    }
  }
  double t = 0.0;
  const double reachable = distanceOn(likeliest, t);
  const double within = reachable + boundRoom(reachable, x);
  const double withinSquared = within * within;
  double best = INFINITY;
  for (const SegmentBlock& b : blocks) {
    if (b.squaredDistanceBound(x) > withinSquared) continue;
    for (std::size_t i = b.first; i < b.last; ++i) {
      if (beyondSegment(in, i, x, within)) continue;
      const double d = distanceOn(i, t);
      if (d < best) {
        best = d;
        cut = {static_cast<int>(i), t};
      }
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

// A transition's vertices appended to `out` as converting its arcs there would: the first one
// joins the piece before, the others follow.
// Fitting a transition by arcs is the costly part of a conversion, and an alignment's transitions
// are converted again each time its curve is: the vertices are kept per transition, by what defines it.
void appendTransition(const lumo::GeClothoidCurve3d& transition, Vertices& out) {
  static lumo::standin::ExactMemo<7, std::shared_ptr<const Vertices>> memo;
  const lumo::GePoint3d start = transition.startPoint();
  const std::shared_ptr<const Vertices> own =
      memo.get({start.x, start.y, start.z, transition.startDirection(), transition.startCurvature(),
                transition.endCurvature(), transition.length()},
               [&] { return std::make_shared<const Vertices>(transitionVertices(transition)); });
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

using Blocks = std::vector<SegmentBlock>;

// A composite handed out again and again as copies that share one list of pieces (an alignment's
// curve is) is converted again each time: the vertices of a shared list are kept, for the few
// lists converted last, most recent first. A list is told by its owner and its number of pieces,
// without reading it, so a list that another thread is appending to is never touched here.
// Those vertices are then cut again each time: the runs of segments of kept vertices are laid out
// once, for any polyline that holds exactly the same bytes (one comparison, far cheaper than the
// layout).
class SharedListMemo {
 public:
  std::shared_ptr<const Vertices> find(const std::shared_ptr<const void>& list, std::size_t size) {
    const std::lock_guard<std::mutex> guard(lock_);
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i].size != size || !sameOwner(kept_[i].list, list)) continue;
      std::rotate(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(i),
                  kept_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return kept_.front().vertices;
    }
    return nullptr;
  }

  void keep(const std::shared_ptr<const void>& list, std::size_t size, std::shared_ptr<const Vertices> vertices) {
    const std::lock_guard<std::mutex> guard(lock_);
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Entry& e) { return e.list.expired(); }),
                kept_.end());
    if (kept_.size() >= kMaxKept) kept_.pop_back();
    kept_.insert(kept_.begin(), Entry{list, size, std::move(vertices), nullptr});
  }

  // The runs of `in` when it holds the vertices of a kept conversion; null otherwise.
  std::shared_ptr<const Blocks> blocksOfKept(const Vertices& in) {
    const std::lock_guard<std::mutex> guard(lock_);
    for (Entry& e : kept_) {
      if (!sameBytes(*e.vertices, in)) continue;
      if (!e.blocks) e.blocks = std::make_shared<const Blocks>(blocksOf(*e.vertices));
      return e.blocks;
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kMaxKept = 8;
  struct Entry {
    std::weak_ptr<const void> list;
    std::size_t size;
    std::shared_ptr<const Vertices> vertices;
    std::shared_ptr<const Blocks> blocks;  // laid out when first cut
  };
  static bool sameOwner(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  static bool sameBytes(const Vertices& a, const Vertices& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(CRd3dVertexAndBulge)) == 0;
  }

  std::mutex lock_;
  std::vector<Entry> kept_;
};

SharedListMemo& sharedListMemo() {
  static SharedListMemo memo;
  return memo;
}

}  // namespace

std::vector<CRd3dVertexAndBulge> ConvertGeCurve3dToPts(const lumo::GeCurve3d* curve) {
  Vertices out;
  if (!curve) return out;
  if (curve->kind() != lumo::GeCurve3d::kCompositeCurve3d ||
      !lumo::standin::sharesPieces(static_cast<const lumo::GeCompositeCurve3d&>(*curve))) {
    appendCurve(*curve, out);
    return out;
  }
  const auto& composite = static_cast<const lumo::GeCompositeCurve3d&>(*curve);
  SharedListMemo& memo = sharedListMemo();
  const std::shared_ptr<const void> list = lumo::standin::pieceList(composite);
  const auto size = static_cast<std::size_t>(composite.numCurves());
  if (const std::shared_ptr<const Vertices> kept = memo.find(list, size)) return *kept;
  appendCurve(*curve, out);
  memo.keep(list, size, std::make_shared<const Vertices>(out));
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
  std::shared_ptr<const Blocks> blocks = sharedListMemo().blocksOfKept(in);
  if (!blocks) blocks = std::make_shared<const Blocks>(blocksOf(in));
  Cut a;
  Cut b;
  if (!nearestCut(in, *blocks, from, a) || !nearestCut(in, *blocks, to, b)) return false;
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
