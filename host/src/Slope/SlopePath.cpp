// The path of a fill or cut slope in section coordinates, from the formation edge to the ground.
#include "Slope/SlopePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pavix::detail {

namespace {

// The edge counts as on the ground within this height.
constexpr double kOnGround = 1e-6;
// Parameter slack at segment ends, so that a slope ending exactly on a ground vertex meets it.
constexpr double kEndSlack = 1e-12;
// A bound on slope parts for forms whose berm interval is tiny against the height to cover.
constexpr int kMaxStages = 10000;

double cross(const CRdVec2d& a, const CRdVec2d& b) { return a.x * b.y - a.y * b.x; }

// The first point of the segment p-q (nearest p) on any ground piece; false when there is none.
bool firstCrossing(const CRdVec2d& p, const CRdVec2d& q, const GroundPieces& ground, CRdVec2d& hit) {
  const CRdVec2d r{q.x - p.x, q.y - p.y};
  double best = std::numeric_limits<double>::infinity();
  for (const std::vector<CRdVec2d>& piece : ground) {
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
      const CRdVec2d s{piece[k + 1].x - piece[k].x, piece[k + 1].y - piece[k].y};
      const double denominator = cross(r, s);
      if (denominator == 0.0) continue;  // parallel: a crossing shows on a neighbouring piece
      const CRdVec2d ap{piece[k].x - p.x, piece[k].y - p.y};
      const double u = cross(ap, s) / denominator;  // along the slope segment
      const double v = cross(ap, r) / denominator;  // along the ground piece
      if (u < -kEndSlack || u > 1.0 + kEndSlack || v < -kEndSlack || v > 1.0 + kEndSlack) continue;
      best = std::min(best, std::clamp(u, 0.0, 1.0));
    }
  }
  if (!std::isfinite(best)) return false;
  hit = {p.x + best * r.x, p.y + best * r.y};
  return true;
}

// Walks outwards from the edge over `height` (rise +1: up, -1: down) in slope parts of the berm
// interval, each followed by a berm while height remains. With ground the walk ends at the first
// crossing and gives nothing when there is none.
std::vector<CRdVec2d> walk(const CRdVec2d& edge, int outwards, int rise, const CRBSlopeSubassemblyObj::SlopeForm& form,
                           double height, const GroundPieces* ground) {
  std::vector<CRdVec2d> path{edge};
  const bool berms = form.bermWidth > 0.0 && form.bermInterval > 0.0;
  CRdVec2d at = edge;
  // Extends the path from `at` to `to`; true when it meets the ground on the way, the path then
  // ending at the crossing.
  const auto meetsGroundTowards = [&](const CRdVec2d& to) {
    CRdVec2d hit;
    if (ground && firstCrossing(at, to, *ground, hit)) {
      path.push_back(hit);
      return true;
    }
    path.push_back(to);
    at = to;
    return false;
  };
  double covered = 0.0;
  for (int stage = 0; stage < kMaxStages && covered < height; ++stage) {
    const double h = berms ? std::min(form.bermInterval, height - covered) : height - covered;
    if (meetsGroundTowards({at.x + outwards * form.ratio * h, at.y + rise * h})) return path;
    covered += h;
    if (!berms || covered >= height) continue;
    if (meetsGroundTowards({at.x + outwards * form.bermWidth, at.y})) return path;
  }
  if (ground) return {};
  return path;
}

// Whether the edge lies above the ground under it (a fill) and the height over which a slope from
// it lies beyond every ground point; false when the edge lies on the ground.
bool slopeHeight(const CRdVec2d& edge, const GroundPieces& ground, bool& isFill, double& height) {
  if (ground.empty() || ground.front().empty()) return false;
  const double aboveGround = edge.y - ground.front().front().y;
  if (std::fabs(aboveGround) <= kOnGround) return false;
  double span = 0.0;
  for (const std::vector<CRdVec2d>& piece : ground)
    for (const CRdVec2d& p : piece) span = std::max(span, std::fabs(p.y - edge.y));
  isFill = aboveGround > 0.0;
  height = span + 1.0;
  return true;
}

// The path up to `reach` across from its first point.
std::vector<CRdVec2d> cutAtReach(std::vector<CRdVec2d> path, double reach) {
  for (std::size_t k = 1; k < path.size(); ++k) {
    const double before = std::fabs(path[k - 1].x - path[0].x);
    const double after = std::fabs(path[k].x - path[0].x);
    if (after <= reach) continue;
    const double t = (reach - before) / (after - before);
    path[k] = {path[k - 1].x + t * (path[k].x - path[k - 1].x), path[k - 1].y + t * (path[k].y - path[k - 1].y)};
    path.resize(k + 1);
    break;
  }
  return path;
}

}  // namespace

std::vector<CRdVec2d> slopeToGround(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                    const CRBSlopeSubassemblyObj::SlopeForm& cut, const GroundPieces& ground) {
  bool isFill = false;
  double height = 0.0;
  // Beyond this height the slope lies above (or below) every ground point and cannot meet it.
  if (!slopeHeight(edge, ground, isFill, height)) return {};
  return walk(edge, outwards, isFill ? -1 : 1, isFill ? fill : cut, height, &ground);
}

std::vector<CRdVec2d> slopePastGround(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                      const CRBSlopeSubassemblyObj::SlopeForm& cut, const GroundPieces& ground,
                                      double reach) {
  bool isFill = false;
  double height = 0.0;
  if (!slopeHeight(edge, ground, isFill, height)) return {};
  if (std::fabs(ground.back().back().x - edge.x) >= reach - kOnGround) return {};
  return cutAtReach(walk(edge, outwards, isFill ? -1 : 1, isFill ? fill : cut, height, nullptr), reach);
}

std::vector<CRdVec2d> slopeOfHeight(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                    double height) {
  return walk(edge, outwards, -1, fill, height, nullptr);
}

}  // namespace pavix::detail
