// The section rules written out literally, step by step and without shortcuts: clipping, ring
// areas, crossing points, fill and cut of a section, the area under cut-step lines, fill segments,
// the slope filter, the two projections and the cut-step staircase. The differential test holds
// the library's faster code against it. Plain loops over every point and piece; floats and
// numeric_cast wherever the rules work in single precision. The rules' own amendments are part of
// it: a step size that is not positive or finite lays no staircase, and one whose quotient is too
// large for an int adds no intermediate step point; a NaN x sorts last; a cut-step line is
// measured from its left end; an empty ring is a fill of +0; an empty ground line measures no
// ring; a ground piece keeps a ground end lying exactly at its split position; the vertical
// projection gives the point of a level piece and each point once; the first piece is tested for
// level among the key indices; projection hits within 0.001 of each other are one step point; the
// staircase gives each point once.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "PavixCore/CRBSection.h"
#include "PavixCore/ISectionLine.h"
#include "Quillet/SCutStepInfo.h"
#include "Zorit/CRdVec2d.h"
#include "Zorit/Constants.h"
#include "Zorit/MathUtils.h"

namespace literal {

using Line = std::vector<CRdVec2d>;
using Lines = std::vector<Line>;
using FloatPoint = boost::geometry::model::d2::point_xy<float>;
using FloatLinestring = boost::geometry::model::linestring<FloatPoint>;
using FloatPolygon = boost::geometry::model::polygon<FloatPoint>;  // clockwise, closed

// How many diagnostic lines the staircase would write to the debug stream, by text.
struct Diagnostics {
  int projectionErrors = 0;  // "GET JIAODIAN ERROR!!!"
  int levelErrors = 0;       // "Error..."
};

// a equals b within t when t >= |a - b|.
inline bool equalWithin(double a, double b, double t) { return t >= std::fabs(a - b); }

inline bool samePointWithin(const CRdVec2d& p, const CRdVec2d& q, double t) {
  return equalWithin(p.x, q.x, t) && equalWithin(p.y, q.y, t);
}

// The strict less-than of the sorts by x; a NaN goes after every number.
inline bool lessX(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Ascending x with the unstable sort.
inline void sortByX(Line& line) {
  std::sort(line.begin(), line.end(), [](const CRdVec2d& a, const CRdVec2d& b) { return lessX(a.x, b.x); });
}

inline FloatPoint floatPoint(const CRdVec2d& p) {
  return boost::geometry::make<FloatPoint>(boost::numeric_cast<float>(p.x), boost::numeric_cast<float>(p.y));
}

inline FloatLinestring floatLinestring(const Line& line) {
  FloatLinestring result;
  for (const CRdVec2d& p : line) boost::geometry::append(result, floatPoint(p));
  boost::geometry::correct(result);
  return result;
}

// ---- Clipping -----------------------------------------------------------------------------------

inline void clipPolylineAtX(const Line& line, double x, bool keepLeft, Line& out) {
  if (line.empty()) return;
  bool inside = line.front().x < x && x < line.back().x;
  CRdVec2d cut;
  if (inside) {
    bool found = false;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      if (line[k].x < x && x <= line[k + 1].x) {
        cut = CRdVec2d(x, line[k].y + (x - line[k].x) / (line[k + 1].x - line[k].x) * (line[k + 1].y - line[k].y));
        found = true;
        break;
      }
    }
    inside = found;
  }
  Line kept;
  if (keepLeft) {
    for (const CRdVec2d& p : line) {
      if (p.x < x) kept.push_back(p);
    }
    if (inside) kept.push_back(cut);
  } else {
    if (inside) kept.push_back(cut);
    for (const CRdVec2d& p : line) {
      if (p.x > x) kept.push_back(p);
    }
  }
  if (&out == &line) {
    out = kept;
    return;
  }
  out.insert(out.end(), kept.begin(), kept.end());
}

// The ground between xa and xb: clipped at xa keeping the right part, then at xb keeping the left;
// a first point exactly at xa, and then a last point exactly at xb, stays.
inline Line groundBetween(const Line& ground, double xa, double xb) {
  Line right;
  if (!ground.empty() && ground.front().x == xa) right.push_back(ground.front());
  clipPolylineAtX(ground, xa, false, right);
  Line piece;
  clipPolylineAtX(right, xb, true, piece);
  if (!right.empty() && right.back().x == xb) piece.push_back(right.back());
  return piece;
}

// ---- Rings and crossings ------------------------------------------------------------------------

// The ring of a in order and b reversed, closed; its area as the kernel takes it (positive clockwise).
inline double calcClosedArea(const Line& a, const Line& b) {
  FloatPolygon polygon;
  for (const CRdVec2d& p : a) polygon.outer().push_back(floatPoint(p));
  for (std::size_t i = b.size(); i > 0; --i) polygon.outer().push_back(floatPoint(b[i - 1]));
  if (!polygon.outer().empty() && !boost::geometry::equals(polygon.outer().front(), polygon.outer().back())) {
    polygon.outer().push_back(polygon.outer().front());
  }
  return boost::geometry::area(polygon);
}

inline void calcFillDigArea(const Line& ground, const Line& design, double* fill, double* cut) {
  const double area = calcClosedArea(ground, design);
  if (area > 0.0) {
    *cut = area;
  } else {
    *fill = 0.0 - area;
  }
}

inline std::vector<FloatPoint> crossingPoints(const Line& ground, const Line& outline) {
  std::vector<FloatPoint> points;
  boost::geometry::intersection(floatLinestring(ground), floatLinestring(outline), points);
  return points;
}

// The split positions: the outline's first and last x and every crossing x, as floats, sorted,
// each value within 0.01 of the one kept before it dropped.
inline std::vector<float> splitPositions(const Line& outline, const std::vector<FloatPoint>& crossings) {
  std::vector<float> xs;
  xs.push_back(boost::numeric_cast<float>(outline.front().x));
  xs.push_back(boost::numeric_cast<float>(outline.back().x));
  for (const FloatPoint& p : crossings) xs.push_back(p.x());
  std::sort(xs.begin(), xs.end(), [](float a, float b) { return lessX(a, b); });
  std::vector<float> kept;
  for (float x : xs) {
    if (kept.empty() || !equalWithin(x, kept.back(), 0.01)) kept.push_back(x);
  }
  return kept;
}

// The outline points with xa - 0.01 < x < xb + 0.01, in outline order.
inline Line designBetween(const Line& outline, double xa, double xb) {
  Line piece;
  for (const CRdVec2d& p : outline) {
    if (p.x > xa - 0.01 && p.x < xb + 0.01) piece.push_back(p);
  }
  return piece;
}

// ---- Elevations on a line -----------------------------------------------------------------------

inline double interpolateLineY(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x1 - x2) < 1e-5) return y1;
  return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

inline bool isInPolylineXRange(double x, const Line& line) {
  if (line.size() < 2) return false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i].x - 0.001 <= x && x <= line[i + 1].x + 0.001) return true;
  }
  return false;
}

inline bool getPolylineYAtX(double x, double* y, const Line& line, bool highest) {
  if (line.size() < 2 || !isInPolylineXRange(x, line)) return false;
  std::vector<double> candidates;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const CRdVec2d& p = line[i];
    const CRdVec2d& q = line[i + 1];
    if (std::fabs(p.x - q.x) <= 0.001 && std::fabs(p.y - q.y) <= 0.001) continue;
    double candidate = 0.0;
    if (std::fabs(x - p.x) <= 1e-6) {
      candidate = p.y;
    } else if (std::fabs(x - q.x) <= 1e-6) {
      candidate = q.y;
    } else if (isInPolylineXRange(x, Line{p, q})) {
      candidate = interpolateLineY(p.x, p.y, q.x, q.y, x);
    } else {
      continue;
    }
    bool known = false;
    for (double c : candidates) {
      if (std::fabs(c - candidate) <= 0.001) known = true;
    }
    if (!known) candidates.push_back(candidate);
  }
  if (candidates.empty()) return false;
  double result = candidates[0];
  for (double c : candidates) {
    if (highest ? c > result : c < result) result = c;
  }
  *y = result;
  return true;
}

// ---- Area under a cut-step line -----------------------------------------------------------------

struct Vec3 {
  double x, y, z;
};

inline Vec3 minus(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 plusScaled(const Vec3& a, double s, const Vec3& d) { return {a.x + s * d.x, a.y + s * d.y, a.z + s * d.z}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

// X lies on the segment from `from` along `direction`: within 1e-12 of its start, or ahead of the
// start and no farther than its length plus 1e-12.
inline bool liesOnSegment(const Vec3& x, const Vec3& from, const Vec3& direction) {
  const Vec3 offset = minus(x, from);
  const double distance = length(offset);
  return distance <= 1e-12 || (dot(offset, direction) > 0.0 && distance <= length(direction) + 1e-12);
}

// The crossing of the segments p-q and s-e taken as 3-D segments at elevation 0: the midpoint of
// the closest points of their two lines, when the lines are not parallel within 1e-12 (the sine of
// the angle between them), the closest points lie within 1e-5 and the midpoint lies on both.
inline bool crossingOfSegments(const CRdVec2d& p, const CRdVec2d& q, const CRdVec2d& s, const CRdVec2d& e,
                               CRdVec2d& crossing) {
  const Vec3 p3{p.x, p.y, 0.0}, s3{s.x, s.y, 0.0};
  const Vec3 u = minus(Vec3{q.x, q.y, 0.0}, p3);
  const Vec3 v = minus(Vec3{e.x, e.y, 0.0}, s3);
  const Vec3 n = cross(u, v);
  if (!(length(n) > 1e-12 * length(u) * length(v))) return false;
  const Vec3 w = minus(s3, p3);
  const double nn = dot(n, n);
  const double onFirst = dot(cross(w, v), n) / nn;
  const double onSecond = dot(cross(w, u), n) / nn;
  const Vec3 closestFirst = plusScaled(p3, onFirst, u);
  const Vec3 closestSecond = plusScaled(s3, onSecond, v);
  if (!(length(minus(closestFirst, closestSecond)) <= 1e-5)) return false;
  const Vec3 mid{(closestFirst.x + closestSecond.x) / 2.0, (closestFirst.y + closestSecond.y) / 2.0,
                 (closestFirst.z + closestSecond.z) / 2.0};
  if (!liesOnSegment(mid, p3, u) || !liesOnSegment(mid, s3, v)) return false;
  crossing = CRdVec2d(mid.x, mid.y);
  return true;
}

// Adds what the step line a-b encloses above and below the ground. Returns how many areas were
// measured to a crossing point: those are the only ones whose last bits depend on how the
// crossing is computed.
inline int calcStepLineArea(const CRdVec2d& a, const CRdVec2d& b, const Line& ground, double* above,
                            double* below) {
  if (ground.size() < 2) {
    *above = 0.0;
    *below = 0.0;
    return 0;
  }
  Line profile;
  CRdVec2d s;
  if (isInPolylineXRange(a.x, ground)) {
    double y = 0.0;
    if (!getPolylineYAtX(a.x, &y, ground, true)) return 0;
    s = a;
    profile.push_back(CRdVec2d(a.x, y));
  } else {
    s = CRdVec2d(ground.front().x, interpolateLineY(a.x, a.y, b.x, b.y, ground.front().x));
  }
  for (const CRdVec2d& p : ground) {
    if (a.x < p.x && p.x < b.x) profile.push_back(p);
  }
  CRdVec2d e;
  if (isInPolylineXRange(b.x, ground)) {
    double y = 0.0;
    if (!getPolylineYAtX(b.x, &y, ground, true)) return 0;
    profile.push_back(CRdVec2d(b.x, y));
    e = b;
  } else {
    e = CRdVec2d(ground.back().x, interpolateLineY(a.x, a.y, b.x, b.y, ground.back().x));
  }
  int crossingAreas = 0;
  double prev = s.y;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const CRdVec2d& p = profile[i];
    const CRdVec2d& q = profile[i + 1];
    const double lq = interpolateLineY(a.x, a.y, b.x, b.y, q.x);
    double d1 = prev - p.y;
    double d2 = lq - q.y;
    if (std::fabs(d1) <= 0.001) d1 = 0.0;
    if (std::fabs(d2) <= 0.001) d2 = 0.0;
    if (d1 * d2 > 0.0) {
      const double area = (std::fabs(d1) + std::fabs(d2)) * std::fabs(q.x - p.x) / 2.0;
      if (d1 > 0.0) {
        *above += area;
      } else {
        *below += area;
      }
    } else if (d1 * d2 < 0.0) {
      CRdVec2d x;
      if (crossingOfSegments(p, q, s, e, x)) {
        const double first = std::fabs(x.x - p.x) * std::fabs(d1) / 2.0;
        const double second = std::fabs(q.x - x.x) * std::fabs(d2) / 2.0;
        if (d1 > 0.0) {
          *above += first;
        } else {
          *below += first;
        }
        if (d2 > 0.0) {
          *above += second;
        } else {
          *below += second;
        }
        crossingAreas += 2;
      }
    } else {
      const double area = std::max(std::fabs(d1), std::fabs(d2)) * std::fabs(q.x - p.x) / 2.0;
      if (std::max(d1, d2) > 0.0) {
        *above += area;
      } else {
        *below += area;
      }
    }
    prev = lq;
  }
  return crossingAreas;
}

// The area that the section's cut-step lines enclose below its ground line, added to *total;
// *crossingAreas gains the areas measured to a crossing point.
inline bool calcCutStepArea(const pavix::CRBSection& section, double* total, int* crossingAreas) {
  Line ground;
  section.GetSurfaceLine(ground);
  std::vector<std::shared_ptr<pavix::ISectionLine>> steps;
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(pavix::ISectionLine::CutStepLine)) steps.push_back(line);
  }
  if (steps.empty() || ground.empty()) return false;
  for (const auto& line : steps) {
    if (!line) continue;
    CRdVec2d a(line->StartPoint().x, line->StartPoint().y);
    CRdVec2d b(line->EndPoint().x, line->EndPoint().y);
    if (zorit::MathUtils::IsEqual(a.x, b.x, zorit::Constants::DOUBLE_EPS)) continue;
    if (a.x > b.x) std::swap(a, b);
    double above = 0.0;
    *crossingAreas += calcStepLineArea(a, b, ground, &above, total);
  }
  return true;
}

// ---- Fill and cut of a section ------------------------------------------------------------------

// The earthwork outline from the code-19 lines: sorted by start x, near-vertical lines skipped,
// indices outside the point list dropped, runs of one index collapsed. False when none remains.
inline bool outlineOfSection(const pavix::CRBSection& section, Line& outline) {
  std::vector<std::shared_ptr<pavix::ISectionLine>> lines;
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(pavix::ISectionLine::EarthworkOutline)) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end(),
            [](const auto& l, const auto& r) { return lessX(l->StartPoint().x, r->StartPoint().x); });
  std::vector<int> indices;
  for (const auto& line : lines) {
    if (std::fabs(double{line->StartPoint().x} - double{line->EndPoint().x}) <= 0.003) continue;
    indices.push_back(line->StartIndex());
    indices.push_back(line->EndIndex());
  }
  const int count = static_cast<int>(section.GetPoints().size());
  std::vector<int> valid;
  for (int i : indices) {
    if (i >= 0 && i < count) valid.push_back(i);
  }
  std::vector<int> collapsed;
  for (int i : valid) {
    if (collapsed.empty() || collapsed.back() != i) collapsed.push_back(i);
  }
  if (collapsed.empty()) return false;
  outline.clear();
  for (int i : collapsed) {
    const pavix::SectionPoint& p = section.GetPoints()[static_cast<std::size_t>(i)];
    outline.push_back(CRdVec2d(p.x, p.y));
  }
  return true;
}

// What measuring a section stores on it.
struct StoredAreas {
  bool measured = false;  // the result; nothing is stored when false
  float fill = 0.0f;      // under code 19
  float cut = 0.0f;       // under code 19
  bool storesStepArea = false;
  float stepArea = 0.0f;  // under code 48, when storesStepArea
  int crossingAreas = 0;      // areas under cut-step lines measured to a crossing point
  std::size_t crossings = 0;  // crossing points of the ground and the outline
};

inline StoredAreas calcSectionArea(const pavix::CRBSection& section, bool withCutSteps) {
  StoredAreas stored;
  Line ground;
  if (!section.GetSurfaceLine(ground)) return stored;
  Line outline;
  if (!outlineOfSection(section, outline)) return stored;
  double fill = 0.0;
  double cut = 0.0;
  const std::vector<FloatPoint> crossings = crossingPoints(ground, outline);
  stored.crossings = crossings.size();
  if (crossings.empty()) {
    if (!ground.empty()) {
      calcFillDigArea(groundBetween(ground, outline.front().x, outline.back().x), outline, &fill, &cut);
    }
  } else {
    const std::vector<float> xs = splitPositions(outline, crossings);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      double pieceFill = 0.0;
      double pieceCut = 0.0;
      calcFillDigArea(groundBetween(ground, xs[i], xs[i + 1]), designBetween(outline, xs[i], xs[i + 1]), &pieceFill,
                      &pieceCut);
      fill += pieceFill;
      cut += pieceCut;
    }
  }
  double stepArea = 0.0;
  if (withCutSteps && calcCutStepArea(section, &stepArea, &stored.crossingAreas)) {
    cut += stepArea;
    fill += stepArea;
    stored.storesStepArea = true;
    stored.stepArea = boost::numeric_cast<float>(stepArea);
  }
  stored.cut = boost::numeric_cast<float>(cut);
  stored.fill = boost::numeric_cast<float>(fill);
  stored.measured = true;
  return stored;
}

// ---- Fill segments and the slope filter ---------------------------------------------------------

inline void getAllFillSegments(const Line& ground, const Line& outline, Lines& segments) {
  segments.clear();
  const std::vector<FloatPoint> crossings = crossingPoints(ground, outline);
  if (crossings.empty()) {
    if (ground.empty() || outline.empty()) return;
    const Line piece = groundBetween(ground, outline.front().x, outline.back().x);
    if (calcClosedArea(piece, outline) < 0.0) segments.push_back(piece);
    return;
  }
  const std::vector<float> xs = splitPositions(outline, crossings);
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const Line piece = groundBetween(ground, xs[i], xs[i + 1]);
    if (calcClosedArea(piece, designBetween(outline, xs[i], xs[i + 1])) < 0.0) segments.push_back(piece);
  }
}

inline bool holdsPointNear(const Line& line, const CRdVec2d& p) {
  for (const CRdVec2d& q : line) {
    if (samePointWithin(p, q, 0.001)) return true;
  }
  return false;
}

inline void filterStepSegments(Lines& segments, double minSlope, double maxSlope) {
  Lines runs;
  for (const Line& segment : segments) {
    if (segment.size() < 2) continue;
    Line run;
    for (std::size_t i = 0; i + 1 < segment.size(); ++i) {
      const CRdVec2d& p = segment[i];
      const CRdVec2d& q = segment[i + 1];
      const double s = std::fabs((p.y - q.y) / (p.x - q.x));
      const bool inBand = p.x != q.x && s > minSlope - 0.001 && s < maxSlope + 0.001;
      if (inBand) {
        if (!holdsPointNear(run, p)) run.push_back(p);
        if (!holdsPointNear(run, q)) run.push_back(q);
      } else if (!run.empty()) {
        runs.push_back(run);
        run.clear();
      }
    }
    if (!run.empty()) runs.push_back(run);
  }
  segments = runs;
}

// ---- Projections --------------------------------------------------------------------------------

inline int getVerProjectivePointOnSurface(const CRdVec2d& point, const Line& line, Line& result) {
  if (line.size() < 2) return 0;
  const std::size_t before = result.size();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const double x1 = line[i].x, y1 = line[i].y, x2 = line[i + 1].x, y2 = line[i + 1].y;
    if (equalWithin(x1, x2, 1e-6)) continue;
    const bool met = x2 > x1 ? (x1 <= point.x && point.x <= x2) : (x2 <= point.x && point.x <= x1);
    if (!met) continue;
    const CRdVec2d p(point.x, y1 + (point.x - x1) / (x2 - x1) * (y2 - y1));
    bool known = false;
    for (std::size_t k = before; k < result.size(); ++k) {
      if (samePointWithin(result[k], p, 1e-6)) known = true;
    }
    if (!known) result.push_back(p);
  }
  return static_cast<int>(result.size());
}

inline int getHorProjectivePointOnSurface(const CRdVec2d& point, const Line& line, Line& result) {
  if (line.size() < 2) return 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const double x1 = line[i].x, y1 = line[i].y, x2 = line[i + 1].x, y2 = line[i + 1].y;
    if (equalWithin(x1, x2, 1e-6) || equalWithin(y1, y2, 1e-6)) continue;
    const bool met = y2 > y1 ? (y1 <= point.y && point.y <= y2) : (y2 <= point.y && point.y <= y1);
    if (met) result.push_back(CRdVec2d(x1 + (point.y - y1) / (y2 - y1) * (x2 - x1), point.y));
  }
  return static_cast<int>(result.size());
}

// ---- Staircase of a run -------------------------------------------------------------------------

inline Line getInnerPoints(const Line& run) {
  Line inner;
  if (run.empty()) return inner;
  const CRdVec2d f = run.front();
  const CRdVec2d l = run.back();
  for (const CRdVec2d& p : run) {
    const bool between = l.x > f.x ? (p.x - f.x > 0.001 && l.x - p.x > 0.001) : (p.x - l.x > 0.001 && f.x - p.x > 0.001);
    if (between && !holdsPointNear(inner, p)) inner.push_back(p);
  }
  return inner;
}

inline std::vector<int> keyIndices(const Line& points) {
  const int n = static_cast<int>(points.size());
  std::vector<int> keys;
  if (n == 0) return keys;
  keys.push_back(0);
  if (n > 1 && equalWithin(points[0].y, points[1].y, 0.001)) {
    keys.push_back(0);
    keys.push_back(1);
  }
  for (int i = 1; i < n - 1; ++i) {
    if (std::fabs(points[i - 1].y - points[i].y) + std::fabs(points[i].y - points[i + 1].y) -
            std::fabs(points[i - 1].y - points[i + 1].y) >
        0.0001) {
      keys.push_back(i);
    }
    if (equalWithin(points[i].y, points[i + 1].y, 0.001)) {
      keys.push_back(i);
      keys.push_back(i + 1);
    }
  }
  keys.push_back(n - 1);
  return keys;
}

// trunc(span / size) as the count of whole steps; none for a size that is not positive, or a
// quotient that is not finite or beyond int.
inline int stepCount(double span, double size) {
  if (!(size > 0.0)) return 0;
  const double quotient = std::trunc(std::fabs(span / size));
  if (!std::isfinite(quotient) || quotient > static_cast<double>(INT_MAX)) return 0;
  return static_cast<int>(quotient);
}

inline Line calcStepPtsByWidth(const Line& points, double width, Diagnostics& diagnostics) {
  Line stepPts;
  if (points.empty()) return stepPts;
  const std::vector<int> keys = keyIndices(points);
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    const int a = keys[k];
    const int b = keys[k + 1];
    if (a >= b || equalWithin(points[a].y, points[b].y, 0.001)) {
      stepPts.push_back(points[a]);
      continue;
    }
    stepPts.push_back(points[a]);
    const int m = std::abs(stepCount(std::fabs(points[a].x - points[b].x), width));
    for (int j = 1; j <= m; ++j) {
      const double x = points[a].x + j * width;
      Line hits;
      getVerProjectivePointOnSurface(CRdVec2d(x, 0.0), points, hits);
      bool one = !hits.empty();
      for (const CRdVec2d& h : hits) {
        if (!samePointWithin(h, hits[0], 0.001)) one = false;
      }
      if (one) {
        stepPts.push_back(hits[0]);
      } else {
        ++diagnostics.projectionErrors;
      }
    }
  }
  stepPts.push_back(points.back());
  sortByX(stepPts);
  return stepPts;
}

inline Line calcStepPtsByHeight(const Line& points, double height, Diagnostics& diagnostics) {
  Line stepPts;
  if (points.empty()) return stepPts;
  const std::vector<int> keys = keyIndices(points);
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    const int a = keys[k];
    const int b = keys[k + 1];
    if (a >= b || equalWithin(points[a].y, points[b].y, 0.001)) {
      stepPts.push_back(points[a]);
      continue;
    }
    stepPts.push_back(points[a]);
    const int m = stepCount(std::fabs(points[a].y - points[b].y), height);
    const double step = points[b].y > points[a].y ? height : -height;
    double lastX = points[a].x;
    for (int j = 1; j <= m; ++j) {
      const double y = points[a].y + j * step;
      Line hits;
      getHorProjectivePointOnSurface(CRdVec2d(0.0, y), points, hits);
      if (hits.empty()) {
        ++diagnostics.levelErrors;
        continue;
      }
      double x = hits[0].x;
      if (hits.size() > 1) {
        bool any = false;
        double smallest = 0.0;
        for (const CRdVec2d& h : hits) {
          if (h.x > lastX && (!any || h.x < smallest)) {
            smallest = h.x;
            any = true;
          }
        }
        if (!any) continue;
        x = std::min(smallest, points[b].x);
      }
      lastX = x;
      stepPts.push_back(CRdVec2d(x, y));
    }
    stepPts.push_back(points[b]);
  }
  stepPts.push_back(points.back());
  sortByX(stepPts);
  return stepPts;
}

inline void removeVerticalMidPts(Line& line) {
  const int count = static_cast<int>(line.size());
  for (int i = count - 2; i >= 1; --i) {
    if (equalWithin(line[i].x, line[i - 1].x, 0.001) && equalWithin(line[i].x, line[i + 1].x, 0.001)) {
      line.erase(line.begin() + i);
    }
  }
}

// Each point once: one within 0.001 of the last kept is left out, but the last point takes the
// place of the one kept before it, or, when that is the first, follows it unless the two are equal.
inline Line eachPointOnce(const Line& line) {
  Line kept;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool last = i + 1 == line.size();
    const bool apart = kept.empty() || !samePointWithin(line[i], kept.back(), 0.001);
    if (!apart && last && kept.size() > 1) {
      kept.back() = line[i];
    } else if (apart || (last && !(line[i].x == kept.back().x && line[i].y == kept.back().y))) {
      kept.push_back(line[i]);
    }
  }
  return kept;
}

inline Line buildStepLine(const Line& stepPts) {
  Line stairs;
  if (stepPts.empty()) return stairs;
  stairs.push_back(stepPts[0]);
  for (std::size_t i = 1; i < stepPts.size(); ++i) {
    const CRdVec2d& prev = stepPts[i - 1];
    const CRdVec2d& cur = stepPts[i];
    if (equalWithin(prev.x, cur.x, 0.001) || equalWithin(prev.y, cur.y, 0.001)) {
      stairs.push_back(cur);
      continue;
    }
    if (prev.y - cur.y > 0.001) {
      stairs.push_back(CRdVec2d(prev.x, cur.y));
    } else if (prev.y - cur.y < -0.001) {
      stairs.push_back(CRdVec2d(cur.x, prev.y));
    }
    stairs.push_back(cur);
  }
  removeVerticalMidPts(stairs);
  return eachPointOnce(stairs);
}

// A run of fewer than two points is its own staircase.
inline bool autoCaclStepArr(Line& stairs, const Line& run, bool byWidth, double stepWidth, double stepHeight,
                            Diagnostics& diagnostics) {
  const double size = byWidth ? stepWidth : stepHeight;
  if (!(size > 0.0) || !std::isfinite(size)) {
    stairs.clear();
    return true;
  }
  if (run.size() < 2) {
    stairs = run;
    return true;
  }
  Line points;
  points.push_back(run.front());
  for (const CRdVec2d& p : getInnerPoints(run)) points.push_back(p);
  points.push_back(run.back());
  sortByX(points);
  const Line stepPts = byWidth ? calcStepPtsByWidth(points, stepWidth, diagnostics)
                               : calcStepPtsByHeight(points, stepHeight, diagnostics);
  stairs = buildStepLine(stepPts);
  return true;
}

// ---- Cut steps of one section -------------------------------------------------------------------

inline bool dealStakeCutStep(const pavix::SCutStepInfo& info, pavix::CRBSection& section, Lines& steps,
                             Diagnostics& diagnostics) {
  if (section.isEmpty()) return false;
  section.ClearDigStepLine();
  Line ground;
  section.GetSurfaceLine(ground);
  sortByX(ground);
  Line outline;
  if (!outlineOfSection(section, outline)) return false;
  sortByX(outline);
  Lines segments;
  getAllFillSegments(ground, outline, segments);
  if (segments.empty()) return false;
  filterStepSegments(segments, info.minSlope, info.maxSlope);
  if (segments.empty()) return false;
  const double size = info.byWidth ? info.stepWidth : info.stepHeight;
  if (!(size > 0.0) || !std::isfinite(size)) return false;
  for (const Line& run : segments) {
    if (run.size() < 2) continue;
    Line stairs;
    autoCaclStepArr(stairs, run, info.byWidth, info.stepWidth, info.stepHeight, diagnostics);
    steps.push_back(stairs);
  }
  return true;
}

}  // namespace literal
