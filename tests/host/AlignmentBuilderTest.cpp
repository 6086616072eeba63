// Alignments built from intersection points and from element lists: unit layout, geometry and refused designs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "ClothoidSeries.h"
#include "ThreeJdDesign.h"
#include "builders/AlignmentBuilder.h"
#include "builders/BuilderErrors.h"

namespace {

using namespace quillet::builders;

// Checks both ways of building an axis, from intersection points and from an element list, by
// reading back the built units and comparing them with closed-form or separately integrated
// geometry. Accepted designs are checked for unit grouping, element values, joints, stakes and
// total length. Refused designs must throw a BuildError whose text starts with the offending item
// and names the problem. The intersection-point tests mostly start from rampDesign and alter their
// own copy, so no state passes between tests.
constexpr double kPi = 3.141592653589793;
// Plays two parts: as an expected JD it marks a coordinate that is not compared, and as design
// input it is the non-finite value that must be refused.
const double kNaN = std::nan("");

// The three-JD design as "Ramp A", starting at stake 2000 with JD4.
AlignmentDesign rampDesign() {
  AlignmentDesign design = quillet::test::threeJdDesign();
  design.name = L"Ramp A";
  design.startStake = 2000.0;
  design.startInterIndex = 4;
  return design;
}

TEST(AlignmentBuilder, LaysOutOneUnitPerStraightAndCurve) {
  const auto axis = buildAlignment(rampDesign());
  // The expected values of one unit. Kind 0 is a straight and 1 a curve; turn is -1 for left and 1
  // for right, and a straight without deflection carries 1. A straight has an alpha other than 0
  // only when it leaves a plain turning point, whose deflection it then holds.
  struct UnitCase {
    const char* name;
    int kind;
    int curveType;
    OdGePoint3d jd;
    int turn;
    double alpha;
    double startDir;
    int elements;
  };
  // The last leg runs from JD3 (1300, 300) to the end (1700, 0), 400 along x and 300 down, while
  // the leg before it heads along +x. That makes a right turn of atan2(3, 4) = 0.6435 rad.
  // Directions are kept between 0 and 2 pi, so the last straight is expected at 6.2832 - 0.6435 =
  // 5.6397 rather than at a negative heading.
  const double alpha3 = std::atan2(3.0, 4.0);
  const UnitCase cases[] = {
      {"straight from the start", 0, 0, OdGePoint3d(0.0, 0.0, 0.0), 1, 0.0, 0.0, 1},
      {"curve at JD1, left", 1, 1, OdGePoint3d(500.0, 0.0, 0.0), -1, kPi / 4.0, 0.0, 3},
      {"straight after JD1", 0, 0, OdGePoint3d(kNaN, kNaN, 0.0), 1, 0.0, kPi / 4.0, 1},
      {"straight from the plain JD2, right", 0, 0, OdGePoint3d(800.0, 300.0, 0.0), 1, kPi / 4.0, 0.0, 1},
      {"curve at JD3, right", 1, 1, OdGePoint3d(1300.0, 300.0, 0.0), 1, alpha3, 0.0, 3},
      {"last straight", 0, 0, OdGePoint3d(kNaN, kNaN, 0.0), 1, 0.0, 2.0 * kPi - alpha3, 1},
  };
  // Fatal on mismatch, because the loop below indexes six units.
  ASSERT_EQ(axis::standin::curveUnits(*axis).size(), 6);
  for (int i = 0; i < 6; ++i) {
    const UnitCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const CCurveData& unit = axis::standin::curveUnits(*axis)[i];
    EXPECT_EQ(unit.nKind, c.kind);
    EXPECT_EQ(unit.nCurveType, c.curveType);
    // A NaN expectation has to be skipped, since EXPECT_NEAR against NaN fails whatever the unit
    // holds.
    if (!std::isnan(c.jd.x)) {
      EXPECT_NEAR(unit.ptJD.x, c.jd.x, 1e-9);
      EXPECT_NEAR(unit.ptJD.y, c.jd.y, 1e-9);
    }
    EXPECT_EQ(unit.nTurn, c.turn);
    EXPECT_NEAR(unit.dAlpha, c.alpha, 1e-12);
    EXPECT_NEAR(unit.dStartDir, c.startDir, 1e-12);
    EXPECT_EQ(unit.arrElements.size(), c.elements);
  }
  EXPECT_EQ(axis::standin::axisName(*axis), CZelString(L"Ramp A"));
  EXPECT_EQ(axis::standin::startStake(*axis), 2000.0);
  EXPECT_EQ(axis->GetStartInterIndex(), 4);
}

TEST(AlignmentBuilder, CurveElementsCarryTheirDesignValues) {
  const auto axis = buildAlignment(rampDesign());
  // Unit 0 is the straight from the start, so unit 1 is the curve at JD1 with its transition, arc
  // and transition.
  const CCurveData& curve = axis::standin::curveUnits(*axis)[1];
  const CElement& in = curve.arrElements[0];
  const CElement& arc = curve.arrElements[1];
  const CElement& out = curve.arrElements[2];
  EXPECT_EQ(in.nType, CElement::kTransition);
  // With R = 400 and Ls = 80 this is sqrt(32000) = 178.89.
  EXPECT_NEAR(in.dA, std::sqrt(400.0 * 80.0), 1e-9);  // A^2 = R Ls
  EXPECT_EQ(in.dRadius, 400.0);
  // The straight end of a transition is stored as an infinite radius, so its curvature there is
  // zero.
  EXPECT_TRUE(std::isinf(in.dStartRadius));
  EXPECT_EQ(in.dEndRadius, 400.0);
  EXPECT_EQ(arc.nType, CElement::kArc);
  EXPECT_NEAR(arc.dLength, 400.0 * kPi / 4.0 - 80.0, 1e-9);  // R a - (Ls1 + Ls2) / 2
  EXPECT_EQ(out.dStartRadius, 400.0);
  EXPECT_TRUE(std::isinf(out.dEndRadius));
  // The stored joints chain from the start to the design's end point.
  OdGePoint3d previous = OdGePoint3d(0.0, 0.0, 0.0);
  for (const CCurveData& unit : axis::standin::curveUnits(*axis)) {
    for (const CElement& e : unit.arrElements) {
      // Each element must start where the one before it ended, across unit borders as well as
      // inside a unit; a gap at any joint shows up here.
      EXPECT_EQ(e.ptStart, previous);
      previous = e.ptEnd;
    }
  }
  EXPECT_NEAR(previous.x, 1700.0, 1e-8);
  EXPECT_NEAR(previous.y, 0.0, 1e-8);
}

TEST(AlignmentBuilder, TouchingReverseCurvesShareTheirTangentPoint) {
  // Two simple arcs of R 500, 0.4 rad left then 0.4 rad right, with T = 500 tan(0.2) each: the leg
  // between the JDs is exactly T + T, so no straight lies between them.
  const double t = 500.0 * std::tan(0.2);
  // The start stake is left at its default, and the stakes checked below are plain distances from
  // the start.
  AlignmentDesign design;
  design.start = OdGePoint3d(0.0, 0.0, 0.0);
  const OdGePoint3d jd1(1000.0, 0.0, 0.0);
  // JD2 lies 2T = 202.7 from JD1 along heading 0.4, the direction after the left turn. The end
  // point then lies due +x of JD2, which makes the second deflection 0.4 to the right.
  const OdGePoint3d jd2(1000.0 + 2.0 * t * std::cos(0.4), 2.0 * t * std::sin(0.4), 0.0);
  design.jds = {{jd1, 500.0, 0.0, 0.0}, {jd2, 500.0, 0.0, 0.0}};
  design.end = OdGePoint3d(jd2.x + 600.0, jd2.y, 0.0);
  const auto axis = buildAlignment(design);
  // Straight, curve, curve, straight. A zero-length straight kept between the arcs would make
  // five.
  ASSERT_EQ(axis::standin::curveUnits(*axis).size(), 4);
  EXPECT_EQ(axis::standin::curveUnits(*axis)[1].nKind, 1);
  EXPECT_EQ(axis::standin::curveUnits(*axis)[2].nKind, 1);
  // Stakes: 1000 - T to the first arc, 200 of arc (R a), 200 more of arc, then 600 - T.
  EXPECT_EQ(axis->GetPreCharacter(1000.0 - t), CZelString(L"ZY"));
  // The shared tangent point gets a label of its own, GQ, not the YZ of the first arc or the ZY of
  // the second. With T = 101.36 it lies at stake 1098.64.
  EXPECT_EQ(axis->GetPreCharacter(1000.0 - t + 200.0), CZelString(L"GQ"));
  EXPECT_EQ(axis->GetPreCharacter(1000.0 - t + 100.0), CZelString(L"QZ"));
  EXPECT_EQ(axis->GetPreCharacter(1000.0 - t + 400.0), CZelString(L"YZ"));
  // Each leg loses its tangents and each arc adds 500 * 0.4 = 200, so the length is 2000 - 2 *
  // 101.36 = 1797.29.
  EXPECT_NEAR(axis->AxisLength(), 1000.0 + 400.0 + 600.0 - 2.0 * t, 1e-8);
}

TEST(AlignmentBuilder, UnitsMeetWithExactlyEqualDirections) {
  // JD1 turns 45 degrees left, JD2 45 degrees right back to due east (heading 0, where a
  // rounding below zero would read as almost 2 pi), JD3 is a plain turning point 45 degrees left.
  AlignmentDesign design;
  design.start = OdGePoint3d(0.0, 0.0, 0.0);
  design.jds = {{OdGePoint3d(500.0, 0.0, 0.0), 300.0, 50.0, 50.0},
                {OdGePoint3d(800.0, 300.0, 0.0), 300.0, 50.0, 50.0},
                {OdGePoint3d(1300.0, 300.0, 0.0), 0.0, 0.0, 0.0}};
  design.end = OdGePoint3d(1700.0, 700.0, 0.0);
  const auto axis = buildAlignment(design);
  ASSERT_EQ(axis::standin::curveUnits(*axis).size(), 6);
  for (int i = 0; i + 1 < 6; ++i) {
    SCOPED_TRACE(i);
    CCurveData unit = axis::standin::curveUnits(*axis)[i];
    OdGePoint3d endPoint;
    // The end direction is recomputed from the unit's own start direction and elements, so the
    // test compares it with what the next unit stores instead of comparing two stored values.
    const double endDir = unit.CalcEndPt(unit.arrElements[0].ptStart, endPoint);
    const double next = axis::standin::curveUnits(*axis)[i + 1].dStartDir;
    // Unit 4 is the straight that ends at JD3, where the heading jumps from 0 to pi / 4 with no
    // curve to carry the turn.
    if (i == 4) {
      EXPECT_NEAR(next - endDir, kPi / 4.0, 1e-12);  // the plain turning point JD3
    } else {
      // Exact equality is intended: a tolerance would hide a small kink between units, and near
      // heading 0 a rounding difference could appear as a jump of almost 2 pi.
      EXPECT_EQ(next, endDir);
    }
  }
}

TEST(AlignmentBuilder, IdentifiersAreFreshUnlessGiven) {
  const auto a = buildAlignment(rampDesign());
  const auto b = buildAlignment(rampDesign());
  EXPECT_NE(a->ID(), kNullGuid);
  EXPECT_NE(a->ID(), b->ID());
  AlignmentDesign design = rampDesign();
  design.id = _GUID{7, 8, 9, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(buildAlignment(design)->ID(), design.id);
}

// One refused design: change spoils a valid ramp design, subject is the item the message must
// start with, and problem is a text that must occur somewhere after it.
struct RefusedCase {
  const char* name;
  std::function<void(AlignmentDesign&)> change;
  const char* subject;
  const char* problem;
};

// Subjects count the JDs by position from 1, not from startInterIndex: rampDesign starts at JD4,
// yet a fault in jds[2] is reported as JD3.
TEST(AlignmentBuilder, RefusesDesignsItCannotLayOut) {
  // Reduces the design to a single JD and a new end, keeping the start at the origin, so the leg
  // lengths and the deflection follow from the two points given.
  auto oneJd = [](AlignmentDesign& d, IntersectionPoint jd, OdGePoint3d end) {
    d.jds = {jd};
    d.end = end;
  };
  const RefusedCase cases[] = {
      {"negative radius", [&](AlignmentDesign& d) { d.jds[2].radius = -5.0; }, "JD3", "radius must not be negative"},
      {"negative transition", [&](AlignmentDesign& d) { d.jds[0].ls2 = -1.0; }, "JD1", "must not be negative"},
      {"not finite", [&](AlignmentDesign& d) { d.jds[1].point.x = kNaN; }, "JD2", "finite"},
      {"transitions on a plain turning point", [&](AlignmentDesign& d) { d.jds[1].ls1 = 10.0; }, "JD2",
       "no transitions"},
      {"coincident JDs", [&](AlignmentDesign& d) { d.jds[1].point = d.jds[0].point; }, "JD2", "coincides"},
      {"curve without deflection",
       [&](AlignmentDesign& d) { oneJd(d, {OdGePoint3d(500.0, 0.0, 0.0), 300.0, 0.0, 0.0}, OdGePoint3d(900.0, 0.0, 0.0)); },
       "JD1", "deflection"},
      {"reversal",
       [&](AlignmentDesign& d) { oneJd(d, {OdGePoint3d(500.0, 0.0, 0.0), 100.0, 0.0, 0.0}, OdGePoint3d(200.0, 0.0, 0.0)); },
       "JD1", "reverses"},
      // 0.1 rad of deflection leaves R a = 10 m of curve for 200 m of transitions.
      {"transitions longer than the curve allows",
       [&](AlignmentDesign& d) {
         oneJd(d, {OdGePoint3d(500.0, 0.0, 0.0), 100.0, 100.0, 100.0},
               OdGePoint3d(500.0 + 500.0 * std::cos(0.1), 500.0 * std::sin(0.1), 0.0));
       },
       "JD1", "longer than"},
      // T = 1000 tan(22.5 deg) = 414 on a first leg of 300.
      {"tangent past the start",
       [&](AlignmentDesign& d) { oneJd(d, {OdGePoint3d(300.0, 0.0, 0.0), 1000.0, 0.0, 0.0}, OdGePoint3d(1300.0, 1000.0, 0.0)); },
       "JD1", "past the start"},
      {"tangent past the end",
       [&](AlignmentDesign& d) { oneJd(d, {OdGePoint3d(500.0, 0.0, 0.0), 1000.0, 0.0, 0.0}, OdGePoint3d(600.0, 100.0, 0.0)); },
       "JD1", "past the end"},
      // T1 = 300 tan(22.5 deg) = 124 and T2 = 1000 tan(22.5 deg) = 414 on a leg of 141.
      {"overlapping tangents",
       [&](AlignmentDesign& d) {
         // The outer legs, 1000 and 1900 long, have room for their tangents of 124 and 414, so
         // only the middle leg can cause the refusal.
         d.jds = {{OdGePoint3d(1000.0, 0.0, 0.0), 300.0, 0.0, 0.0}, {OdGePoint3d(1100.0, 100.0, 0.0), 1000.0, 0.0, 0.0}};
         d.end = OdGePoint3d(3000.0, 100.0, 0.0);
       },
       "JD2", "overlaps the tangent of JD1"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh design for each case, so that one case's change cannot cause the next one's refusal.
    AlignmentDesign design = rampDesign();
    c.change(design);
    try {
      buildAlignment(design);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "no BuildError";
    } catch (const BuildError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test. The colon keeps "JD1" from matching a longer number such as "JD10".
      EXPECT_EQ(what.rfind(std::string(c.subject) + ":", 0), 0u) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
  }
}

TEST(AlignmentBuilder, StartAndEndMustDiffer) {
  AlignmentDesign design;
  // Without JDs the alignment would be a single straight of zero length, which has no direction.
  design.start = design.end = OdGePoint3d(5.0, 5.0, 0.0);
  EXPECT_THROW(buildAlignment(design), BuildError);
}

// The chain of elements evaluated independently: each piece by the Fresnel series, turned to the
// running heading. Curvature is positive to the left, so turn 1 (clockwise) negates it.
struct ChainEnd {
  long double x = 0.0L;
  long double y = 0.0L;
  long double heading = 0.0L;
};

// Turns a radius and a turn into a curvature that is positive to the left: radius 300 with turn -1
// gives 1/300, and radius 250 with turn 1 gives -0.004.
double signedCurvature(double radius, int turn) { return std::isinf(radius) ? 0.0 : -turn / radius; }

// Walks the elements from the given position and heading and returns where they end. Taking the
// state by value lets a caller chain calls, passing the end of one part as the start of the next.
// Lengths must not be zero, because the rate of curvature divides by them.
ChainEnd chainOf(const std::vector<AxisElement>& elements, ChainEnd at) {
  for (const AxisElement& e : elements) {
    // Lines get zero curvature by kind, so their radius and turn fields play no part.
    const double k0 = e.kind == CElement::kLine ? 0.0 : signedCurvature(e.startRadius, e.turn);
    const double k1 = e.kind == CElement::kLine ? 0.0 : signedCurvature(e.endRadius, e.turn);
    const quillet::test::PlanOffset d = quillet::test::curvatureLinearOffset(k0, (k1 - k0) / e.length, e.length);
    // The offset is in the element's own frame, so it is rotated by the heading at the element's
    // start. The heading must therefore be advanced only after both coordinates.
    at.x += d.x * std::cos(at.heading) - d.y * std::sin(at.heading);
    at.y += d.x * std::sin(at.heading) + d.y * std::cos(at.heading);
    // For curvature that changes linearly, the mean of the end values times the length is the
    // exact turn: a 60 m clothoid from straight to R 300 turns 0.5 * (1/300) * 60 = 0.1.
    at.heading += 0.5L * (k0 + k1) * e.length;
  }
  return at;
}

// A change of turn starts a new unit although no straight lies between the curves. The second
// curve also runs from its arc straight into the line, showing that a closing transition is not
// required.
TEST(AlignmentBuilderFromElements, GroupsElementsIntoUnitsByTurn) {
  ElementDesign design;
  design.name = L"S-curve";
  design.start = OdGePoint3d(1000.0, 2000.0, 0.0);
  design.startDirection = 0.4;
  design.elements = {lineElement(100.0),
                     clothoidElement(kStraightEnd, 300.0, 60.0, -1),
                     arcElement(300.0, 90.0, -1),
                     clothoidElement(300.0, kStraightEnd, 60.0, -1),
                     clothoidElement(kStraightEnd, 250.0, 50.0, 1),
                     arcElement(250.0, 40.0, 1),
                     lineElement(120.0)};
  const auto axis = buildAlignmentFromElements(design);
  ASSERT_EQ(axis::standin::curveUnits(*axis).size(), 4);
  const int kinds[] = {0, 1, 1, 0};
  const int turns[] = {1, -1, 1, 1};
  const int sizes[] = {1, 3, 2, 1};
  // Deflections: 60 / 600 + 90 / 300 + 60 / 600 and 50 / 500 + 40 / 250.
  const double alphas[] = {0.0, 0.5, 0.26, 0.0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CCurveData& unit = axis::standin::curveUnits(*axis)[i];
    EXPECT_EQ(unit.nKind, kinds[i]);
    EXPECT_EQ(unit.nTurn, turns[i]);
    EXPECT_EQ(unit.arrElements.size(), sizes[i]);
    EXPECT_NEAR(unit.dAlpha, alphas[i], 1e-12);
  }
  // The sum of the element lengths: 100 + 60 + 90 + 60 + 50 + 40 + 120.
  EXPECT_NEAR(axis->AxisLength(), 520.0, 1e-12);
  EXPECT_NEAR(axis::standin::curveUnits(*axis)[1].arrElements[0].dA, std::sqrt(300.0 * 60.0), 1e-9);

  // Two curves of one hand whose transitions meet at zero curvature are two units.
  ElementDesign brokenBack;
  brokenBack.elements = {clothoidElement(kStraightEnd, 200.0, 30.0, 1), clothoidElement(200.0, kStraightEnd, 30.0, 1),
                         clothoidElement(kStraightEnd, 200.0, 30.0, 1), arcElement(200.0, 10.0, 1)};
  EXPECT_EQ(axis::standin::curveUnits(*buildAlignmentFromElements(brokenBack)).size(), 2);

  // Must repeat the design's start point and direction, or the two results would differ by a shift
  // or a rotation.
  const ChainEnd start{1000.0L, 2000.0L, 0.4L};
  const ChainEnd want = chainOf(design.elements, start);
  OdGePoint3d p;
  OdGeVector3d t;
  // Stake 520 is the far end of the axis, so the comparison covers the accumulated effect of all
  // seven elements.
  ASSERT_TRUE(axis->GetPointAtStake(520.0, p, t, false));
  EXPECT_NEAR(p.x, static_cast<double>(want.x), 1e-9);
  EXPECT_NEAR(p.y, static_cast<double>(want.y), 1e-9);
  // The final heading is 0.4 + 0.5 - 0.26 = 0.64, inside the range of atan2, so no reduction by 2
  // pi is needed.
  EXPECT_NEAR(std::atan2(t.y, t.x), static_cast<double>(want.heading), 1e-12);

  // The left curve's JD is where its start tangent (from stake 100) meets its end tangent.
  const std::vector<AxisElement> first(design.elements.begin(), design.elements.begin() + 1);
  // Elements 1 to 3, the end iterator being exclusive: transition, arc and transition of the left
  // curve.
  const std::vector<AxisElement> left(design.elements.begin() + 1, design.elements.begin() + 4);
  const ChainEnd a = chainOf(first, start);
  const ChainEnd b = chainOf(left, a);
  // The sine of the curve's deflection, sin(0.5) = 0.479. It would be zero for parallel tangents,
  // which have no intersection to divide out.
  const long double cross = std::sin(b.heading - a.heading);
  // Solves a + along * (start direction) = a point on the end tangent by crossing both sides with
  // the end direction, which removes the unknown distance on that tangent. The result is the first
  // tangent length, about 106.7 here.
  const long double along = ((b.x - a.x) * std::sin(b.heading) - (b.y - a.y) * std::cos(b.heading)) / cross;
  const OdGePoint3d& jd = axis::standin::curveUnits(*axis)[1].ptJD;
  EXPECT_NEAR(jd.x, static_cast<double>(a.x + along * std::cos(a.heading)), 1e-8);
  EXPECT_NEAR(jd.y, static_cast<double>(a.y + along * std::sin(a.heading)), 1e-8);
}

// Elements are counted from 1 in the messages, and a fault of the whole list is reported under
// "alignment". Two cases put a valid line first, which proves that the number follows the position
// of the bad element.
TEST(AlignmentBuilderFromElements, RefusesElementsItCannotLayOut) {
  struct Case {
    const char* name;
    std::vector<AxisElement> elements;
    const char* subject;
    const char* problem;
  };
  const Case cases[] = {
      {"no elements", {}, "alignment", "no elements"},
      {"negative length", {lineElement(10.0), lineElement(-1.0)}, "element 2", "negative"},
      {"length not finite", {lineElement(kNaN)}, "element 1", "finite"},
      {"arc without finite radius", {arcElement(kStraightEnd, 10.0, 1)}, "element 1", "finite radius"},
      {"radius not positive", {lineElement(5.0), arcElement(0.0, 10.0, 1)}, "element 2", "positive"},
      {"clothoid with equal radii", {clothoidElement(200.0, 200.0, 10.0, 1)}, "element 1", "different end radii"},
      {"clothoid between two straights", {clothoidElement(kStraightEnd, kStraightEnd, 10.0, 1)}, "element 1",
       "different end radii"},
      {"turn of 0", {arcElement(100.0, 10.0, 0)}, "element 1", "turn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the elements are set, so the refusal must come from them and not from the start point
    // or direction.
    ElementDesign design;
    design.elements = c.elements;
    try {
      buildAlignmentFromElements(design);
      ADD_FAILURE() << "no BuildError";
    } catch (const BuildError& e) {
      const std::string what = e.what();
      // The same prefix test as for the JD designs: the message has to open with the subject and a
      // colon.
      EXPECT_EQ(what.rfind(std::string(c.subject) + ":", 0), 0u) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
  }
}

}  // namespace
