// The path of one side of a section, from the formation edge through ditch and slopes to the ground.
#include "Slope/SlopePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pavix::detail {

namespace {

using Roadside = standin::SlopeDesign::Roadside;
using SlopeForm = standin::SlopeDesign::SlopeForm;
using Ditch = standin::SlopeDesign::Ditch;

// The edge counts as on the ground within this height.
constexpr double kOnGround = 1e-6;
// Parameter slack at segment ends, so that a slope ending exactly on a ground vertex meets it.
constexpr double kEndSlack = 1e-12;
// Where a walk starts on the ground (the edge of a road at ground level, the toe before its
// ditch) the crossing at its own start point is not an end.
constexpr double kPastStart = 1e-9;
// A bound on slope parts for forms whose berm interval is tiny against the height to cover.
constexpr int kMaxStages = 10000;

double cross(const CRdVec2d& a, const CRdVec2d& b) { return a.x * b.y - a.y * b.x; }

// The first point of the segment p-q (nearest p, but past p when `pastStart`) on any ground piece;
// false when there is none.
bool firstCrossing(const CRdVec2d& p, const CRdVec2d& q, const GroundPieces& ground, bool pastStart, CRdVec2d& hit) {
  const CRdVec2d r{q.x - p.x, q.y - p.y};
  const double from = pastStart ? kPastStart : -kEndSlack;
  double best = std::numeric_limits<double>::infinity();
  for (const std::vector<CRdVec2d>& piece : ground) {
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
      const CRdVec2d s{piece[k + 1].x - piece[k].x, piece[k + 1].y - piece[k].y};
      const double denominator = cross(r, s);
      if (denominator == 0.0) continue;  // parallel: a crossing shows on a neighbouring piece
      const CRdVec2d ap{piece[k].x - p.x, piece[k].y - p.y};
      const double u = cross(ap, s) / denominator;  // along the path segment
      const double v = cross(ap, r) / denominator;  // along the ground piece
      if (u < from || u > 1.0 + kEndSlack || v < -kEndSlack || v > 1.0 + kEndSlack) continue;
      best = std::min(best, std::clamp(u, 0.0, 1.0));
    }
  }
  if (!std::isfinite(best)) return false;
  hit = {p.x + best * r.x, p.y + best * r.y};
  return true;
}

// The ground's height at offset x, from the first piece that spans it.
std::optional<double> groundAt(const GroundPieces& ground, double x) {
  for (const std::vector<CRdVec2d>& piece : ground) {
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
      const CRdVec2d& a = piece[k];
      const CRdVec2d& b = piece[k + 1];
      if (std::min(a.x, b.x) > x || std::max(a.x, b.x) < x) continue;
      return a.x == b.x ? a.y : a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    }
  }
  return std::nullopt;
}

// A height beyond which a slope from `from` lies above (or below) every ground point, so that it
// cannot meet the ground any more.
double heightToCover(const GroundPieces& ground, const CRdVec2d& from) {
  double span = 0.0;
  for (const std::vector<CRdVec2d>& piece : ground)
    for (const CRdVec2d& p : piece) span = std::max(span, std::fabs(p.y - from.y));
  return span + 1.0;
}

// A path walked outwards step by step. It ends where it meets the ground or reaches the limit,
// where it is closed vertically down or up to the ground.
class Walk {
 public:
  Walk(const CRdVec2d& start, int outwards, const GroundPieces* ground, std::optional<double> limitX)
      : outwards_(outwards), ground_(ground), limitX_(limitX) {
    path_.points.push_back(start);
    if (limitX_ && outwards_ * (start.x - *limitX_) >= 0.0) stopAtLimit();
  }

  const CRdVec2d& at() const { return path_.points.back(); }
  // Ended on the ground: where the path met it, or closed down or up to it at the limit.
  bool metGround() const { return metGround_; }
  bool reachedLimit() const { return reachedLimit_; }

  // Goes on from the ground where the walk ended, as a ditch at the toe of a fill does.
  void resume() {
    ended_ = metGround_ = false;
    pastStart_ = true;
  }

  // Moves by (across outwards, up); true when the walk has ended on the way.
  bool move(double across, double up, bool inDitch) {
    if (ended_) return true;
    const CRdVec2d& from = at();
    CRdVec2d to{from.x + outwards_ * across, from.y + up};
    bool atLimit = false;
    if (limitX_ && outwards_ * (to.x - *limitX_) > 0.0) {
      const double t = (*limitX_ - from.x) / (to.x - from.x);
      to = {*limitX_, from.y + t * (to.y - from.y)};
      atLimit = true;
    }
    CRdVec2d hit;
    if (ground_ && firstCrossing(from, to, *ground_, pastStart_, hit)) {
      push(hit, inDitch);
      ended_ = metGround_ = true;
      return true;
    }
    pastStart_ = false;
    if (to.x != from.x || to.y != from.y) push(to, inDitch);
    if (atLimit) stopAtLimit();
    return ended_;
  }

  SidePath take() { return std::move(path_); }

 private:
  void push(const CRdVec2d& p, bool inDitch) {
    path_.points.push_back(p);
    path_.inDitch.push_back(inDitch);
  }

  void stopAtLimit() {
    ended_ = reachedLimit_ = true;
    if (!ground_) return;
    const std::optional<double> y = groundAt(*ground_, at().x);
    if (!y) return;
    if (*y != at().y) push({at().x, *y}, false);
    metGround_ = true;
  }

  int outwards_;
  const GroundPieces* ground_;
  std::optional<double> limitX_;
  SidePath path_;
  bool ended_ = false;
  bool metGround_ = false;
  bool reachedLimit_ = false;
  bool pastStart_ = true;
};

// Walks the slope form from where the walk stands, rising (rise +1) or falling (-1), over at most
// `height` in all: listed slope parts, or parts of the berm interval, with berms between them.
void walkSlope(Walk& walk, const SlopeForm& form, int rise, double height) {
  const bool listed = !form.stages.empty();
  const bool berms = form.bermWidth > 0.0 && (listed || form.bermInterval > 0.0);
  double covered = 0.0;
  for (int stage = 0; stage < kMaxStages && covered < height; ++stage) {
    const std::size_t k = static_cast<std::size_t>(stage);
    const bool last = listed ? k + 1 >= form.stages.size() : !berms;
    const double ratio = listed ? form.stages[std::min(k, form.stages.size() - 1)].ratio : form.ratio;
    const double part =
        last ? height - covered : std::min(listed ? form.stages[k].height : form.bermInterval, height - covered);
    if (walk.move(ratio * part, rise * part, false)) return;
    covered += part;
    if (!berms || last || covered >= height) continue;
    if (walk.move(form.bermWidth, 0.0, false)) return;
  }
}

// How deep the ditch bottom lies below `top`, where the ditch starts.
double ditchDepth(const Ditch& ditch, const CRdVec2d& top, std::optional<double> gradeBottom) {
  return gradeBottom ? top.y - *gradeBottom : ditch.depth;
}

// Foreslope and bottom of a ditch `depth` deep from where the walk stands.
void digDitch(Walk& walk, const Ditch& ditch, double depth) {
  walk.move(ditch.foreslope * depth, -depth, true);
  walk.move(ditch.bottomWidth, 0.0, true);
}

bool ditchHere(const Roadside& side, bool fill) {
  if (!side.hasDitch) return false;
  if (side.ditch.where == Ditch::kAlways) return true;
  return side.ditch.where == (fill ? Ditch::kInFill : Ditch::kInCut);
}

std::optional<double> limitX(const Roadside& side, int outwards) {
  if (!side.hasLimit) return std::nullopt;
  return outwards * side.limit;
}

// The walk of a side from the edge, ending where it meets `meet` (the ground, or nothing) or at
// the limit; the ground decides fill or cut and how far a slope may run.
Walk walkSide(const CRdVec2d& edge, int outwards, const Roadside& side, const GroundPieces& ground,
              std::optional<double> gradeBottom, const GroundPieces* meet) {
  const bool fill = edge.y - ground.front().front().y > kOnGround;
  const bool ditch = ditchHere(side, fill);
  Walk walk(edge, outwards, meet, limitX(side, outwards));
  if (!fill) {
    // In cut the ditch's backslope rises back to the edge's height, and the cut slope goes on.
    const double depth = ditch ? ditchDepth(side.ditch, edge, gradeBottom) : 0.0;
    if (depth > kOnGround) {
      digDitch(walk, side.ditch, depth);
      walk.move(side.ditch.backslope * depth, depth, true);
    }
    walkSlope(walk, side.cut, 1, heightToCover(ground, walk.at()));
    return walk;
  }
  walkSlope(walk, side.fill, -1, heightToCover(ground, walk.at()));
  // At the toe the ditch is dug into the ground, its backslope rising to the ground again. Where
  // the ground falls away faster than the foreslope, the ditch would lie in the air and never
  // meet the ground again: the side then ends at the toe, without a ditch.
  const double depth = ditch ? ditchDepth(side.ditch, walk.at(), gradeBottom) : 0.0;
  if (!ditch || !walk.metGround() || walk.reachedLimit() || !(depth > kOnGround)) return walk;
  Walk toToe = walk;
  walk.resume();
  digDitch(walk, side.ditch, depth);
  const double rise = heightToCover(ground, walk.at());
  walk.move(side.ditch.backslope * rise, rise, true);
  return walk.metGround() ? walk : toToe;
}

// Whether there is a side to walk: ground under the edge, and the edge off the ground or a ditch
// dug there.
bool hasSide(const CRdVec2d& edge, const Roadside& side, const GroundPieces& ground) {
  if (ground.empty() || ground.front().empty()) return false;
  const double aboveGround = edge.y - ground.front().front().y;
  return std::fabs(aboveGround) > kOnGround || ditchHere(side, aboveGround > kOnGround);
}

// The path up to `reach` across from its first point.
SidePath cutAtReach(SidePath path, double reach) {
  const std::vector<CRdVec2d>& p = path.points;
  for (std::size_t k = 1; k < p.size(); ++k) {
    const double before = std::fabs(p[k - 1].x - p[0].x);
    const double after = std::fabs(p[k].x - p[0].x);
    if (after <= reach) continue;
    const double t = (reach - before) / (after - before);
    path.points[k] = {p[k - 1].x + t * (p[k].x - p[k - 1].x), p[k - 1].y + t * (p[k].y - p[k - 1].y)};
    path.points.resize(k + 1);
    path.inDitch.resize(k);
    break;
  }
  return path;
}

}  // namespace

SidePath sideToGround(const CRdVec2d& edge, int outwards, const Roadside& side, const GroundPieces& ground,
                      std::optional<double> gradeBottom) {
  if (!hasSide(edge, side, ground)) return {};
  Walk walk = walkSide(edge, outwards, side, ground, gradeBottom, &ground);
  if (!walk.metGround() && !walk.reachedLimit()) return {};
  return walk.take();
}

SidePath sidePastGround(const CRdVec2d& edge, int outwards, const Roadside& side, const GroundPieces& ground,
                        std::optional<double> gradeBottom, double reach) {
  if (!hasSide(edge, side, ground)) return {};
  if (std::fabs(ground.back().back().x - edge.x) >= reach - kOnGround) return {};
  return cutAtReach(walkSide(edge, outwards, side, ground, gradeBottom, nullptr).take(), reach);
}

std::vector<CRdVec2d> slopeOfHeight(const CRdVec2d& edge, int outwards, const Roadside& side, double height) {
  Walk walk(edge, outwards, nullptr, limitX(side, outwards));
  walkSlope(walk, side.fill, -1, height);
  return walk.take().points;
}

}  // namespace pavix::detail
