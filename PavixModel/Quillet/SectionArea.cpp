// Fill and cut areas of a cross-section between its ground line and its earthwork outline, and the
// area that its cut steps excavate.
//
// Words used here:
//   section line      a straight line of the section between two of its points, carrying codes
//   ground line       the terrain in the section (code 36), left to right
//   earthwork outline the design lines whose area against the ground is measured (code 19)
//   fill / cut        area where the ground lies below / above the outline
//   fill segment      a piece of ground line below the outline; a run is a stretch of it in the slope band
//   cut step          the staircase cut into the ground under the fill (code 48): treads are its
//                     horizontal lines, risers its vertical ones
#include "Quillet/RoadSectionUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/GeometryTypes.h"
#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Zorit/Constants.h"
#include "Zorit/MathUtils.h"

namespace pavix {
namespace {

constexpr double kSplitMerge = 0.01;      // crossing points this close are one split
constexpr double kRangeTolerance = 0.001;  // x range and distinct-elevation tolerance
constexpr double kVertexTolerance = 1e-6;  // an x this close to a vertex takes the vertex's y
constexpr double kLevelTolerance = 0.001;  // a step line this close to the ground lies on it

CRdVec2d toVec(const SectionPoint& p) { return CRdVec2d(p.x, p.y); }

// The value of a step line at x.
double lineYAt(const CRdVec2d& a, const CRdVec2d& b, double x) {
  return RoadSectionUtils::InterpolateLineY(a.x, a.y, b.x, b.y, x);
}

double zeroWhenTiny(double d) { return std::fabs(d) <= kLevelTolerance ? 0.0 : d; }

// Where the ground piece p-q crosses the step segment s-e. In the plane two lines that are not
// parallel meet, so their closest points coincide and are the crossing; it counts only when it
// lies on both segments.
bool segmentCrossing(const CRdVec2d& p, const CRdVec2d& q, const CRdVec2d& s, const CRdVec2d& e, CRdVec2d& crossing) {
  const double d1x = q.x - p.x, d1y = q.y - p.y;
  const double d2x = e.x - s.x, d2y = e.y - s.y;
  const double len1 = std::hypot(d1x, d1y), len2 = std::hypot(d2x, d2y);
  const double cross = d1x * d2y - d1y * d2x;
  // Parallel within 1e-12: the sine of the angle between the directions, compared without
  // dividing, so that a zero-length segment counts as parallel too.
  if (!(std::fabs(cross) > 1e-12 * len1 * len2)) return false;
  const double t = ((s.x - p.x) * d2y - (s.y - p.y) * d2x) / cross;
  const CRdVec2d x(p.x + t * d1x, p.y + t * d1y);
  const auto onSegment = [&x](const CRdVec2d& from, double dx, double dy, double length) {
    const double ox = x.x - from.x, oy = x.y - from.y;
    const double distance = std::hypot(ox, oy);
    return distance <= 1e-12 || (ox * dx + oy * dy > 0.0 && distance <= length + 1e-12);
  };
  if (!onSegment(p, d1x, d1y, len1) || !onSegment(s, d2x, d2y, len2)) return false;
  crossing = x;
  return true;
}

// Adds an area to the total above the ground or to the one below it.
void addToSide(double area, bool aboveGround, double* above, double* below) { *(aboveGround ? above : below) += area; }

// The crossing x of the ground and the outline, from the float polygon kernel.
std::vector<float> crossingXs(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline) {
  std::vector<float> xs;
  for (const detail::FloatPoint& p : detail::crossingPoints(ground, outline)) xs.push_back(p.x());
  return xs;
}

// The first piece k of a line with x_k < x <= x_k+1; false when there is none.
bool findPieceAt(const std::vector<CRdVec2d>& line, double x, std::size_t& k) {
  for (k = 0; k + 1 < line.size(); ++k) {
    if (line[k].x < x && x <= line[k + 1].x) return true;
  }
  return false;
}

}  // namespace

namespace RoadSectionUtils {

void ClipPolylineAtX(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out) {
  if (line.empty()) return;
  std::vector<CRdVec2d> clipped;
  std::size_t k = 0;
  // A line with x strictly between its ends always has such a piece; the search is bounded
  // all the same, for lines whose x are not numbers.
  const bool inside = line.front().x < x && x < line.back().x && findPieceAt(line, x, k);
  CRdVec2d cut;
  if (inside) {
    const CRdVec2d& p = line[k];
    const CRdVec2d& q = line[k + 1];
    cut = CRdVec2d(x, p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y));
  }
  if (!keepLeft && inside) clipped.push_back(cut);
  for (const CRdVec2d& p : line) {
    if (keepLeft ? p.x < x : p.x > x) clipped.push_back(p);
  }
  if (keepLeft && inside) clipped.push_back(cut);
  if (&out == &line) {
    out = std::move(clipped);
    return;
  }
  out.insert(out.end(), clipped.begin(), clipped.end());
}

void CalcFillDigArea(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& design, double* fill,
                     double* cut) {
  const double area = detail::closedRingArea(ground, design);
  if (area > 0.0) {
    *cut = area;
    return;
  }
  // 0 - area rather than -area: an empty ring is a fill of +0, not -0, which would print as "-0".
  *fill = 0.0 - area;
}

bool CalcCutStepArea(const CRBSection& section, double* total) {
  std::vector<CRdVec2d> ground;
  section.GetSurfaceLine(ground);
  std::vector<std::shared_ptr<ISectionLine>> steps;
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(ISectionLine::CutStepLine)) steps.push_back(line);
  }
  if (steps.empty() || ground.empty()) return false;
  for (const auto& line : steps) {
    CRdVec2d a = toVec(line->StartPoint());
    CRdVec2d b = toVec(line->EndPoint());
    if (zorit::MathUtils::IsEqual(a.x, b.x, zorit::Constants::DOUBLE_EPS)) continue;
    // The profile under the line is walked from its left end; a line stored right to left would
    // otherwise pass over the ground vertices beneath it.
    if (a.x > b.x) std::swap(a, b);
    double above = 0.0;
    CalcStepLineArea(a, b, ground, &above, total);
  }
  return true;
}

void CalcStepLineArea(const CRdVec2d& a, const CRdVec2d& b, const std::vector<CRdVec2d>& ground, double* above,
                      double* below) {
  if (ground.size() < 2) {
    *above = 0.0;
    *below = 0.0;
    return;
  }
  std::vector<CRdVec2d> profile;
  CRdVec2d start(ground.front().x, lineYAt(a, b, ground.front().x));
  if (IsInPolylineXRange(a.x, ground)) {
    double y = 0.0;
    if (!GetPolylineYAtX(a.x, &y, ground, true)) return;
    start = a;
    profile.emplace_back(a.x, y);
  }
  for (const CRdVec2d& p : ground) {
    if (a.x < p.x && p.x < b.x) profile.push_back(p);
  }
  CRdVec2d end(ground.back().x, lineYAt(a, b, ground.back().x));
  if (IsInPolylineXRange(b.x, ground)) {
    double y = 0.0;
    if (!GetPolylineYAtX(b.x, &y, ground, true)) return;
    end = b;
    profile.emplace_back(b.x, y);
  }
  double prev = start.y;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const CRdVec2d& p = profile[i];
    const CRdVec2d& q = profile[i + 1];
    const double lq = lineYAt(a, b, q.x);
    const double d1 = zeroWhenTiny(prev - p.y);
    const double d2 = zeroWhenTiny(lq - q.y);
    const double width = std::fabs(q.x - p.x);
    if (d1 * d2 > 0.0) {
      addToSide((std::fabs(d1) + std::fabs(d2)) * width / 2.0, d1 > 0.0, above, below);
    } else if (d1 * d2 < 0.0) {
      CRdVec2d x;
      if (segmentCrossing(p, q, start, end, x)) {
        addToSide(std::fabs(x.x - p.x) * std::fabs(d1) / 2.0, d1 > 0.0, above, below);
        addToSide(std::fabs(q.x - x.x) * std::fabs(d2) / 2.0, d2 > 0.0, above, below);
      }
    } else {
      addToSide(std::max(std::fabs(d1), std::fabs(d2)) * width / 2.0, std::max(d1, d2) > 0.0, above, below);
    }
    prev = lq;
  }
}

bool IsInPolylineXRange(double x, const std::vector<CRdVec2d>& line) {
  if (line.size() < 2) return false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i].x - kRangeTolerance <= x && x <= line[i + 1].x + kRangeTolerance) return true;
  }
  return false;
}

bool GetPolylineYAtX(double x, double* y, const std::vector<CRdVec2d>& line, bool highest) {
  if (line.size() < 2 || !IsInPolylineXRange(x, line)) return false;
  std::vector<double> candidates;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    if (detail::samePointWithin(p, q, kRangeTolerance)) continue;
    double candidate = 0.0;
    if (std::fabs(x - p.x) <= kVertexTolerance) {
      candidate = p.y;
    } else if (std::fabs(x - q.x) <= kVertexTolerance) {
      candidate = q.y;
    } else if (IsInPolylineXRange(x, {p, q})) {
      candidate = InterpolateLineY(p.x, p.y, q.x, q.y, x);
    } else {
      continue;
    }
    const auto near = [candidate](double c) { return detail::equalWithin(c, candidate, kRangeTolerance); };
    const bool known = std::any_of(candidates.begin(), candidates.end(), near);
    if (!known) candidates.push_back(candidate);
  }
  if (candidates.empty()) return false;
  *y = highest ? *std::max_element(candidates.begin(), candidates.end())
               : *std::min_element(candidates.begin(), candidates.end());
  return true;
}

double InterpolateLineY(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x1 - x2) < 1e-5) return y1;
  return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

bool CalcSectionArea(CRBSection& section, bool withCutSteps) {
  std::vector<CRdVec2d> ground;
  if (!section.GetSurfaceLine(ground)) return false;
  std::vector<CRdVec2d> outline;
  if (!DigStepHandler::GetAllCubicLines(section, outline)) return false;
  double fill = 0.0;
  double cut = 0.0;
  const std::vector<float> crossings = crossingXs(ground, outline);
  if (crossings.empty()) {
    CalcFillDigArea(detail::groundPiece(ground, outline.front().x, outline.back().x), outline, &fill, &cut);
  } else {
    const std::vector<float> splits = detail::splitPositions(outline, crossings);
    for (std::size_t i = 0; i + 1 < splits.size(); ++i) {
      double pieceFill = 0.0;
      double pieceCut = 0.0;
      CalcFillDigArea(detail::groundPiece(ground, splits[i], splits[i + 1]),
                      detail::designPiece(outline, splits[i], splits[i + 1]), &pieceFill, &pieceCut);
      fill += pieceFill;
      cut += pieceCut;
    }
  }
  double stepArea = 0.0;
  const bool hasSteps = withCutSteps && CalcCutStepArea(section, &stepArea);
  if (hasSteps) {
    fill += stepArea;
    cut += stepArea;
  }
  // Every stored value is converted before any is stored: an area beyond float range throws the
  // conversion's overflow and leaves the section's areas as they were.
  const float storedCut = boost::numeric_cast<float>(cut);
  const float storedFill = boost::numeric_cast<float>(fill);
  const float storedStep = boost::numeric_cast<float>(stepArea);
  if (hasSteps) section.SetDigArea(ISectionLine::CutStepLine, storedStep);
  section.SetDigArea(ISectionLine::EarthworkOutline, storedCut);
  section.SetFillArea(ISectionLine::EarthworkOutline, storedFill);
  return true;
}

int CalcSectionsArea(CRBSectionArr& sections, bool withCutSteps) {
  int measured = 0;
  for (CRBSection& section : sections) {
    if (CalcSectionArea(section, withCutSteps)) ++measured;
  }
  return measured;
}

}  // namespace RoadSectionUtils

namespace detail {

std::vector<float> splitPositions(const std::vector<CRdVec2d>& outline, const std::vector<float>& crossingXs) {
  std::vector<float> xs{boost::numeric_cast<float>(outline.front().x), boost::numeric_cast<float>(outline.back().x)};
  xs.insert(xs.end(), crossingXs.begin(), crossingXs.end());
  std::sort(xs.begin(), xs.end(), [](float a, float b) { return lessX(a, b); });
  std::vector<float> kept;
  for (float x : xs) {
    if (kept.empty() || !equalWithin(x, kept.back(), kSplitMerge)) kept.push_back(x);
  }
  return kept;
}

std::vector<CRdVec2d> groundPiece(const std::vector<CRdVec2d>& ground, double xa, double xb) {
  std::vector<CRdVec2d> piece;
  RoadSectionUtils::ClipPolylineAtX(ground, xa, false, piece);
  RoadSectionUtils::ClipPolylineAtX(piece, xb, true, piece);
  return piece;
}

std::vector<CRdVec2d> designPiece(const std::vector<CRdVec2d>& outline, double xa, double xb) {
  std::vector<CRdVec2d> piece;
  std::copy_if(outline.begin(), outline.end(), std::back_inserter(piece),
               [xa, xb](const CRdVec2d& p) { return xa - kSplitMerge < p.x && p.x < xb + kSplitMerge; });
  return piece;
}

}  // namespace detail
}  // namespace pavix
