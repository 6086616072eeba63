// Cut steps (benching) of a cross-section: the fill segments of the ground, the runs in the slope
// band, and the staircase of each run.
//
// Words used here:
//   section line      a straight line of the section between two of its points, carrying codes
//   ground line       the terrain in the section (code 36), sorted left to right
//   earthwork outline the design lines whose area against the ground is measured (code 19)
//   fill segment      a piece of the ground line that lies below the outline
//   run               a stretch of a fill segment whose pieces all have a slope |dy/dx| in the band
//   cut step          the staircase cut into a run (code 48), from the run's first point to its last
//   tread             a horizontal line of the staircase
//   riser             a vertical line of the staircase
//   key point         a ground point where the staircase must turn: an end, a local highest or
//                     lowest point, an end of a level piece
#include "Quillet/DigStepHandler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include <QtCore/QDebug>

#include "Quillet/UniversalTools.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "Quillet/detail/GeometryTypes.h"
#include "Quillet/detail/PolylineHelpers.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Quillet/detail/SectionLines.h"
#include "Quillet/detail/SectionWork.h"
#include "Quillet/detail/UniversalToolsDetail.h"

namespace pavix {
namespace {

constexpr double kVerticalLine = 0.003;  // outline lines with |dx| at most this are vertical
constexpr double kPointTolerance = 0.001;
constexpr double kExtremeTolerance = 0.0001;
constexpr double kSlopeWidening = 0.001;  // the slope band is widened by this on both sides

// Writes one diagnostic line to Qt's debug stream; the computation goes on.
void writeDebugLine(const char* text) {
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
  QMessageLogger().debug() << text << Qt::endl;
#else
  QMessageLogger().debug() << text << endl;
#endif
}

// How many whole spacings fit into span (span >= 0): trunc(span / spacing). A spacing that is not
// positive (no step can be laid), or a quotient that is not finite or does not fit the loop's int,
// divides nothing.
int wholeSteps(double span, double spacing) {
  if (!(spacing > 0.0)) return 0;
  const double quotient = std::trunc(span / spacing);
  if (!std::isfinite(quotient) || quotient < 0.0 || quotient >= static_cast<double>(INT_MAX)) return 0;
  return static_cast<int>(quotient);
}

// A step of no size, a negative or an infinite one, or one that is not a number lays no bench.
bool isUsableStepSize(double size) { return size > 0.0 && std::isfinite(size); }

// The pair of key points a, b bounds no steps: the same index twice, or a level interval.
bool isFlatPair(const std::vector<CRdVec2d>& points, std::size_t a, std::size_t b) {
  return a >= b || detail::equalWithin(points[a].y, points[b].y, kPointTolerance);
}

bool holdsPointNear(const std::vector<CRdVec2d>& line, const CRdVec2d& p) {
  return std::any_of(line.begin(), line.end(),
                     [&p](const CRdVec2d& q) { return detail::samePointWithin(p, q, kPointTolerance); });
}

// Points gathered once each (within 0.001), in the order they come. While they come in ascending
// x, as the points of a ground line do, only the last few can be near a new one: a point more than
// twice the tolerance to the left of it rules out all before it, so the search stops there.
class PointSet {
 public:
  bool empty() const { return points_.empty(); }

  void add(const CRdVec2d& p) {
    if (holdsNear(p)) return;
    if (std::isnan(p.x) || (!points_.empty() && p.x < points_.back().x)) ascending_ = false;
    points_.push_back(p);
  }

  // The points gathered; the set is empty afterwards.
  std::vector<CRdVec2d> take() {
    ascending_ = true;
    return std::exchange(points_, {});
  }

 private:
  bool holdsNear(const CRdVec2d& p) const {
    if (!ascending_ || std::isnan(p.x)) return holdsPointNear(points_, p);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
      if (it->x < p.x - 2.0 * kPointTolerance) return false;
      if (detail::samePointWithin(p, *it, kPointTolerance)) return true;
    }
    return false;
  }

  std::vector<CRdVec2d> points_;
  bool ascending_ = true;
};

// Whether the points where a vertical line meets the ground are one point: all the same within
// 0.001 as the first. Over a short vertical piece of the ground they differ.
bool isOneGroundPoint(const std::vector<CRdVec2d>& hits) {
  return !hits.empty() && std::all_of(hits.begin(), hits.end(), [&hits](const CRdVec2d& h) {
    return detail::samePointWithin(h, hits.front(), kPointTolerance);
  });
}

// The staircase's points, each once. A step point is often laid twice (an end shared by two
// intervals, a sample on a key point, points of one x in either order), and a repeat would become
// a cut-step line of no length: a point the same within 0.001 as the last one kept is left out.
// The last point, the run's end, still ends the staircase: it takes the place of the one kept
// before it, or follows the run's start when that is the only one kept and not the very same
// point.
std::vector<CRdVec2d> distinctPoints(const std::vector<CRdVec2d>& stairs) {
  std::vector<CRdVec2d> kept;
  for (std::size_t i = 0; i < stairs.size(); ++i) {
    const CRdVec2d& p = stairs[i];
    if (kept.empty() || !detail::samePointWithin(p, kept.back(), kPointTolerance)) {
      kept.push_back(p);
    } else if (i + 1 == stairs.size()) {
      if (kept.size() > 1) {
        kept.back() = p;
      } else if (!(p == kept.back())) {
        kept.push_back(p);
      }
    }
  }
  return kept;
}

// The x of the level crossing in height mode: the one crossing, or of several the nearest one
// beyond lastX, but no farther than the interval's end. False when no crossing can be used.
bool levelCrossingX(const std::vector<CRdVec2d>& crossings, double lastX, double endX, double& x) {
  if (crossings.size() == 1) {
    x = crossings.front().x;
    return true;
  }
  bool found = false;
  double nearest = 0.0;
  for (const CRdVec2d& c : crossings) {
    if (c.x > lastX && (!found || c.x < nearest)) {
      nearest = c.x;
      found = true;
    }
  }
  if (!found) return false;
  x = std::min(nearest, endX);
  return true;
}

bool hasSlopeInBand(const CRdVec2d& p, const CRdVec2d& q, double minSlope, double maxSlope) {
  // A vertical piece has no finite slope and lies outside the band.
  if (p.x == q.x) return false;
  const double s = std::fabs((p.y - q.y) / (p.x - q.x));
  return s > minSlope - kSlopeWidening && s < maxSlope + kSlopeWidening;
}

// The outline's point indices from the code-19 lines sorted by start x, vertical lines left out,
// indices outside the point list dropped and consecutive repeats collapsed, into work.indices
// (replaced); work.lines is the buffer the code-19 lines are sorted in.
void outlineIndices(const CRBSection& section, detail::OutlineWork& work) {
  std::vector<const ISectionLine*>& lines = work.lines;
  std::vector<int>& indices = work.indices;
  detail::linesWithCode(section, ISectionLine::EarthworkOutline, lines);
  std::sort(lines.begin(), lines.end(),
            [](const auto& a, const auto& b) { return detail::lessX(a->StartPoint().x, b->StartPoint().x); });
  indices.clear();
  for (const auto& line : lines) {
    if (detail::equalWithin(line->StartPoint().x, line->EndPoint().x, kVerticalLine)) continue;
    indices.push_back(line->StartIndex());
    indices.push_back(line->EndIndex());
  }
  const int count = static_cast<int>(section.GetPoints().size());
  indices.erase(std::remove_if(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }),
                indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

}  // namespace

namespace DigStepHandler {

bool DealStakeCutStep(const SCutStepInfo& info, CRBSection& section, std::vector<std::vector<CRdVec2d>>& steps) {
  detail::SectionWork work;
  return detail::dealStakeCutStep(info, section, steps, work);
}

bool GetAllCubicLines(const CRBSection& section, std::vector<CRdVec2d>& outline) {
  detail::OutlineWork work;
  return detail::getAllCubicLines(section, outline, work);
}

void GetAllFillSegments(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline,
                        std::vector<std::vector<CRdVec2d>>& segments) {
  detail::PieceWork work;
  detail::getAllFillSegments(ground, outline, segments, work);
}

bool AutoCaclStepArr(std::vector<CRdVec2d>& stairs, const std::vector<CRdVec2d>& run, bool byWidth,
                     double stepWidth, double stepHeight) {
  // Without a usable spacing the run would become one riser of its full height and one tread of
  // its full width: no bench, so none is laid.
  if (!isUsableStepSize(byWidth ? stepWidth : stepHeight)) {
    stairs.clear();
    return true;
  }
  if (run.size() < 2) {
    stairs = run;
    return true;
  }
  std::vector<CRdVec2d> points{run.front()};
  const std::vector<CRdVec2d> inner = GetInnerPoints(run);
  points.insert(points.end(), inner.begin(), inner.end());
  points.push_back(run.back());
  detail::sortByX(points);
  const std::vector<CRdVec2d> stepPts =
      byWidth ? CalcStepPtsByWidth(points, stepWidth) : CalcStepPtsByHeight(points, stepHeight);
  stairs = BuildStepLine(stepPts);
  return true;
}

std::vector<CRdVec2d> GetInnerPoints(const std::vector<CRdVec2d>& run) {
  PointSet inner;
  if (run.empty()) return inner.take();
  const CRdVec2d& f = run.front();
  const CRdVec2d& l = run.back();
  for (const CRdVec2d& p : run) {
    const bool between = l.x > f.x ? (p.x - f.x > kPointTolerance && l.x - p.x > kPointTolerance)
                                   : (p.x - l.x > kPointTolerance && f.x - p.x > kPointTolerance);
    if (between) inner.add(p);
  }
  return inner.take();
}

std::vector<CRdVec2d> CalcStepPtsByWidth(const std::vector<CRdVec2d>& points, double width) {
  std::vector<CRdVec2d> stepPts;
  if (points.empty()) return stepPts;
  const std::vector<std::size_t> keys = detail::keyIndices(points);
  std::vector<CRdVec2d> hits;
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    const std::size_t a = keys[k];
    const std::size_t b = keys[k + 1];
    stepPts.push_back(points[a]);
    if (isFlatPair(points, a, b)) continue;
    const int m = wholeSteps(std::fabs(points[a].x - points[b].x), width);
    for (int j = 1; j <= m; ++j) {
      hits.clear();
      const CRdVec2d sample(points[a].x + j * width, 0.0);
      UniversalTools::GetVerProjectivePointOnSurface(sample, points, hits);
      if (isOneGroundPoint(hits)) {
        stepPts.push_back(hits.front());
      } else {
        writeDebugLine("GET JIAODIAN ERROR!!!");
      }
    }
  }
  stepPts.push_back(points.back());
  detail::sortByX(stepPts);
  return stepPts;
}

std::vector<CRdVec2d> CalcStepPtsByHeight(const std::vector<CRdVec2d>& points, double height) {
  std::vector<CRdVec2d> stepPts;
  if (points.empty()) return stepPts;
  const std::vector<std::size_t> keys = detail::keyIndices(points);
  std::vector<CRdVec2d> hits;
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    const std::size_t a = keys[k];
    const std::size_t b = keys[k + 1];
    stepPts.push_back(points[a]);
    if (isFlatPair(points, a, b)) continue;
    const int m = wholeSteps(std::fabs(points[a].y - points[b].y), height);
    const double step = points[b].y > points[a].y ? height : -height;
    double lastX = points[a].x;
    for (int j = 1; j <= m; ++j) {
      const double y = points[a].y + j * step;
      hits.clear();
      if (UniversalTools::GetHorProjectivePointOnSurface(CRdVec2d(0.0, y), points, hits) == 0) {
        writeDebugLine("Error...");
        continue;
      }
      double x = points[b].x;
      if (!levelCrossingX(hits, lastX, points[b].x, x)) continue;
      lastX = x;
      stepPts.emplace_back(x, y);
    }
    stepPts.push_back(points[b]);
  }
  stepPts.push_back(points.back());
  detail::sortByX(stepPts);
  return stepPts;
}

std::vector<CRdVec2d> BuildStepLine(const std::vector<CRdVec2d>& stepPts) {
  std::vector<CRdVec2d> stairs;
  if (stepPts.empty()) return stairs;
  stairs.push_back(stepPts.front());
  for (std::size_t i = 1; i < stepPts.size(); ++i) {
    const CRdVec2d& prev = stepPts[i - 1];
    const CRdVec2d& cur = stepPts[i];
    const bool straight = detail::equalWithin(prev.x, cur.x, kPointTolerance) ||
                          detail::equalWithin(prev.y, cur.y, kPointTolerance);
    if (!straight) {
      // Falling ground: riser first at the upper point, then the tread at the lower level; rising
      // ground: tread first at the lower level, then the riser at the upper point. Either way the
      // corner lies below the ground piece between the two points.
      stairs.push_back(prev.y > cur.y ? CRdVec2d(prev.x, cur.y) : CRdVec2d(cur.x, prev.y));
    }
    stairs.push_back(cur);
  }
  RemoveVerticalMidPts(stairs);
  return distinctPoints(stairs);
}

void RemoveVerticalMidPts(std::vector<CRdVec2d>& line) {
  if (line.size() < 3) return;
  for (std::size_t i = line.size() - 2; i >= 1; --i) {
    if (detail::equalWithin(line[i].x, line[i - 1].x, kPointTolerance) &&
        detail::equalWithin(line[i].x, line[i + 1].x, kPointTolerance)) {
      line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void FilterStepSegments(std::vector<std::vector<CRdVec2d>>& segments, double minSlope, double maxSlope) {
  std::vector<std::vector<CRdVec2d>> runs;
  for (const auto& segment : segments) {
    if (segment.size() < 2) continue;
    PointSet run;
    for (std::size_t i = 0; i + 1 < segment.size(); ++i) {
      if (hasSlopeInBand(segment[i], segment[i + 1], minSlope, maxSlope)) {
        run.add(segment[i]);
        run.add(segment[i + 1]);
      } else if (!run.empty()) {
        runs.push_back(run.take());
      }
    }
    if (!run.empty()) runs.push_back(run.take());
  }
  segments = std::move(runs);
}

double CalcClosedArea(const std::vector<CRdVec2d>& a, const std::vector<CRdVec2d>& b) {
  detail::FloatPolygon polygon;
  return detail::closedRingArea(a, b, polygon);
}

}  // namespace DigStepHandler

namespace detail {

bool dealStakeCutStep(const SCutStepInfo& info, CRBSection& section, std::vector<std::vector<CRdVec2d>>& steps,
                      SectionWork& work) {
  if (section.isEmpty()) return false;
  section.ClearDigStepLine();
  std::vector<CRdVec2d>& ground = work.ground;
  ground.clear();
  section.GetSurfaceLine(ground);
  sortByX(ground);
  std::vector<CRdVec2d>& outline = work.outline;
  if (!getAllCubicLines(section, outline, work.outlineWork)) return false;
  sortByX(outline);
  std::vector<std::vector<CRdVec2d>> runs;
  getAllFillSegments(ground, outline, runs, work.pieces);
  if (runs.empty()) return false;
  DigStepHandler::FilterStepSegments(runs, info.minSlope, info.maxSlope);
  if (runs.empty()) return false;
  if (!isUsableStepSize(info.byWidth ? info.stepWidth : info.stepHeight)) return false;
  for (const auto& run : runs) {
    if (run.size() < 2) continue;
    std::vector<CRdVec2d> stairs;
    DigStepHandler::AutoCaclStepArr(stairs, run, info.byWidth, info.stepWidth, info.stepHeight);
    steps.push_back(std::move(stairs));
  }
  return true;
}

bool getAllCubicLines(const CRBSection& section, std::vector<CRdVec2d>& outline, OutlineWork& work) {
  outlineIndices(section, work);
  if (work.indices.empty()) return false;
  outline.clear();
  for (int i : work.indices) {
    const SectionPoint& p = section.GetPoints()[static_cast<std::size_t>(i)];
    outline.emplace_back(p.x, p.y);
  }
  return true;
}

void getAllFillSegments(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline,
                        std::vector<std::vector<CRdVec2d>>& segments, PieceWork& work) {
  segments.clear();
  // A ring of negative area has its ground below the outline: a fill segment.
  forEachStretch(ground, outline, work, [&](double area) {
    if (area < 0.0) segments.push_back(work.ground);
  });
}

std::vector<std::size_t> keyIndices(const std::vector<CRdVec2d>& points) {
  const std::size_t n = points.size();
  if (n == 0) return {};
  std::vector<std::size_t> keys{0};
  // The first piece is tested for level like every other one; only its start is an end already.
  if (n > 1 && equalWithin(points[0].y, points[1].y, kPointTolerance)) {
    keys.push_back(0);
    keys.push_back(1);
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double before = points[i - 1].y, here = points[i].y, after = points[i + 1].y;
    if (std::fabs(before - here) + std::fabs(here - after) - std::fabs(before - after) > kExtremeTolerance) {
      keys.push_back(i);
    }
    if (equalWithin(here, after, kPointTolerance)) {
      keys.push_back(i);
      keys.push_back(i + 1);
    }
  }
  keys.push_back(n - 1);
  return keys;
}

}  // namespace detail
}  // namespace pavix
