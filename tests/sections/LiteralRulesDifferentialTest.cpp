// The library's section code against the rules written out literally (LiteralSectionRules.h), on
// pseudo-random cases drawn from fixed seeds to hit the hard spots: lines in x order and shuffled,
// coordinates on a grid (ties, shared vertices, level and vertical pieces), outline vertices on the
// ground or one float step off it, from none to twenty crossings, ground wider and narrower than
// the outline, staircases of both modes. Results must agree exactly: stored floats, every point of
// every staircase, clipped line and fill segment. A mismatch prints the seed and the case's data.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LiteralSectionRules.h"
#include "PavixCore/CRBSection.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/RoadSectionUtils.h"
#include "Quillet/UniversalTools.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Quillet/detail/UniversalToolsDetail.h"
#include "builders/SectionBuilder.h"

namespace {

using literal::Line;
using literal::Lines;
using pavix::CRBSection;
using pavix::ISectionLine;
using pavix::SectionPoint;

constexpr int kMaxReportedMismatches = 5;  // per test, so that one fault does not flood the log
constexpr float kSentinel = -777.0f;       // a stored area that no case can produce

// Draws from a fixed seed. The engine's 32-bit outputs are mapped by hand, and no expression holds
// two draws whose order the language leaves open, so that one seed gives the same case with every
// compiler and standard library.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}
  double real(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(engine_()) / 4294967296.0); }
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  bool chance(double p) { return real(0.0, 1.0) < p; }
  double sign() { return chance(0.5) ? 1.0 : -1.0; }
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[below(i + 1)]);
  }

 private:
  std::mt19937 engine_;
};

double snap(double v, double grid) { return std::round(v / grid) * grid; }
double asFloat(double v) { return static_cast<double>(static_cast<float>(v)); }
// The neighbouring float of v, one step up or down.
double floatStep(double v, bool up) {
  const float f = static_cast<float>(v);
  return std::nextafter(f, up ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest());
}

Line asFloats(Line line) {
  for (CRdVec2d& p : line) p = CRdVec2d(asFloat(p.x), asFloat(p.y));
  return line;
}

// ---- Case data ----------------------------------------------------------------------------------

// How a line is drawn.
struct Shape {
  bool grid = false;    // coordinates on a 0.5 grid
  bool zigzag = false;  // elevations alternately above and below a middle level
  bool floats = false;  // every coordinate a float value, as section points are
  double offset = 0.0;  // added to every x: far from the centre line floats are coarse
};

Shape drawShape(Draw& d) {
  Shape s;
  s.grid = d.chance(0.4);
  s.zigzag = d.chance(0.35);
  s.floats = d.chance(0.6);
  if (d.chance(0.1)) s.offset = snap(d.real(-900.0, 900.0), 0.5);
  return s;
}

// A ground line in x order: 2 to 30 points, with gaps of 0 (vertical pieces) or below the
// tolerances now and then, level pieces, and vertices repeated exactly or one float step off.
Line drawGround(Draw& d, const Shape& s) {
  const int n = 2 + d.below(29);
  const double middle = d.real(-3.0, 3.0);
  Line line;
  double x = s.offset + d.real(-20.0, -5.0);
  double y = middle;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      if (s.grid) {
        x += 0.5 * d.below(4);
      } else {
        x += d.chance(0.1) ? d.real(0.0, 0.002) : d.real(0.1, 3.0);
      }
      if (d.chance(0.15)) {
        // level piece: y stays
      } else if (d.chance(0.1)) {
        y += d.real(-0.002, 0.002);  // nearly level: around the level and extreme tolerances
      } else if (s.zigzag) {
        y = middle + (i % 2 == 0 ? 1.0 : -1.0) * d.real(0.1, 3.0);
      } else {
        y += d.real(-2.0, 2.0);
      }
    }
    CRdVec2d p(s.grid ? snap(x, 0.5) : x, s.grid ? snap(y, 0.5) : y);
    line.push_back(p);
    if (d.chance(0.05)) {
      // a repeated vertex, exactly or one float step off in x and/or y
      const int how = d.below(4);
      line.push_back(CRdVec2d(how & 1 ? floatStep(p.x, true) : p.x, how & 2 ? floatStep(p.y, false) : p.y));
    }
  }
  return s.floats ? asFloats(line) : line;
}

// The elevation of a line in x order at x, held level beyond its ends (a plain walk).
double elevationAt(const Line& line, double x) {
  if (x <= line.front().x) return line.front().y;
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const CRdVec2d& p = line[k];
    const CRdVec2d& q = line[k + 1];
    if (p.x <= x && x <= q.x) return q.x == p.x ? q.y : p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  }
  return line.back().y;
}

// An earthwork outline over a ground line in x order: ends beyond, on or inside the ground's
// ends; level through a zigzag ground (many crossings) or following it at an offset; vertices on
// ground vertices, on the ground between them, or one float step above or below.
Line drawOutline(Draw& d, const Line& ground, const Shape& s) {
  const auto endX = [&](double groundX) {
    if (d.chance(0.15)) return groundX;
    const double side = d.sign();
    return groundX + side * (s.grid ? 0.5 * (1 + d.below(6)) : d.real(0.0, 4.0));
  };
  double left = endX(ground.front().x);
  double right = endX(ground.back().x);
  if (right - left < 0.5) right = left + 0.5 + d.real(0.0, 3.0);
  std::vector<double> xs{left, right};
  const int inner = d.below(7);
  for (int i = 0; i < inner; ++i) {
    double x = d.real(left, right);
    if (d.chance(0.3)) x = ground[static_cast<std::size_t>(d.below(static_cast<int>(ground.size())))].x;
    xs.push_back(s.grid ? snap(x, 0.5) : x);
  }
  std::sort(xs.begin(), xs.end());
  const bool level = s.zigzag || d.chance(0.2);
  double meanY = 0.0;
  for (const CRdVec2d& p : ground) meanY += p.y / static_cast<double>(ground.size());
  const double levelY = s.grid ? snap(meanY + d.real(-1.0, 1.0), 0.5) : meanY + d.real(-1.0, 1.0);
  const double shift = d.real(-3.0, 3.0);
  Line outline;
  for (double x : xs) {
    double y = level ? levelY : elevationAt(ground, x) + (s.grid ? snap(shift, 0.5) : shift);
    const int where = d.below(10);
    if (where == 0) y = asFloat(elevationAt(ground, x));                               // on the ground
    if (where == 1) y = floatStep(elevationAt(ground, x), d.chance(0.5));                // one float step off
    outline.push_back(CRdVec2d(x, y));
  }
  return s.floats ? asFloats(outline) : outline;
}

// ---- Reporting ----------------------------------------------------------------------------------

std::ostringstream reportStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(17);
  return out;
}

std::string text(const Line& line) {
  std::ostringstream out = reportStream();
  out << "{";
  for (std::size_t i = 0; i < line.size(); ++i) out << (i ? ", " : "") << "{" << line[i].x << ", " << line[i].y << "}";
  out << "}";
  return out.str();
}

std::string text(const Lines& lines) {
  std::string out = "{";
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + text(lines[i]);
  return out + "}";
}

std::string text(double v) {
  std::ostringstream out = reportStream();
  out << v;
  return out.str();
}

// Equal as stored: the same value with the same sign (so +0 and -0 differ), or both NaN.
bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

bool same(const Line& a, const Line& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i].x, b[i].x) || !same(a[i].y, b[i].y)) return false;
  }
  return true;
}

bool same(const Lines& a, const Lines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) return false;
  }
  return true;
}

// Collects the mismatches of one test: the first few in full, then only their number.
class Mismatches {
 public:
  void add(std::uint32_t seed, const std::string& what) {
    ++count_;
    if (count_ <= kMaxReportedMismatches) ADD_FAILURE() << "seed " << seed << ": " << what;
  }
  ~Mismatches() {
    if (count_ > kMaxReportedMismatches) ADD_FAILURE() << count_ << " mismatches in all";
  }

 private:
  int count_ = 0;
};

// Counts the library's diagnostic lines and keeps them off the log.
struct DebugCounter {
  static int projectionErrors;
  static int levelErrors;
  static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("GET JIAODIAN ERROR!!!"))) ++projectionErrors;
    if (message.contains(QStringLiteral("Error..."))) ++levelErrors;
  }
  static void reset() {
    projectionErrors = 0;
    levelErrors = 0;
  }
};
int DebugCounter::projectionErrors = 0;
int DebugCounter::levelErrors = 0;

class LiteralRules : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugCounter::reset();
    previous_ = qInstallMessageHandler(&DebugCounter::record);
  }
  void TearDown() override { qInstallMessageHandler(previous_); }

 private:
  QtMessageHandler previous_ = nullptr;
};

// A line drawn in one of the shapes, in x order or, with `mayShuffle`, now and then shuffled.
Line drawLine(Draw& d, bool mayShuffle) {
  Line line = drawGround(d, drawShape(d));
  if (mayShuffle && d.chance(0.3)) d.shuffle(line);
  return line;
}

// Now and then one point whose x is not a number: such x sort after every number. (An elevation
// that is not a number leaves the staircase's corner open, so none is drawn.)
Line withOddNaN(Draw& d, Line line) {
  if (line.empty() || !d.chance(0.05)) return line;
  line[static_cast<std::size_t>(d.below(static_cast<int>(line.size())))].x = std::numeric_limits<double>::quiet_NaN();
  return line;
}

// An x where the interesting things happen on the line: a vertex, just beside one, between two,
// an end, or outside.
double drawXOn(Draw& d, const Line& line) {
  const CRdVec2d& p = line[static_cast<std::size_t>(d.below(static_cast<int>(line.size())))];
  switch (d.below(6)) {
    case 0: return p.x;
    case 1: {
      const double side = d.sign();
      return p.x + side * d.real(0.0, 0.0015);
    }
    case 2: return floatStep(p.x, d.chance(0.5));
    case 3: return line.front().x;
    case 4: return line.back().x + d.real(-1.0, 1.0);
    default: return p.x + d.real(-3.0, 3.0);
  }
}

double drawYOn(Draw& d, const Line& line) {
  const CRdVec2d& p = line[static_cast<std::size_t>(d.below(static_cast<int>(line.size())))];
  switch (d.below(3)) {
    case 0: return p.y;
    case 1: return floatStep(p.y, d.chance(0.5));
    default: return p.y + d.real(-2.0, 2.0);
  }
}

// ---- Polyline functions -------------------------------------------------------------------------

TEST_F(LiteralRules, ClipPolylineAtXAgrees) {
  Mismatches mismatches;
  for (std::uint32_t seed = 1000; seed < 1400; ++seed) {
    Draw d(seed);
    const Line line = drawLine(d, true);
    const double x = drawXOn(d, line);
    const bool keepLeft = d.chance(0.5);
    const Line before{{-99.0, -99.0}};  // the output is appended to, not cleared
    Line expected = before;
    literal::clipPolylineAtX(line, x, keepLeft, expected);
    Line actual = before;
    pavix::RoadSectionUtils::ClipPolylineAtX(line, x, keepLeft, actual);
    Line inPlace = line;
    pavix::RoadSectionUtils::ClipPolylineAtX(inPlace, x, keepLeft, inPlace);
    Line expectedInPlace = line;
    literal::clipPolylineAtX(expectedInPlace, x, keepLeft, expectedInPlace);
    if (!same(actual, expected) || !same(inPlace, expectedInPlace)) {
      mismatches.add(seed, "line " + text(line) + " x " + text(x) + (keepLeft ? " left" : " right") + ": library " +
                               text(actual) + " in place " + text(inPlace) + ", rules " + text(expected) +
                               " in place " + text(expectedInPlace));
    }
  }
}

TEST_F(LiteralRules, ProjectionsAgree) {
  Mismatches mismatches;
  for (std::uint32_t seed = 2000; seed < 2400; ++seed) {
    Draw d(seed);
    const Line line = drawLine(d, true);
    const double x = drawXOn(d, line);
    const CRdVec2d point(x, drawYOn(d, line));
    const Line before{{-99.0, -99.0}};  // earlier points stay and are counted
    Line verExpected = before, verActual = before, horExpected = before, horActual = before;
    const int verCountExpected = literal::getVerProjectivePointOnSurface(point, line, verExpected);
    const int verCount = pavix::UniversalTools::GetVerProjectivePointOnSurface(point, line, verActual);
    const int horCountExpected = literal::getHorProjectivePointOnSurface(point, line, horExpected);
    const int horCount = pavix::UniversalTools::GetHorProjectivePointOnSurface(point, line, horActual);
    if (verCount != verCountExpected || !same(verActual, verExpected) || horCount != horCountExpected ||
        !same(horActual, horExpected)) {
      mismatches.add(seed, "line " + text(line) + " point " + text(Line{point}) + ": library vertical " +
                               std::to_string(verCount) + " " + text(verActual) + " horizontal " +
                               std::to_string(horCount) + " " + text(horActual) + ", rules vertical " +
                               std::to_string(verCountExpected) + " " + text(verExpected) + " horizontal " +
                               std::to_string(horCountExpected) + " " + text(horExpected));
    }
  }
}

TEST_F(LiteralRules, ElevationAtXAgrees) {
  Mismatches mismatches;
  for (std::uint32_t seed = 3000; seed < 3400; ++seed) {
    Draw d(seed);
    const Line line = drawLine(d, true);
    const double x = drawXOn(d, line);
    const bool highest = d.chance(0.5);
    double expectedY = -99.0;  // untouched when there is no elevation
    double actualY = -99.0;
    const bool expectedFound = literal::getPolylineYAtX(x, &expectedY, line, highest);
    const bool found = pavix::RoadSectionUtils::GetPolylineYAtX(x, &actualY, line, highest);
    const bool expectedIn = literal::isInPolylineXRange(x, line);
    const bool in = pavix::RoadSectionUtils::IsInPolylineXRange(x, line);
    const CRdVec2d& p = line.front();
    const CRdVec2d& q = line.back();
    const double expectedLineY = literal::interpolateLineY(p.x, p.y, q.x, q.y, x);
    const double lineY = pavix::RoadSectionUtils::InterpolateLineY(p.x, p.y, q.x, q.y, x);
    if (found != expectedFound || !same(actualY, expectedY) || in != expectedIn || !same(lineY, expectedLineY)) {
      mismatches.add(seed, "line " + text(line) + " x " + text(x) + (highest ? " highest" : " lowest") +
                               ": library " + std::to_string(found) + " " + text(actualY) + " in range " +
                               std::to_string(in) + " interpolated " + text(lineY) + ", rules " +
                               std::to_string(expectedFound) + " " + text(expectedY) + " in range " +
                               std::to_string(expectedIn) + " interpolated " + text(expectedLineY));
    }
  }
}

// A step line over a ground line: a tread at some level or within about a millimetre of a ground
// vertex, now and then sloped, short, beyond the ground's ends, or given right to left.
std::pair<CRdVec2d, CRdVec2d> drawStepLine(Draw& d, const Line& ground) {
  const CRdVec2d& vertex = ground[static_cast<std::size_t>(d.below(static_cast<int>(ground.size())))];
  const double ax = d.chance(0.5) ? drawXOn(d, ground) : vertex.x - d.real(0.0, 2.0);
  const double bx = d.chance(0.1) ? ax + d.real(0.0, 0.002) : ax + d.real(0.2, 8.0);
  double ay = vertex.y + d.real(-0.002, 0.002);
  if (d.chance(0.65)) {
    ay = drawYOn(d, ground);
    ay -= d.real(0.0, 2.0);
  }
  const double by = d.chance(0.7) ? ay : ay + d.real(-2.0, 2.0);
  CRdVec2d a(ax, ay), b(bx, by);
  if (d.chance(0.1)) std::swap(a, b);
  return {a, b};
}

// A relative tolerance for the areas measured to a crossing point, whose last bits depend on how
// the crossing is computed: a few hundred rounding steps of the largest product of coordinates.
double crossingTolerance(const Line& ground, const CRdVec2d& a, const CRdVec2d& b) {
  double largest = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  for (const CRdVec2d& p : ground) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
  return 1e-13 * largest * largest;
}

TEST_F(LiteralRules, StepLineAreaAgrees) {
  Mismatches mismatches;
  for (std::uint32_t seed = 4000; seed < 4500; ++seed) {
    Draw d(seed);
    const Line ground = drawLine(d, true);
    const auto [a, b] = drawStepLine(d, ground);
    // Both totals start from a value of their own, to which the areas are added.
    double expectedAbove = 0.25, expectedBelow = 0.5, above = 0.25, below = 0.5;
    const int crossings = literal::calcStepLineArea(a, b, ground, &expectedAbove, &expectedBelow);
    pavix::RoadSectionUtils::CalcStepLineArea(a, b, ground, &above, &below);
    const double tolerance = crossings == 0 ? 0.0 : crossingTolerance(ground, a, b);
    const bool agree = crossings == 0 ? same(above, expectedAbove) && same(below, expectedBelow)
                                      : std::fabs(above - expectedAbove) <= tolerance &&
                                            std::fabs(below - expectedBelow) <= tolerance;
    if (!agree) {
      mismatches.add(seed, "step line " + text(Line{a, b}) + " ground " + text(ground) + ": library above " +
                               text(above) + " below " + text(below) + ", rules above " + text(expectedAbove) +
                               " below " + text(expectedBelow) + " (" + std::to_string(crossings) +
                               " areas to a crossing)");
    }
  }
}

// ---- Fill segments and sections ----------------------------------------------------------------

TEST_F(LiteralRules, FillSegmentsAgree) {
  Mismatches mismatches;
  for (std::uint32_t seed = 5000; seed < 5350; ++seed) {
    Draw d(seed);
    const Shape shape = drawShape(d);
    Line ground = drawGround(d, shape);
    const Line outline = drawOutline(d, ground, shape);
    if (d.chance(0.1)) d.shuffle(ground);  // expected in x order, but not sorted here
    Lines expected;
    literal::getAllFillSegments(ground, outline, expected);
    Lines actual{{{99.0, 99.0}}};  // cleared first
    pavix::DigStepHandler::GetAllFillSegments(ground, outline, actual);
    double expectedFill = -1.0, expectedCut = -1.0, fill = -1.0, cut = -1.0;  // one of each pair is written
    literal::calcFillDigArea(ground, outline, &expectedFill, &expectedCut);
    pavix::RoadSectionUtils::CalcFillDigArea(ground, outline, &fill, &cut);
    const double expectedRing = literal::calcClosedArea(ground, outline);
    const double ring = pavix::DigStepHandler::CalcClosedArea(ground, outline);
    if (!same(actual, expected) || !same(fill, expectedFill) || !same(cut, expectedCut) || !same(ring, expectedRing)) {
      mismatches.add(seed, "ground " + text(ground) + " outline " + text(outline) + ": library " + text(actual) +
                               " fill " + text(fill) + " cut " + text(cut) + " ring " + text(ring) + ", rules " +
                               text(expected) + " fill " + text(expectedFill) + " cut " + text(expectedCut) +
                               " ring " + text(expectedRing));
    }
  }
}

SectionPoint sectionPoint(const CRdVec2d& p) { return SectionPoint{static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The outline's lines as a host might hold them: joints shared by index or each line with its own
// points, in x order or shuffled, some stored right to left; now and then a near-vertical line, a
// line with an index outside the point list, or a null entry among them.
void addOutline(Draw& d, CRBSection& section, const Line& outline) {
  auto& points = section.GetPoints();
  const int first = static_cast<int>(points.size());
  for (const CRdVec2d& p : outline) points.push_back(sectionPoint(p));
  std::vector<std::pair<int, int>> lines;
  for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) lines.emplace_back(first + i, first + i + 1);
  if (d.chance(0.3)) d.shuffle(lines);
  const bool ownPoints = d.chance(0.25);
  const double reversed = d.chance(0.3) ? 0.3 : 0.0;
  for (auto [from, to] : lines) {
    if (d.chance(reversed)) std::swap(from, to);
    if (ownPoints) {
      // copies: AddLine appends to the very list the points come from
      const SectionPoint start = points[static_cast<std::size_t>(from)];
      const SectionPoint end = points[static_cast<std::size_t>(to)];
      section.AddLine(start, end, {ISectionLine::EarthworkOutline});
    } else {
      section.AddLineByIndex(from, to, {ISectionLine::EarthworkOutline});
    }
  }
  if (d.chance(0.15)) {
    const CRdVec2d& p = outline[static_cast<std::size_t>(d.below(static_cast<int>(outline.size())))];
    section.AddLine(sectionPoint(p), sectionPoint(CRdVec2d(p.x + d.real(-0.003, 0.003), p.y + 2.0)),
                    {ISectionLine::EarthworkOutline});
  }
  if (d.chance(0.1)) section.AddLineByIndex(first, static_cast<int>(points.size()) + 3, {ISectionLine::EarthworkOutline});
  if (d.chance(0.1)) section.GetLines().push_back(nullptr);
}

// The ground's lines: one connected polyline, or its pieces each with their own points, shuffled
// and some turned round (the host chains them left to right).
void addGround(Draw& d, CRBSection& section, const Line& ground) {
  if (d.chance(0.6)) {
    quillet::builders::addPolyline(section, ground, ISectionLine::GroundLine);
    return;
  }
  std::vector<std::pair<CRdVec2d, CRdVec2d>> pieces;
  for (std::size_t i = 0; i + 1 < ground.size(); ++i) pieces.emplace_back(ground[i], ground[i + 1]);
  d.shuffle(pieces);
  for (auto [p, q] : pieces) {
    if (d.chance(0.3)) std::swap(p, q);
    section.AddLine(sectionPoint(p), sectionPoint(q), {ISectionLine::GroundLine});
  }
}

// The x of the ground's first vertex at or beyond x, or one float step beside it; x itself when
// there is none.
double vertexXFrom(Draw& d, const Line& ground, double x) {
  for (const CRdVec2d& p : ground) {
    if (p.x >= x) return d.chance(0.3) ? floatStep(p.x, d.chance(0.5)) : p.x;
  }
  return x;
}

// Cut-step lines: treads and risers below, across or within about a millimetre of the ground, some
// ending at a ground vertex, some stored right to left, now and then a sloped line.
void addCutSteps(Draw& d, CRBSection& section, const Line& ground) {
  const int count = d.below(8);
  double x = ground.front().x + d.real(-1.0, 3.0);
  double y = elevationAt(ground, x) - (d.chance(0.3) ? d.real(-0.002, 0.002) : d.real(-0.5, 1.0));
  for (int i = 0; i < count; ++i) {
    CRdVec2d from(x, y);
    if (i % 2 == 0 || d.chance(0.2)) {
      x += d.real(0.2, 3.0);
      if (d.chance(0.3)) x = vertexXFrom(d, ground, x);
    } else {
      y += d.real(-1.5, 1.5);
    }
    if (d.chance(0.15)) y += d.real(-1.0, 1.0);
    CRdVec2d to(x, y);
    if (d.chance(0.2)) std::swap(from, to);
    section.AddLine(sectionPoint(from), sectionPoint(to), {ISectionLine::CutStepLine});
  }
}

struct SectionCase {
  CRBSection section;
  Line ground;
  Line outline;
};

SectionCase drawSection(Draw& d) {
  const Shape shape = drawShape(d);
  SectionCase c;
  c.ground = drawGround(d, shape);
  c.outline = drawOutline(d, c.ground, shape);
  if (d.chance(0.04)) {
    // only a near-vertical outline line: no usable outline
    const CRdVec2d& p = c.outline.front();
    c.outline = Line{p, CRdVec2d(p.x + d.real(-0.003, 0.003), p.y + 1.0)};
  }
  addOutline(d, c.section, c.outline);
  if (d.chance(0.96)) addGround(d, c.section, c.ground);
  if (d.chance(0.6)) addCutSteps(d, c.section, c.ground);
  return c;
}

std::string text(const CRBSection& section) {
  std::ostringstream out = reportStream();
  out << "points";
  for (const SectionPoint& p : section.GetPoints()) out << " {" << p.x << ", " << p.y << "}";
  out << "; lines (start index, end index, code)";
  for (const auto& line : section.GetLines()) {
    if (!line) {
      out << " null";
      continue;
    }
    const int code = line->HasCode(ISectionLine::EarthworkOutline) ? 19 : line->HasCode(ISectionLine::GroundLine) ? 36 : 48;
    out << " (" << line->StartIndex() << ", " << line->EndIndex() << ", " << code << ")";
  }
  return out.str();
}

std::string text(const std::optional<float>& v) { return v ? text(double{*v}) : std::string("none"); }

TEST_F(LiteralRules, SectionAreasAgree) {
  Mismatches mismatches;
  std::set<std::size_t> crossingCounts;
  for (std::uint32_t seed = 6000; seed < 6400; ++seed) {
    Draw d(seed);
    const SectionCase c = drawSection(d);
    const bool withCutSteps = d.chance(0.6);
    const literal::StoredAreas expected = literal::calcSectionArea(c.section, withCutSteps);
    Line expectedOutline;
    Line outline{{99.0, 99.0}};  // replaced on success, untouched on failure
    const bool expectedHasOutline = literal::outlineOfSection(c.section, expectedOutline);
    const bool hasOutline = pavix::DigStepHandler::GetAllCubicLines(c.section, outline);
    if (!expectedHasOutline) expectedOutline = Line{{99.0, 99.0}};
    if (expected.measured) crossingCounts.insert(expected.crossings);
    CRBSection measured = c.section;
    measured.SetFillArea(ISectionLine::EarthworkOutline, kSentinel);
    measured.SetDigArea(ISectionLine::EarthworkOutline, kSentinel);
    measured.SetDigArea(ISectionLine::CutStepLine, kSentinel);
    const bool result = pavix::RoadSectionUtils::CalcSectionArea(measured, withCutSteps);
    const std::optional<float> fill = measured.GetFillArea(ISectionLine::EarthworkOutline);
    const std::optional<float> cut = measured.GetDigArea(ISectionLine::EarthworkOutline);
    const std::optional<float> step = measured.GetDigArea(ISectionLine::CutStepLine);
    const float expectedFill = expected.measured ? expected.fill : kSentinel;
    const float expectedCut = expected.measured ? expected.cut : kSentinel;
    const float expectedStep = expected.measured && expected.storesStepArea ? expected.stepArea : kSentinel;
    const bool agree = result == expected.measured && fill && cut && step && same(*fill, expectedFill) &&
                       same(*cut, expectedCut) && same(*step, expectedStep) && hasOutline == expectedHasOutline &&
                       same(outline, expectedOutline);
    if (!agree) {
      mismatches.add(seed, std::string(withCutSteps ? "with" : "without") + " cut steps, section " +
                               text(c.section) + ": library " + std::to_string(result) + " fill " + text(fill) +
                               " cut " + text(cut) + " step " + text(step) + " outline " + text(outline) +
                               ", rules " + std::to_string(expected.measured) + " fill " + text(expectedFill) +
                               " cut " + text(expectedCut) + " step " + text(expectedStep) + " outline " +
                               text(expectedOutline));
    }
  }
  // The draws reach every crossing count from none to twenty.
  for (std::size_t n = 0; n <= 20; ++n) EXPECT_EQ(crossingCounts.count(n), 1u) << n << " crossings never drawn";
}

// ---- Cut steps ----------------------------------------------------------------------------------

// A step size as settings may hold it: mostly a usable one, now and then 0, negative, NaN or
// infinite, or one that the ground's grid spans in whole steps.
double drawStepSize(Draw& d) {
  switch (d.below(12)) {
    case 0: return 0.0;
    case 1: return -d.real(0.2, 2.0);
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return std::numeric_limits<double>::infinity();
    case 4: return 0.5;
    case 5: return 1.0;
    default: return d.real(0.15, 2.5);
  }
}

TEST_F(LiteralRules, SlopeFilterAgrees) {
  Mismatches mismatches;
  const double gridSlopes[] = {0.0, 0.25, 0.5, 1.0, 2.0, 3.0};  // slopes of pieces on the 0.5 grid
  for (std::uint32_t seed = 7000; seed < 7400; ++seed) {
    Draw d(seed);
    Lines segments;
    const int count = 1 + d.below(3);
    for (int i = 0; i < count; ++i) segments.push_back(d.chance(0.1) ? Line{} : withOddNaN(d, drawLine(d, true)));
    double minSlope = d.chance(0.4) ? gridSlopes[d.below(6)] : d.real(0.0, 1.0);
    double maxSlope = d.chance(0.4) ? gridSlopes[d.below(6)] : minSlope + d.real(0.0, 3.0);
    if (d.chance(0.1)) std::swap(minSlope, maxSlope);
    Lines expected = segments;
    literal::filterStepSegments(expected, minSlope, maxSlope);
    Lines actual = segments;
    pavix::DigStepHandler::FilterStepSegments(actual, minSlope, maxSlope);
    if (!same(actual, expected)) {
      mismatches.add(seed, "segments " + text(segments) + " band " + text(minSlope) + " to " + text(maxSlope) +
                               ": library " + text(actual) + ", rules " + text(expected));
    }
  }
}

TEST_F(LiteralRules, StaircasesAgree) {
  Mismatches mismatches;
  for (std::uint32_t seed = 8000; seed < 8350; ++seed) {
    Draw d(seed);
    const Line run = withOddNaN(d, drawLine(d, true));
    const bool byWidth = d.chance(0.5);
    const double width = drawStepSize(d);
    const double height = drawStepSize(d);
    literal::Diagnostics expectedDiagnostics;
    Line expected;
    literal::autoCaclStepArr(expected, run, byWidth, width, height, expectedDiagnostics);
    DebugCounter::reset();
    Line actual{{99.0, 99.0}};  // replaced
    pavix::DigStepHandler::AutoCaclStepArr(actual, run, byWidth, width, height);
    const int projectionErrors = DebugCounter::projectionErrors;
    const int levelErrors = DebugCounter::levelErrors;
    // The step points of both modes on the sorted points, before the staircase joins them.
    Line points = run;
    literal::sortByX(points);
    literal::Diagnostics ignored;
    const Line expectedByWidth = literal::calcStepPtsByWidth(points, width, ignored);
    const Line expectedByHeight = literal::calcStepPtsByHeight(points, height, ignored);
    const Line byWidthPts = pavix::DigStepHandler::CalcStepPtsByWidth(points, width);
    const Line byHeightPts = pavix::DigStepHandler::CalcStepPtsByHeight(points, height);
    if (!same(actual, expected) || projectionErrors != expectedDiagnostics.projectionErrors ||
        levelErrors != expectedDiagnostics.levelErrors || !same(byWidthPts, expectedByWidth) ||
        !same(byHeightPts, expectedByHeight)) {
      mismatches.add(seed, "run " + text(run) + (byWidth ? " by width " : " by height ") + text(width) + " / " +
                               text(height) + ": library " + text(actual) + " (" + std::to_string(projectionErrors) +
                               " projection and " + std::to_string(levelErrors) + " level errors) width points " +
                               text(byWidthPts) + " height points " + text(byHeightPts) + ", rules " +
                               text(expected) + " (" + std::to_string(expectedDiagnostics.projectionErrors) + ", " +
                               std::to_string(expectedDiagnostics.levelErrors) + ") width points " +
                               text(expectedByWidth) + " height points " + text(expectedByHeight));
    }
  }
}

TEST_F(LiteralRules, VerticalRunsCollapseAlike) {
  Mismatches mismatches;
  for (std::uint32_t seed = 9000; seed < 9300; ++seed) {
    Draw d(seed);
    Line line;
    const int n = d.below(12);
    for (int i = 0; i < n; ++i) {
      // x on a coarse grid with offsets around the 0.001 bound, so that many neighbours share an x
      double x = 0.5 * d.below(4);
      if (d.chance(0.3)) x += d.real(-0.0012, 0.0012);
      line.push_back(CRdVec2d(x, snap(d.real(-2.0, 2.0), 0.5)));
    }
    Line expected = line;
    literal::removeVerticalMidPts(expected);
    Line actual = line;
    pavix::DigStepHandler::RemoveVerticalMidPts(actual);
    Line expectedStairs = literal::buildStepLine(line);
    Line stairs = pavix::DigStepHandler::BuildStepLine(line);
    if (!same(actual, expected) || !same(stairs, expectedStairs)) {
      mismatches.add(seed, "line " + text(line) + ": library " + text(actual) + " staircase " + text(stairs) +
                               ", rules " + text(expected) + " staircase " + text(expectedStairs));
    }
  }
}

TEST_F(LiteralRules, SectionCutStepsAgree) {
  Mismatches mismatches;
  const double gridSlopes[] = {0.0, 0.25, 0.5, 1.0, 2.0};
  for (std::uint32_t seed = 10000; seed < 10250; ++seed) {
    Draw d(seed);
    const SectionCase c = drawSection(d);
    pavix::SCutStepInfo info;
    info.enabled = true;
    info.minSlope = d.chance(0.4) ? gridSlopes[d.below(5)] : d.real(0.0, 0.6);
    info.maxSlope = d.chance(0.4) ? gridSlopes[d.below(5)] + 0.5 : info.minSlope + d.real(0.0, 4.0);
    info.byWidth = d.chance(0.5);
    info.stepWidth = drawStepSize(d);
    info.stepHeight = drawStepSize(d);
    CRBSection expectedSection = c.section;
    const Lines before{{{99.0, 99.0}}};  // the steps are appended
    Lines expected = before;
    literal::Diagnostics expectedDiagnostics;
    const bool expectedResult = literal::dealStakeCutStep(info, expectedSection, expected, expectedDiagnostics);
    CRBSection section = c.section;
    Lines actual = before;
    DebugCounter::reset();
    const bool result = pavix::DigStepHandler::DealStakeCutStep(info, section, actual);
    const bool agree = result == expectedResult && same(actual, expected) &&
                       DebugCounter::projectionErrors == expectedDiagnostics.projectionErrors &&
                       DebugCounter::levelErrors == expectedDiagnostics.levelErrors &&
                       section.GetLines().size() == expectedSection.GetLines().size();
    if (!agree) {
      mismatches.add(seed, "slopes " + text(info.minSlope) + " to " + text(info.maxSlope) +
                               (info.byWidth ? " by width " : " by height ") + text(info.stepWidth) + " / " +
                               text(info.stepHeight) + ", section " + text(c.section) + ": library " +
                               std::to_string(result) + " " + text(actual) + ", rules " +
                               std::to_string(expectedResult) + " " + text(expected));
    }
  }
}

}  // namespace
