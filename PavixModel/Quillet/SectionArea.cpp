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

#include "Quillet/detail/GeometryTypes.h"
#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Quillet/detail/SectionLines.h"
#include "Quillet/detail/SectionWork.h"
#include "Zorit/Constants.h"
#include "Zorit/MathUtils.h"

namespace pavix {
namespace {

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

// A ring area as fill or cut: a positive area (the ground above the design) is written to *cut,
// otherwise its size to *fill; only one of the two is written.
void storeFillDig(double area, double* fill, double* cut) {
  if (area > 0.0) {
    *cut = area;
    return;
  }
  // 0 - area rather than -area: an empty ring is a fill of +0, not -0, which would print as "-0".
  *fill = 0.0 - area;
}

// Adds an area to the total above the ground or to the one below it.
void addToSide(double area, bool aboveGround, double* above, double* below) { *(aboveGround ? above : below) += area; }

// The pieces [first, last) of a line, by the index of their first point.
struct PieceRange {
  std::size_t first;
  std::size_t last;
};

PieceRange allPieces(const std::vector<CRdVec2d>& line) { return {0, line.size() < 2 ? 0 : line.size() - 1}; }

// The pieces among which lies every piece that IsInPolylineXRange or GetPolylineYAtX can take for x
// (their ends reach within 0.001 of it): all of them, or for a line whose x are numbers in ascending
// order (`inOrder`) those whose ends reach within 0.002 and a five-hundredth of |x| of it, found by
// halving. An x that is not a number, or infinite, keeps them all.
PieceRange piecesNear(const std::vector<CRdVec2d>& line, double x, bool inOrder) {
  if (!inOrder || line.size() < 2) return allPieces(line);
  const double reach = 0.002 * (1.0 + std::fabs(x));
  const auto from = std::lower_bound(line.begin(), line.end(), x - reach,
                                     [](const CRdVec2d& p, double v) { return p.x < v; });
  const auto to = std::upper_bound(line.begin(), line.end(), x + reach,
                                   [](double v, const CRdVec2d& p) { return v < p.x; });
  const std::size_t first = from == line.begin() ? 0 : static_cast<std::size_t>(from - line.begin()) - 1;
  const std::size_t last = std::min(line.size() - 1, static_cast<std::size_t>(to - line.begin()));
  return {first, std::max(first, last)};
}

// IsInPolylineXRange looking only at the pieces in `range`.
bool inXRange(double x, const std::vector<CRdVec2d>& line, PieceRange range) {
  for (std::size_t i = range.first; i < range.last; ++i) {
    if (line[i].x - kRangeTolerance <= x && x <= line[i + 1].x + kRangeTolerance) return true;
  }
  return false;
}

// GetPolylineYAtX looking only at the pieces in `range`, which must hold every piece that can
// give a candidate at x.
bool yAtX(double x, double* y, const std::vector<CRdVec2d>& line, bool highest, PieceRange range) {
  if (line.size() < 2 || !inXRange(x, line, range)) return false;
  std::vector<double> candidates;
  for (std::size_t i = range.first; i < range.last; ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    if (detail::samePointWithin(p, q, kRangeTolerance)) continue;
    double candidate = 0.0;
    if (std::fabs(x - p.x) <= kVertexTolerance) {
      candidate = p.y;
    } else if (std::fabs(x - q.x) <= kVertexTolerance) {
      candidate = q.y;
    } else if (p.x - kRangeTolerance <= x && x <= q.x + kRangeTolerance) {
      // x lies in the piece's range as IsInPolylineXRange measures it, without a list of two points.
      candidate = RoadSectionUtils::InterpolateLineY(p.x, p.y, q.x, q.y, x);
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

// Appends the points of `line` with xa < x < xb, in line order; for a line in ascending x
// (`inOrder`) they are one stretch, found by halving.
void appendPointsBetween(const std::vector<CRdVec2d>& line, double xa, double xb, bool inOrder,
                         std::vector<CRdVec2d>& out) {
  if (!inOrder) {
    for (const CRdVec2d& p : line) {
      if (xa < p.x && p.x < xb) out.push_back(p);
    }
    return;
  }
  const auto from = std::upper_bound(line.begin(), line.end(), xa, [](double v, const CRdVec2d& p) { return v < p.x; });
  const auto to = std::lower_bound(line.begin(), line.end(), xb, [](const CRdVec2d& p, double v) { return p.x < v; });
  if (from < to) out.insert(out.end(), from, to);
}

// CalcStepLineArea with the profile under the line built in `profile`, which it clears first.
// `inOrder`: the ground's x are numbers in ascending order, so the ground near an x is found by
// halving.
void stepLineArea(const CRdVec2d& a, const CRdVec2d& b, const std::vector<CRdVec2d>& ground, double* above,
                  double* below, std::vector<CRdVec2d>& profile, bool inOrder) {
  if (ground.size() < 2) {
    *above = 0.0;
    *below = 0.0;
    return;
  }
  profile.clear();
  CRdVec2d start(ground.front().x, lineYAt(a, b, ground.front().x));
  const PieceRange nearA = piecesNear(ground, a.x, inOrder);
  if (inXRange(a.x, ground, nearA)) {
    double y = 0.0;
    if (!yAtX(a.x, &y, ground, true, nearA)) return;
    start = a;
    profile.emplace_back(a.x, y);
  }
  appendPointsBetween(ground, a.x, b.x, inOrder, profile);
  CRdVec2d end(ground.back().x, lineYAt(a, b, ground.back().x));
  const PieceRange nearB = piecesNear(ground, b.x, inOrder);
  if (inXRange(b.x, ground, nearB)) {
    double y = 0.0;
    if (!yAtX(b.x, &y, ground, true, nearB)) return;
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

// CalcCutStepArea in the buffers of `work`: the ground line read into work.ground, the code-48
// lines gathered in work.stepLines.
bool cutStepArea(const CRBSection& section, double* total, detail::SectionWork& work) {
  std::vector<CRdVec2d>& ground = work.ground;
  // Emptied first, as the host is handed an empty line.
  ground.clear();
  section.GetSurfaceLine(ground);
  std::vector<const ISectionLine*>& steps = work.stepLines;
  detail::linesWithCode(section, ISectionLine::CutStepLine, steps);
  if (steps.empty() || ground.empty()) return false;
  const bool inOrder = detail::ascendingX(ground);
  for (const ISectionLine* line : steps) {
    CRdVec2d a = toVec(line->StartPoint());
    CRdVec2d b = toVec(line->EndPoint());
    if (zorit::MathUtils::IsEqual(a.x, b.x, zorit::Constants::DOUBLE_EPS)) continue;
    // The profile under the line is walked from its left end; a line stored right to left would
    // otherwise pass over the ground vertices beneath it.
    if (a.x > b.x) std::swap(a, b);
    double above = 0.0;
    stepLineArea(a, b, ground, &above, total, work.profile, inOrder);
  }
  return true;
}

bool holdsNaN(const std::vector<CRdVec2d>& line) {
  return std::any_of(line.begin(), line.end(), [](const CRdVec2d& p) { return std::isnan(p.x) || std::isnan(p.y); });
}

}  // namespace

namespace RoadSectionUtils {

void ClipPolylineAtX(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out) {
  if (&out != &line) {
    detail::appendClipped(line, x, keepLeft, out);
    return;
  }
  std::vector<CRdVec2d> clipped;
  detail::appendClipped(line, x, keepLeft, clipped);
  if (!line.empty()) out = std::move(clipped);
}

void CalcFillDigArea(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& design, double* fill,
                     double* cut) {
  detail::FloatPolygon polygon;
  storeFillDig(detail::closedRingArea(ground, design, polygon), fill, cut);
}

bool CalcCutStepArea(const CRBSection& section, double* total) {
  detail::SectionWork work;
  return cutStepArea(section, total, work);
}

void CalcStepLineArea(const CRdVec2d& a, const CRdVec2d& b, const std::vector<CRdVec2d>& ground, double* above,
                      double* below) {
  std::vector<CRdVec2d> profile;
  stepLineArea(a, b, ground, above, below, profile, false);
}

bool IsInPolylineXRange(double x, const std::vector<CRdVec2d>& line) {
  if (line.size() < 2) return false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i].x - kRangeTolerance <= x && x <= line[i + 1].x + kRangeTolerance) return true;
  }
  return false;
}

bool GetPolylineYAtX(double x, double* y, const std::vector<CRdVec2d>& line, bool highest) {
  return yAtX(x, y, line, highest, allPieces(line));
}

double InterpolateLineY(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x1 - x2) < 1e-5) return y1;
  return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

bool CalcSectionArea(CRBSection& section, bool withCutSteps) {
  detail::SectionWork work;
  return detail::calcSectionArea(section, withCutSteps, work);
}

int CalcSectionsArea(CRBSectionArr& sections, bool withCutSteps) {
  // The lines and pieces of each section are built in buffers that the next section reuses.
  detail::SectionWork work;
  int measured = 0;
  for (CRBSection& section : sections) {
    if (detail::calcSectionArea(section, withCutSteps, work)) ++measured;
  }
  return measured;
}

}  // namespace RoadSectionUtils

namespace detail {

bool calcSectionArea(CRBSection& section, bool withCutSteps, SectionWork& work) {
  std::vector<CRdVec2d>& ground = work.ground;
  std::vector<CRdVec2d>& outline = work.outline;
  // Emptied first, so that a host that appends to the line it is given still gives this section's.
  ground.clear();
  if (!section.GetSurfaceLine(ground)) return false;
  if (!getAllCubicLines(section, outline, work.outlineWork)) return false;
  // A point that is not a number has no place on either line: the areas would come out as NaN or
  // silently wrong, so the section is not measured and keeps what it held.
  if (holdsNaN(ground) || holdsNaN(outline)) return false;
  double fill = 0.0;
  double cut = 0.0;
  forEachStretchArea(ground, outline, work.pieces, [&](double area) {
    double pieceFill = 0.0;
    double pieceCut = 0.0;
    storeFillDig(area, &pieceFill, &pieceCut);
    fill += pieceFill;
    cut += pieceCut;
  });
  double stepArea = 0.0;
  const bool hasSteps = withCutSteps && cutStepArea(section, &stepArea, work);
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

}  // namespace detail

}  // namespace pavix
