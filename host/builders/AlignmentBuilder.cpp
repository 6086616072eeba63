// Makes alignments from intersection points or from element lists, laid out in curve units.
#include "builders/AlignmentBuilder.h"

#include <atomic>
#include <cmath>

#include "Axis/AxisSettings.h"
#include "Axis/ElementCurves.h"
#include "Axis/RDAxisPub.h"
#include "LumoFoundation/GeClothoidCurve3d.h"
#include "builders/BuilderErrors.h"
#include "builders/CurveElements.h"
#include "builders/InputLimits.h"

namespace quillet::builders {

namespace {

// Turns a design, given as intersection points or as a list of elements, into an axis made of
// consecutive curve units. The first route checks the points, fits each curve at the origin to
// learn its tangent lengths, tests that neighbouring tangents fit on their leg, and only then lays
// straights and curves along a moving cursor. The second checks each element, groups neighbours
// that share a unit and chains the groups, each starting at the point and direction where the one
// before ended. Both finish their checks before the axis is created, so a refused design leaves no
// half-built axis.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Points closer than this are the same point; a deflection smaller than this is none.
constexpr double kSamePoint = 1e-9;
// In radians. The same margin is kept from half a turn, where a curve's two tangents become
// parallel.
constexpr double kNoDeflection = 1e-9;
// How far tangents may overlap, or an arc fall short, before the design is refused: rounding
// of the tangent computation, not a design allowance.
constexpr double kLengthSlack = 1e-6;

using axis::standin::endCurvature;
using axis::standin::startCurvature;
using Elements = lumo::Array<CElement, lumo::ObjectAllocator<CElement>>;

[[noreturn]] void fail(const std::string& subject, const std::string& problem) {
  throw BuildError(subject + ": " + problem);
}

std::string jdName(std::size_t index) { return "JD" + std::to_string(index + 1); }
std::string elementName(std::size_t index) { return "element " + std::to_string(index + 1); }

bool isFinitePoint(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Heights are left out, so two points that differ only in z have distance 0 and count as
// coinciding.
double planDistance(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double headingOf(const OdGePoint3d& from, const OdGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }
OdGeVector3d unitVector(double dir) { return {std::cos(dir), std::sin(dir), 0.0}; }

// The counter starts again in each process, so ids are distinct within one run but repeat between
// runs. The atomic increment keeps concurrent callers apart.
_GUID freshId() {
  static std::atomic<std::uint32_t> counter{0};
  _GUID id = kNullGuid;
  id.Data1 = ++counter;
  id.Data2 = 0x0A15;
  id.Data3 = 0x4B1D;
  return id;
}

std::unique_ptr<CRDAxis> newAxis(const std::wstring& name, double startStake, int startInterIndex, const _GUID& id) {
  auto axis = std::make_unique<CRDAxis>();
  axis::standin::axisName(*axis) = CZelString(name.c_str());
  axis::standin::startStake(*axis) = startStake;
  axis::standin::startInterIndex(*axis) = startInterIndex;
  axis::standin::axisId(*axis) = id == kNullGuid ? freshId() : id;
  return axis;
}

// Sets each element's start and end point by walking from `start`; returns the end point.
OdGePoint3d placeElements(Elements& elements, const OdGePoint3d& start, double startDir, int turn) {
  OdGePoint3d p = start;
  double dir = startDir;
  for (CElement& e : elements) {
    e.ptStart = p;
    // Each element starts at the end point and end direction of the one before, which keeps the
    // unit continuous in position and tangent. The turn passed in must be the one stored in the
    // unit, since the curvatures are derived from it.
    const lumo::GeClothoidCurve3d path(lumo::GePoint3d(p.x, p.y, p.z), dir, startCurvature(e, turn),
                                       endCurvature(e, turn), e.dLength);
    const lumo::GePoint3d q = path.endPoint();
    e.ptEnd = OdGePoint3d(q.x, q.y, q.z);
    p = e.ptEnd;
    dir = path.endDirection();
  }
  return p;
}

// `turn` and `alpha` describe the plain turning point at `start`, where the line begins, and not
// the line itself. With no turning point there, callers pass 1 and 0.
CCurveData plainUnit(const OdGePoint3d& start, double dir, double length, int turn, double alpha) {
  CCurveData unit;
  unit.nKind = 0;
  unit.nCurveType = 0;
  unit.ptJD = unit.ptJ1 = unit.ptJ2 = start;
  unit.nTurn = turn;
  unit.dAlpha = alpha;
  unit.dStartDir = RDAxisPub::MakeAngleIn2PI(dir);
  unit.arrElements.append(lineCElement(length));
  placeElements(unit.arrElements, start, unit.dStartDir, turn);
  return unit;
}

// A fitted JD: its turn and deflection and, for a curve, its elements and tangent lengths.
struct FittedJd {
  double dirIn = 0.0;
  double dirOut = 0.0;
  int turn = 1;
  double alpha = 0.0;
  bool plain = true;
  Elements elements;
  // Both tangent lengths stay 0 at a plain turning point, so checkTangents can add them up without
  // a special case.
  double t1 = 0.0;
  double t2 = 0.0;
};

void checkJdValues(const IntersectionPoint& jd, std::size_t index) {
  // This test has to come first: comparisons with NaN are false, so a NaN radius or length would
  // slip through the sign tests below.
  if (!isFinitePoint(jd.point) || !std::isfinite(jd.radius) || !std::isfinite(jd.ls1) || !std::isfinite(jd.ls2)) {
    fail(jdName(index), "every value must be finite");
  }
  if (jd.radius < 0.0) fail(jdName(index), "radius must not be negative");
  if (jd.ls1 < 0.0 || jd.ls2 < 0.0) fail(jdName(index), "transition lengths must not be negative");
  if (jd.radius == 0.0 && (jd.ls1 > 0.0 || jd.ls2 > 0.0)) {
    fail(jdName(index), "a plain turning point (radius 0) takes no transitions");
  }
}

// The curve at one JD: transition from the straight, arc, transition to the straight, and
// its tangent lengths from the intersection of its end tangents.
FittedJd fitJd(const IntersectionPoint& jd, std::size_t index, const OdGePoint3d& prev, const OdGePoint3d& next) {
  FittedJd fit;
  fit.dirIn = headingOf(prev, jd.point);
  fit.dirOut = headingOf(jd.point, next);
  // Wrapped so that the shorter way round counts. Heading in at -3.0 and out at 3.0 gives 6.0,
  // which is over pi and becomes 6.0 - 6.283 = -0.283: a clockwise bend, turn 1. A positive result
  // bends left, turn -1.
  double deflection = RDAxisPub::MakeAngleIn2PI(fit.dirOut - fit.dirIn);
  if (deflection > kPi) deflection -= kTwoPi;
  fit.turn = deflection < 0.0 ? 1 : -1;
  fit.alpha = std::fabs(deflection);
  // Returns before the deflection tests, so a plain turning point may go straight on or even
  // reverse.
  if (jd.radius == 0.0) return fit;
  if (fit.alpha < kNoDeflection) fail(jdName(index), "a curve needs a deflection at its JD");
  if (fit.alpha > kPi - kNoDeflection) fail(jdName(index), "the alignment reverses at this JD");
  const double r = jd.radius;
  // A clothoid between a straight and radius r turns by ls / (2r), and the arc must turn the rest.
  // With r = 100, a deflection of 0.5 and two transitions of 20 m, the arc is 50 - 20 = 30 m: 0.1
  // + 0.3 + 0.1 = 0.5.
  double arcLength = r * fit.alpha - 0.5 * (jd.ls1 + jd.ls2);
  if (arcLength < -kLengthSlack) {
    fail(jdName(index), "transitions of " + messageNumber(jd.ls1) + " m and " + messageNumber(jd.ls2) +
                            " m are longer than a radius of " + messageNumber(r) + " m allows at this deflection");
  }
  // A shortfall within the slack counts as no arc at all, and the two transitions then meet
  // directly.
  if (arcLength < 0.0) arcLength = 0.0;
  fit.plain = false;
  if (jd.ls1 > 0.0) fit.elements.append(transitionCElement(kStraightEnd, r, jd.ls1));
  if (arcLength > 0.0) fit.elements.append(arcCElement(r, arcLength));
  if (jd.ls2 > 0.0) fit.elements.append(transitionCElement(r, kStraightEnd, jd.ls2));
  // The real start of the curve is not known until t1 is, so the curve is laid out from the
  // origin. Its tangent lengths depend on its shape and not on its position.
  CCurveData local;
  local.nTurn = fit.turn;
  local.dStartDir = RDAxisPub::MakeAngleIn2PI(fit.dirIn);
  local.arrElements = fit.elements;
  placeElements(local.arrElements, OdGePoint3d::kOrigin, local.dStartDir, fit.turn);
  if (!local.CalcCurveT(fit.t1, fit.t2)) fail(jdName(index), "the curve's tangents are parallel");
  return fit;
}

// Leg k runs from points[k] to points[k + 1]: the second tangent of JD k - 1 and the first of
// JD k must fit on it.
void checkTangents(const std::vector<FittedJd>& fits, const std::vector<OdGePoint3d>& points) {
  const std::size_t jdCount = fits.size();
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double fromPrevious = k == 0 ? 0.0 : fits[k - 1].t2;
    const double toNext = k < jdCount ? fits[k].t1 : 0.0;
    // Tangents that just touch are accepted. On a leg of 100 m, tangents of 60 m and 40 m pass,
    // while 60 m and 45 m are refused.
    if (fromPrevious + toNext <= planDistance(points[k], points[k + 1]) + kLengthSlack) continue;
    if (k == 0) fail(jdName(0), "its tangent reaches past the start");
    // Leg jdCount is the last one and runs to the design's end, so there is no following JD to
    // name.
    if (k == jdCount) fail(jdName(k - 1), "its tangent reaches past the end");
    fail(jdName(k), "its tangent overlaps the tangent of " + jdName(k - 1));
  }
}

AxisElement planElementOf(short kind, double length, double startRadius, double endRadius, int turn) {
  AxisElement element;
  element.kind = kind;
  element.length = length;
  element.startRadius = startRadius;
  element.endRadius = endRadius;
  element.turn = turn;
  return element;
}

void checkElement(const AxisElement& element, std::size_t index) {
  const std::string name = elementName(index);
  if (!std::isfinite(element.length)) fail(name, "length must be finite");
  if (element.length < 0.0) fail(name, "length must not be negative");
  // Written as a negation so that NaN, which fails every such comparison, is refused as well. The
  // radius and curvature tests below work the same way.
  if (!(std::fabs(element.deflection) < kPi)) fail(name, "a deflection must be finite and less than half a turn");
  // The radii and turn of a line are not checked, because neither elementOf nor unitOfGroup reads
  // them for a line.
  if (element.kind == CElement::kLine) return;
  if (element.deflection != 0.0) fail(name, "only a line can start with a deflection");
  if (element.kind != CElement::kArc && element.kind != CElement::kTransition) fail(name, "unknown element kind");
  if (element.turn != 1 && element.turn != -1) fail(name, "turn must be 1 (clockwise) or -1 (counter-clockwise)");
  if (!(element.startRadius > 0.0) || !(element.endRadius > 0.0)) fail(name, "radii must be positive");
  if (element.kind == CElement::kArc && !std::isfinite(element.startRadius)) fail(name, "an arc needs a finite radius");
  // Two straight ends are caught here too, since infinity equals infinity. Equal ends would give a
  // curvature change of 0, by which clothoidParameter divides.
  if (element.kind == CElement::kTransition && element.startRadius == element.endRadius) {
    fail(name, "a clothoid needs two different end radii");
  }
  if (element.kind == CElement::kTransition) {
    // Uses the tighter end, which is finite because two infinite radii were refused above. A
    // length of 100 m to a radius of 50 m gives 2.
    const double curvatureLength = element.length / std::fmin(element.startRadius, element.endRadius);
    if (!(curvatureLength <= kMaxClothoidCurvatureLength))
      fail(name, "curvature times length is " + messageNumber(curvatureLength) + " (" + messageNumber(element.length) +
                     " m to a radius of " + messageNumber(std::fmin(element.startRadius, element.endRadius)) +
                     " m); a clothoid may have at most " + messageNumber(kMaxClothoidCurvatureLength) +
                     ", a full turn from a straight");
  }
}

// Whatever is neither arc nor transition becomes a line, which relies on checkElement having
// refused unknown kinds first.
CElement elementOf(const AxisElement& element) {
  if (element.kind == CElement::kArc) return arcCElement(element.startRadius, element.length);
  if (element.kind == CElement::kTransition)
    return transitionCElement(element.startRadius, element.endRadius, element.length);
  return lineCElement(element.length);
}

// Lines run together into one unit; so do curved elements of one turn, until a transition
// reaches a straight end (zero curvature), where the curve of one JD ends and the next begins.
bool joinsGroup(const AxisElement& prev, const AxisElement& next) {
  const bool prevLine = prev.kind == CElement::kLine;
  const bool nextLine = next.kind == CElement::kLine;
  // A line with a deflection must open its own group, because unitOfGroup reads the deflection of
  // the first element only.
  if (prevLine || nextLine) return prevLine && nextLine && next.deflection == 0.0;
  const bool prevEndsStraight = prev.kind == CElement::kTransition && std::isinf(prev.endRadius);
  return prev.turn == next.turn && !prevEndsStraight;
}

// Builds one unit from the elements in [from, to), which must not be empty and must have been
// grouped by joinsGroup. The first element decides for the whole unit whether it is curved, its
// turn and its deflection.
CCurveData unitOfGroup(const std::vector<AxisElement>& elements, std::size_t from, std::size_t to,
                       const OdGePoint3d& start, double dir) {
  CCurveData unit;
  const bool curved = elements[from].kind != CElement::kLine;
  unit.nKind = curved ? 1 : 0;
  unit.nCurveType = curved ? 1 : 0;
  const double deflection = elements[from].deflection;
  unit.nTurn = curved ? elements[from].turn : (deflection > 0.0 ? -1 : 1);
  unit.dAlpha = std::fabs(deflection);
  // The deflection is applied before placement, so the line already leaves in its new direction.
  // For a curved group it is 0, as checkElement ensures.
  unit.dStartDir = RDAxisPub::MakeAngleIn2PI(dir + deflection);
  for (std::size_t i = from; i < to; ++i) unit.arrElements.append(elementOf(elements[i]));
  placeElements(unit.arrElements, start, unit.dStartDir, unit.nTurn);
  unit.ptJD = start;
  if (curved) {
    double turned = 0.0;
    for (const CElement& e : unit.arrElements) {
      // Curvature changes linearly along an element, so the mean of its end curvatures times its
      // length is the angle it turns. A 20 m clothoid from a straight to radius 100 adds 0.5 *
      // 0.01 * 20 = 0.1 in magnitude.
      turned += 0.5 * (startCurvature(e, unit.nTurn) + endCurvature(e, unit.nTurn)) * e.dLength;
    }
    unit.dAlpha = std::fabs(turned);
    double t1 = 0.0;
    double t2 = 0.0;
    // The JD lies t1 ahead of the start along the start tangent. If no intersection is found, it
    // stays at the start point set above.
    if (unit.CalcCurveT(t1, t2)) unit.ptJD = start + unitVector(unit.dStartDir) * t1;
  }
  unit.ptJ1 = unit.ptJ2 = unit.ptJD;
  return unit;
}

// The design's start, JDs and end, once every value is finite and no two neighbours coincide.
std::vector<OdGePoint3d> checkedDesignPoints(const AlignmentDesign& design) {
  if (!isFinitePoint(design.start) || !isFinitePoint(design.end) || !std::isfinite(design.startStake)) {
    throw BuildError("alignment: start, end and start stake must be finite");
  }
  // The order matters to the callers: points[0] is the start, points[k + 1] is JD k, and the last
  // point is the end.
  std::vector<OdGePoint3d> points{design.start};
  for (std::size_t k = 0; k < design.jds.size(); ++k) {
    checkJdValues(design.jds[k], k);
    points.push_back(design.jds[k].point);
  }
  points.push_back(design.end);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    if (planDistance(points[k], points[k + 1]) > kSamePoint) continue;
    if (design.jds.empty()) throw BuildError("alignment: start and end coincide");
    // Leg k ends at JD k, except the last, which ends at the design's end. There the last JD is
    // named instead.
    fail(jdName(k < design.jds.size() ? k : k - 1), "coincides with the previous or next point");
  }
  return points;
}

// The unit of kind 1 and curve type 1 of a fitted curve at `jd`, its elements placed from
// `curveStart` heading `startDir`.
CCurveData curveUnitOf(const FittedJd& fit, const OdGePoint3d& jd, const OdGePoint3d& curveStart, double startDir) {
  CCurveData unit;
  unit.nKind = 1;
  unit.nCurveType = 1;
  unit.ptJD = unit.ptJ1 = unit.ptJ2 = jd;
  unit.nTurn = fit.turn;
  unit.dAlpha = fit.alpha;
  unit.dStartDir = startDir;
  unit.arrElements = fit.elements;
  placeElements(unit.arrElements, curveStart, unit.dStartDir, unit.nTurn);
  return unit;
}

}  // namespace

AxisElement lineElement(double length) { return planElementOf(CElement::kLine, length, kStraightEnd, kStraightEnd, 1); }

AxisElement arcElement(double radius, double length, int turn) {
  return planElementOf(CElement::kArc, length, radius, radius, turn);
}

AxisElement clothoidElement(double startRadius, double endRadius, double length, int turn) {
  return planElementOf(CElement::kTransition, length, startRadius, endRadius, turn);
}

std::unique_ptr<CRDAxis> buildAlignment(const AlignmentDesign& design) {
  const std::vector<OdGePoint3d> points = checkedDesignPoints(design);
  std::vector<FittedJd> fits;
  // JD k sits at points[k + 1], so its neighbours are points[k] and points[k + 2].
  for (std::size_t k = 0; k < design.jds.size(); ++k) fits.push_back(fitJd(design.jds[k], k, points[k], points[k + 2]));
  // Has to run before the layout: addStraight clamps a negative length to 0, so overlapping
  // tangents would go unnoticed there.
  checkTangents(fits, points);

  auto axis = newAxis(design.name, design.startStake, design.startInterIndex, design.id);
  // The cursor is where the next straight starts; a straight from the start or from a plain
  // turning point always gets its unit, one after a curve only when it is longer than rounding
  // (two curves designed to touch share their tangent point). Past a curve the heading is the
  // curve's own end direction, so that units which meet without a turning point have exactly
  // equal directions there, whatever the rounding of the design heading.
  OdGePoint3d cursor = design.start;
  bool afterCurve = false;
  double curveEndDir = 0.0;
  // Turn and deflection of the plain turning point where the next straight begins; 1 and 0 at the
  // design's start and after a curve.
  int straightTurn = 1;
  double straightAlpha = 0.0;
  auto headingFrom = [&](double designDir) {
    return afterCurve ? curveEndDir : RDAxisPub::MakeAngleIn2PI(designDir);
  };
  auto addStraight = [&](const OdGePoint3d& to, double designDir) {
    const double dir = headingFrom(designDir);
    // The length is the way to `to` measured along the heading actually used, in plan. Rounding
    // can make it slightly negative between touching curves, hence the clamp.
    const double length = std::fmax(0.0, (to - cursor).dotProduct(unitVector(dir)));
    if (!afterCurve || length > kSamePoint) {
      axis::standin::curveUnits(*axis).append(plainUnit(cursor, dir, length, straightTurn, straightAlpha));
    }
  };
  for (std::size_t k = 0; k < fits.size(); ++k) {
    const FittedJd& fit = fits[k];
    const OdGePoint3d& jd = design.jds[k].point;
    if (fit.plain) {
      // The straight leading to this JD must be added first, because it still carries the turn and
      // deflection of its own starting point. Those of this JD belong to the straight after it.
      addStraight(jd, fit.dirIn);
      cursor = jd;
      afterCurve = false;
      straightTurn = fit.turn;
      straightAlpha = fit.alpha;
      continue;
    }
    const OdGePoint3d curveStart = jd - unitVector(fit.dirIn) * fit.t1;
    addStraight(curveStart, fit.dirIn);
    // Must come before curveEndDir is updated: when this curve follows another one, headingFrom
    // still has to return the previous curve's end direction.
    CCurveData unit = curveUnitOf(fit, jd, curveStart, headingFrom(fit.dirIn));
    // Also moves the cursor to the end of the curve, where the next straight or touching curve
    // starts.
    curveEndDir = unit.CalcEndPt(curveStart, cursor);
    axis::standin::curveUnits(*axis).append(unit);
    afterCurve = true;
    straightTurn = 1;
    straightAlpha = 0.0;
  }
  // The second-to-last point is the last JD, or the start when there are none. After a curve this
  // heading is ignored in favour of the curve's end direction.
  addStraight(design.end, headingOf(points[points.size() - 2], design.end));
  return axis;
}

std::unique_ptr<CRDAxis> buildAlignmentFromElements(const ElementDesign& design) {
  if (design.elements.empty()) throw BuildError("alignment: no elements");
  if (!isFinitePoint(design.start) || !std::isfinite(design.startDirection) || !std::isfinite(design.startStake)) {
    throw BuildError("alignment: start point, start direction and start stake must be finite");
  }
  const std::vector<AxisElement>& elements = design.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) checkElement(elements[i], i);
  auto axis = newAxis(design.name, design.startStake, design.startInterIndex, design.id);
  OdGePoint3d cursor = design.start;
  double dir = design.startDirection;
  std::size_t from = 0;
  while (from < elements.size()) {
    std::size_t to = from + 1;
    while (to < elements.size() && joinsGroup(elements[to - 1], elements[to])) ++to;
    CCurveData unit = unitOfGroup(elements, from, to, cursor, dir);
    cursor = unit.arrElements.last().ptEnd;
    OdGePoint3d ignored;
    // Only the end direction is needed from this call; the end point was already taken from the
    // last placed element.
    dir = unit.CalcEndPt(unit.arrElements[0].ptStart, ignored);
    axis::standin::curveUnits(*axis).append(unit);
    from = to;
  }
  return axis;
}

}  // namespace quillet::builders
