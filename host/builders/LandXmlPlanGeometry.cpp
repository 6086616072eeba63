// The plan geometry of a LandXML alignment, derived from the coordinates of its elements.
//
// Exporters disagree on what `dir` means and some leave out `length`, `radius` and `staStart`,
// so every quantity here comes from the points; the attributes serve only as checks.
#include "builders/LandXmlPlanGeometry.h"

#include <cmath>
#include <limits>

#include "builders/BuilderErrors.h"

namespace quillet::builders::landxml {
namespace {

// Walks an alignment's elements in file order and turns each into a pose at both ends, a length
// and signed curvatures. The result so far feeds the next step: an arc without a stated sense and
// a transition without a start radius look back at the last derived element, while a missing end
// radius is sought in the next source element. Each new element is appended first, then checked
// against its stated length and joined to its predecessor. Any failed check throws, so a caller
// gets the complete list or none.
constexpr double kPi = 3.14159265358979323846;
// In metres; besides short lines, it also bounds the radius and the length of an arc from below.
constexpr double kShortestLine = 1e-6;
constexpr double kRelativeLengthTolerance = 1e-5;

double distance(const PlanPoint& a, const PlanPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double distance(const PlanPose& a, const PlanPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double directionFrom(const PlanPoint& a, const PlanPoint& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The sweep from angle a to angle b going counter-clockwise, in [0, 2*pi).
double counterClockwiseSweep(double a, double b) {
  double sweep = std::fmod(b - a, 2.0 * kPi);
  if (sweep < 0.0) sweep += 2.0 * kPi;
  return sweep;
}

// `angle` reduced to (-pi, pi].
double wrapAngle(double angle) {
  // The shift by pi makes fmod cut at the half turn: 3*pi/2 becomes 5*pi/2, then pi/2, and returns
  // as -pi/2. A remainder of zero is lifted too, so -pi comes out as +pi.
  double wrapped = std::fmod(angle + kPi, 2.0 * kPi);
  if (wrapped <= 0.0) wrapped += 2.0 * kPi;
  return wrapped - kPi;
}

class Deriver {
 public:
  Deriver(const Alignment& alignment, const QString& fileName) : alignment_(alignment), fileName_(fileName) {}

  std::vector<PlanElement> run() {
    std::vector<PlanElement> elements;
    const std::vector<GeomElement>& source = alignment_.elements;
    for (std::size_t i = 0; i < source.size(); ++i) {
      const GeomElement& e = source[i];
      requirePoint(e, e.start, "Start");
      requirePoint(e, e.end, "End");
      // Points into `elements`, so it holds only until the push_back below; the derivation that
      // uses it finishes before the vector can grow.
      const PlanElement* previous = elements.empty() ? nullptr : &elements.back();
      switch (e.kind) {
        case GeomKind::Line:
          // A dropped line leaves no entry, so the next element is joined to the one before the
          // line.
          if (distance(*e.start, *e.end) < kShortestLine) continue;
          elements.push_back(line(e));
          break;
        case GeomKind::Curve: elements.push_back(arc(e, previous)); break;
        case GeomKind::Spiral:
          // The following element is not derived yet, so the transition gets its raw source form.
          elements.push_back(transition(e, previous, i + 1 < source.size() ? &source[i + 1] : nullptr));
          break;
      }
      // Dropped lines make positions in the result differ from those in the alignment, so the
      // source index is kept.
      elements.back().source = i;
      checkStatedLength(e, elements.back());
      joinToPrevious(e, elements);
    }
    return elements;
  }

 private:
  // Since this never returns, code after a failed check may rely on the checked condition, such as
  // dereferencing a point after requirePoint.
  [[noreturn]] void fail(const GeomElement& e, const QString& problem) const {
    throw BuildError(QStringLiteral("%1:%2: %3: %4").arg(fileName_).arg(e.line).arg(elementName(e.kind), problem).toStdString());
  }

  // A stated length is rounded by the exporter like the coordinates are, so it may differ from the
  // coordinates' length by the position tolerance and a relative part for long elements.
  void checkStatedLength(const GeomElement& e, const PlanElement& p) const {
    if (!e.length) return;
    const double allowed = kPositionTolerance + kRelativeLengthTolerance * p.length;
    // For a 1000 m element the allowance is 0.005 + 0.01 = 0.015 m. The negated comparison also
    // rejects a NaN length.
    if (!(std::fabs(*e.length - p.length) <= allowed))
      fail(e, QStringLiteral("length %1 m disagrees with its coordinates, which give %2 m")
                  .arg(*e.length, 0, 'g', 12)
                  .arg(p.length, 0, 'f', 4));
  }

  void requirePoint(const GeomElement& e, const std::optional<PlanPoint>& p, const char* name) const {
    if (!p) fail(e, QStringLiteral("missing %1").arg(QLatin1String(name)));
  }

  static PlanElement base(const GeomElement& e, PlanKind kind) {
    PlanElement p;
    p.kind = kind;
    p.line = e.line;
    p.start.x = e.start->x;
    p.start.y = e.start->y;
    p.end.x = e.end->x;
    p.end.y = e.end->y;
    return p;
  }

  static PlanElement line(const GeomElement& e) {
    PlanElement p = base(e, PlanKind::Line);
    p.length = distance(*e.start, *e.end);
    p.start.direction = p.end.direction = directionFrom(*e.start, *e.end);
    return p;
  }

  // Without `rot`, the sense whose start tangent continues the previous element; for a first
  // element the shorter of the two arcs.
  static bool turnsLeft(const GeomElement& e, double startRadial, double endRadial, const PlanElement* previous) {
    if (e.rot != Rotation::Unstated) return e.rot == Rotation::CounterClockwise;
    if (previous) {
      // With a start radial of 0 and a previous direction of pi/2, the left tangent is off by 0
      // and the right one by pi, so the arc turns left. A tie goes right.
      return std::fabs(wrapAngle(startRadial + kPi / 2 - previous->end.direction)) <
             std::fabs(wrapAngle(startRadial - kPi / 2 - previous->end.direction));
    }
    return counterClockwiseSweep(startRadial, endRadial) <= kPi;
  }

  PlanElement arc(const GeomElement& e, const PlanElement* previous) const {
    requirePoint(e, e.center, "Center");
    const double startRadius = distance(*e.center, *e.start);
    const double endRadius = distance(*e.center, *e.end);
    if (std::fabs(startRadius - endRadius) > kPositionTolerance) {
      fail(e, QStringLiteral("Start and End lie %1 m and %2 m from Center; they are not on one circle")
                  .arg(startRadius, 0, 'f', 4).arg(endRadius, 0, 'f', 4));
    }
    // The two radii may still differ within the tolerance, so their mean serves for length and
    // curvature.
    const double radius = 0.5 * (startRadius + endRadius);
    if (e.radius && std::fabs(*e.radius - radius) > kPositionTolerance) {
      fail(e, QStringLiteral("radius %1 m disagrees with its coordinates, which give %2 m")
                  .arg(*e.radius, 0, 'f', 4).arg(radius, 0, 'f', 4));
    }
    if (!(radius > kShortestLine)) fail(e, QStringLiteral("Center coincides with Start"));
    const double startRadial = directionFrom(*e.center, *e.start);
    const double endRadial = directionFrom(*e.center, *e.end);
    const bool left = turnsLeft(e, startRadial, endRadial, previous);
    // Swapping the angles for a right turn keeps the sweep positive: from radial 0 to pi/2 it is
    // pi/2 to the left, but 3*pi/2 to the right.
    const double sweep = left ? counterClockwiseSweep(startRadial, endRadial) : counterClockwiseSweep(endRadial, startRadial);
    if (!(sweep * radius > kShortestLine)) fail(e, QStringLiteral("Start and End coincide; the arc has no length"));
    PlanElement p = base(e, PlanKind::Arc);
    p.length = radius * sweep;
    const double side = left ? 1.0 : -1.0;
    p.startCurvature = p.endCurvature = side / radius;
    // The tangent is the radial turned a quarter towards the bend. These directions are not
    // reduced to one turn; joinToPrevious wraps their difference.
    p.start.direction = startRadial + side * kPi / 2;
    p.end.direction = endRadial + side * kPi / 2;
    return p;
  }

  // The curvature magnitude at a transition end that the file leaves without a radius: that of
  // the neighbouring arc, else straight.
  static double neighbourCurvature(const PlanElement* previous, const GeomElement* next, bool atStart) {
    // The sign is removed because the transition applies its own side to both ends.
    if (atStart) return previous && previous->kind == PlanKind::Arc ? std::fabs(previous->endCurvature) : 0.0;
    // A usable radius attribute wins over the distance from Center to Start; a radius of 200 m
    // gives 0.005.
    if (next && next->kind == GeomKind::Curve && next->radius && std::isfinite(*next->radius) && *next->radius > 0.0) {
      return 1.0 / *next->radius;
    }
    if (next && next->kind == GeomKind::Curve && next->center && next->start) return 1.0 / distance(*next->center, *next->start);
    return 0.0;
  }

  static double curvatureOf(const std::optional<double>& radius, double fallback) {
    // Only an absent radius takes the neighbour's value. One that is given but infinite, zero or
    // negative means a straight end.
    if (!radius) return fallback;
    return std::isfinite(*radius) && *radius > 0.0 ? 1.0 / *radius : 0.0;
  }

  // The length whose clothoid from the start has the chord of the file's Start and End, by the
  // secant method; the chord grows with the length for any transition that turns less than a
  // half circle.
  static double lengthForChord(double chord, double startCurvature, double endCurvature) {
    const auto chordOf = [&](double length) {
      const PlanPose end = walkClothoid(PlanPose{}, startCurvature, endCurvature, length);
      return std::hypot(end.x, end.y);
    };
    // A curve is at least as long as its chord, so the search starts at the chord and 1% above it.
    double a = chord;
    double fa = chordOf(a) - chord;
    double b = chord * 1.01;
    double fb = chordOf(b) - chord;
    // Equal chord errors would divide by zero in the secant step, so they end the loop. Reaching
    // the iteration limit is not reported here; the caller's check of the end point decides
    // whether the length is good.
    for (int iteration = 0; iteration < 60 && fb != fa && std::fabs(b - a) > 1e-12 * chord; ++iteration) {
      const double next = b - fb * (b - a) / (fb - fa);
      a = b;
      fa = fb;
      b = next;
      fb = chordOf(b) - chord;
    }
    return b;
  }

  PlanElement transition(const GeomElement& e, const PlanElement* previous, const GeomElement* next) const {
    if (!e.spiType.isEmpty() && e.spiType.compare(QLatin1String("clothoid"), Qt::CaseInsensitive) != 0) {
      fail(e, QStringLiteral("spiral type \"%1\" is not supported, only clothoid").arg(e.spiType));
    }
    requirePoint(e, e.pi, "PI");
    const double startDirection = directionFrom(*e.start, *e.pi);
    // The legs Start to PI and PI to End are the end tangents, so the angle between them gives the
    // side of the bend.
    const double deflection = wrapAngle(directionFrom(*e.pi, *e.end) - startDirection);
    if (std::fabs(deflection) < 1e-9) fail(e, QStringLiteral("Start, PI and End lie on one line; the spiral does not turn"));
    const bool left = deflection > 0.0;
    // A stated rotation is only compared with the coordinates; it never sets the side.
    if (e.rot != Rotation::Unstated && (e.rot == Rotation::CounterClockwise) != left) {
      fail(e, QStringLiteral("rot says %1 but its coordinates turn %2").arg(left ? QStringLiteral("cw") : QStringLiteral("ccw"),
                                                                           left ? QStringLiteral("left") : QStringLiteral("right")));
    }
    const double startMagnitude = curvatureOf(e.radiusStart, neighbourCurvature(previous, next, true));
    const double endMagnitude = curvatureOf(e.radiusEnd, neighbourCurvature(previous, next, false));
    if (startMagnitude == 0.0 && endMagnitude == 0.0) fail(e, QStringLiteral("both ends are straight; there is no transition"));
    if (std::fabs(startMagnitude - endMagnitude) < 1e-12) fail(e, QStringLiteral("both ends have the same radius; there is no transition"));
    const double side = left ? 1.0 : -1.0;
    PlanElement p = base(e, PlanKind::Transition);
    // Both ends get the same sign, so the curve never changes its side on the way.
    p.startCurvature = side * startMagnitude;
    p.endCurvature = side * endMagnitude;
    p.start.direction = startDirection;
    p.length = lengthForChord(distance(*e.start, *e.end), p.startCurvature, p.endCurvature);
    const PlanPose reached = walkClothoid(p.start, p.startCurvature, p.endCurvature, p.length);
    // The length was fitted to the chord's size alone. Walking from the real start direction also
    // tests where the chord points, which wrong radii or a wrong PI would shift.
    const double miss = distance(reached, *e.end);
    if (miss > kPositionTolerance) {
      fail(e, QStringLiteral("its coordinates disagree with its radii: the clothoid from Start ends %1 m from End").arg(miss, 0, 'f', 4));
    }
    // The end direction comes from the walked clothoid, not from the PI to End leg, so it agrees
    // with the curvatures and length.
    p.end.direction = reached.direction;
    tangentIntersection(p.start, p.end, p.startTangent, p.endTangent);
    return p;
  }

  // Expects the current element to be appended already. The first one has no predecessor and keeps
  // its turn of 0.
  void joinToPrevious(const GeomElement& e, std::vector<PlanElement>& elements) const {
    if (elements.size() < 2) return;
    const PlanElement& before = elements[elements.size() - 2];
    PlanElement& current = elements.back();
    const double gap = std::hypot(current.start.x - before.end.x, current.start.y - before.end.y);
    if (gap > kPositionTolerance) {
      fail(e, QStringLiteral("starts %1 m from where the previous element (line %2) ends").arg(gap, 0, 'f', 4).arg(before.line));
    }
    // Wrapping keeps a small turn small across the half-turn cut: from 3.1 to -3.1 the difference
    // -6.2 becomes about 0.083.
    current.turnFromPrevious = wrapAngle(current.start.direction - before.end.direction);
  }

  // Both members are references, so the alignment and file name must outlive the Deriver;
  // derivePlanElements uses it within a single expression.
  const Alignment& alignment_;
  const QString& fileName_;
};

}  // namespace

std::vector<PlanElement> derivePlanElements(const Alignment& alignment, const QString& fileName) {
  return Deriver(alignment, fileName).run();
}

}  // namespace quillet::builders::landxml
