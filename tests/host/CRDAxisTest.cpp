// The stand-in alignment: stakes, points, nearest points, characteristic stakes, labels and stake texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Axis/CStakeDimStyles.h"
#include "Axis/StakeCharSetting.h"
#include "ClothoidSeries.h"
#include "LumoFoundation/GeCurve3d.h"
#include "Pub/ModelingUtils.h"
#include "ThreeJdDesign.h"
#include "builders/AlignmentBuilder.h"
#include "builders/CurveElements.h"
#include "support/CommaDecimalLocale.h"

namespace {

using quillet::builders::AlignmentDesign;
using quillet::builders::buildAlignment;
using quillet::test::ShiftAndOffset;
using quillet::test::shiftAndOffset;

constexpr double kPi = 3.141592653589793;
// Written into outputs before a call. No expected stake or coordinate comes near it, so finding it
// afterwards shows that a failed lookup left the output alone, and losing it shows that a
// successful one wrote.
constexpr double kSentinel = -12345.0;

// The three-JD design (JD1 R 400 with transitions of 80 turning 45 degrees left, JD2 a plain
// turning point, JD3 R 300 with 60 and 100). Every expected stake below comes from the closed
// forms of the tangent lengths and the curve lengths R a - (Ls1 + Ls2) / 2.
class CRDAxisTest : public ::testing::Test {
 protected:
  // Walks the alignment from start to end, each stake being the one before plus a length. With the
  // usual transition formulas the figures are about: ZH1 294.05, HY1 374.05, YH1 608.21, HZ1
  // 688.21, JD2 906.52, ZH3 1274.89, HY3 1334.89, YH3 1447.94, HZ3 1547.94, end 1899.00.
  void SetUp() override {
    AlignmentDesign design = quillet::test::threeJdDesign();
    design.name = L"Main line";
    axis = buildAlignment(design);

    const ShiftAndOffset s1 = shiftAndOffset(400.0, 80.0);
    // Half of JD1's 45 degree turn is pi / 8. Both transitions are 80 long, so this one tangent
    // length, about 205.95, serves before and after the JD.
    t1 = (400.0 + s1.p) * std::tan(kPi / 8.0) + s1.q;
    alpha3 = std::atan2(3.0, 4.0);
    const ShiftAndOffset a = shiftAndOffset(300.0, 60.0);
    const ShiftAndOffset b = shiftAndOffset(300.0, 100.0);
    // JD3's transitions differ, so its circle is shifted by a different p on each side and the two
    // tangent lengths differ: about 131.64 before the JD and 148.93 after it. With equal shifts
    // the fraction reduces to (R + p) tan(a / 2), the form used for JD1.
    t3a = (300.0 + b.p - (300.0 + a.p) * std::cos(alpha3)) / std::sin(alpha3) + a.q;
    t3b = (300.0 + a.p - (300.0 + b.p) * std::cos(alpha3)) / std::sin(alpha3) + b.q;
    arc1 = 400.0 * kPi / 4.0 - 80.0;
    // The 80 here is (60 + 100) / 2, whereas in arc1 it is (80 + 80) / 2; changing a transition of
    // one curve must not change the other's figure.
    arc3 = 300.0 * alpha3 - 80.0;
    zh1 = 500.0 - t1;
    hy1 = zh1 + 80.0;
    yh1 = hy1 + arc1;
    hz1 = yh1 + 80.0;
    // JD1 and JD2 are 300 * sqrt(2) apart, and JD1's curve uses up t1 of that. JD2 has no curve,
    // so nothing is taken off at its end.
    jd2 = hz1 + 300.0 * std::sqrt(2.0) - t1;
    zh3 = jd2 + 500.0 - t3a;
    hy3 = zh3 + 60.0;
    yh3 = hy3 + arc3;
    hz3 = yh3 + 100.0;
    // JD3 to the end point is 500 as well: (1300, 300) to (1700, 0) is a 3-4-5 triangle of 300,
    // 400 and 500.
    end = hz3 + 500.0 - t3b;
    // The first tangent runs along +x, so the circle's centre is q beyond ZH in x and, as the
    // curve turns left, R + p up in y.
    centre1 = OdGePoint3d(zh1 + s1.q, 400.0 + s1.p, 0.0);
  }
  // The stake character set is not part of the axis, so a set put in by one test would outlive it.
  // Without the reset the start and end labels expected elsewhere, QD and ZD, would depend on the
  // order of the tests.
  void TearDown() override { pavix::standin::resetStakeCharSet(); }

  // Rebuilt for each test, which may therefore destroy or change it freely.
  std::unique_ptr<CRDAxis> axis;
  double t1 = 0, alpha3 = 0, t3a = 0, t3b = 0, arc1 = 0, arc3 = 0;
  double zh1 = 0, hy1 = 0, yh1 = 0, hz1 = 0, jd2 = 0, zh3 = 0, hy3 = 0, yh3 = 0, hz3 = 0, end = 0;
  OdGePoint3d centre1;
};

TEST_F(CRDAxisTest, LengthAndUnitRanges) {
  EXPECT_NEAR(axis->AxisLength(), end, 1e-8);
  // Plain unit at the start, curve JD1, straight to JD2, JD2's straight, curve JD3, last straight.
  const double bounds[] = {0.0, zh1, hz1, jd2, zh3, hz3, end};
  // An assertion rather than an expectation, because the loop and the later indices rely on there
  // being six units.
  ASSERT_EQ(axis::standin::curveUnits(*axis).size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    double from = kSentinel, to = kSentinel;
    // The ranges must join without gaps: bounds[i + 1] is the end of unit i and also the start of
    // unit i + 1.
    ASSERT_TRUE(axis->GetCurveUnitRange(i, &from, &to));
    EXPECT_NEAR(from, bounds[i], 1e-8);
    EXPECT_NEAR(to, bounds[i + 1], 1e-8);
  }
  double from = kSentinel;
  // Indices just past both ends are refused, and the one output passed in keeps its sentinel.
  EXPECT_FALSE(axis->GetCurveUnitRange(6, &from, nullptr));
  EXPECT_FALSE(axis->GetCurveUnitRange(-1, &from, nullptr));
  EXPECT_EQ(from, kSentinel);
  // Either output may be null when the caller only wants to know whether the unit exists.
  EXPECT_TRUE(axis->GetCurveUnitRange(2, nullptr, nullptr));
  EXPECT_EQ(axis->At(6), nullptr);
  ASSERT_NE(axis->At(4), nullptr);
  // Index 4 is JD3's curve, counted from the plain unit at the start.
  EXPECT_EQ(axis->At(4)->nKind, 1);
}

TEST_F(CRDAxisTest, CharacteristicStakesAreStartJointsAndEnd) {
  // Starts with one entry, so a result of 11 also proves that the old contents are replaced;
  // appending would give 12.
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes{kSentinel};
  ASSERT_TRUE(axis->GetCharStakes(stakes));
  const double expected[] = {0.0, zh1, hy1, yh1, hz1, jd2, zh3, hy3, yh3, hz3, end};
  // The six units hold 1 + 3 + 1 + 1 + 3 + 1 = 10 elements. Each contributes its start, and the
  // end of the last one makes 11; a joint shared by two elements is listed once.
  ASSERT_EQ(stakes.size(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_NEAR(stakes[i], expected[i], 1e-8) << i;
}

TEST_F(CRDAxisTest, LabelsOfTheMainPoints) {
  struct LabelCase {
    const char* name;
    double stake;
    const wchar_t* label;
  };
  const LabelCase cases[] = {
      {"start", 0.0, L"QD"},
      {"first transition starts", zh1, L"ZH"},
      {"within 0.001 still counts", zh1 + 0.0009, L"ZH"},
      {"just beyond 0.001 is no point", zh1 + 0.0011, L""},
      {"arc starts", hy1, L"HY"},
      {"arc middle", hy1 + 0.5 * arc1, L"QZ"},
      {"arc ends", yh1, L"YH"},
      {"curve ends", hz1, L"HZ"},
      {"plain turning point", jd2, L"JD"},
      {"second curve", zh3, L"ZH"},
      {"second curve's arc ends", yh3, L"YH"},
      {"end", end, L"ZD"},
      {"on a straight", jd2 + 100.0, L""},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // QZ has no joint of its own: the lookup has to work out the middle of the arc, here about
    // 374.05 + 117.08 = 491.13, from the arc's two ends.
    EXPECT_EQ(axis->GetPreCharacter(c.stake), CZelString(c.label));
  }
}

TEST_F(CRDAxisTest, EndLabelsFollowTheStakeCharacterSet) {
  // The axis was already built in SetUp, so the labels must be read from the set when they are
  // asked for and not stored while building.
  pavix::standin::setStakeCharSet({L"BEG", L"FIN"});
  EXPECT_EQ(axis->GetPreCharacter(0.0), CZelString(L"BEG"));
  EXPECT_EQ(axis->GetPreCharacter(end), CZelString(L"FIN"));
}

TEST_F(CRDAxisTest, PointsAndTangentsAtKnownStakes) {
  struct PointCase {
    const char* name;
    double stake;
    OdGePoint3d point;
    // Heading in radians, counterclockwise from +x, compared through its cosine and sine so that
    // the tangent must also have unit length.
    double dir;
  };
  const PointCase cases[] = {
      {"start", 0.0, OdGePoint3d(0.0, 0.0, 0.0), 0.0},
      {"on the first straight", 100.0, OdGePoint3d(100.0, 0.0, 0.0), 0.0},
      {"first tangent point, T1 before JD1", zh1, OdGePoint3d(zh1, 0.0, 0.0), 0.0},
      // The arc's middle lies on the line from its centre to the JD, a radius from the centre.
      {"arc middle", hy1 + 0.5 * arc1,
       centre1 + (OdGePoint3d(500.0, 0.0, 0.0) - centre1) * (400.0 / OdGePoint3d(500.0, 0.0, 0.0).distanceTo(centre1)),
       kPi / 8.0},
      {"last tangent point, T2 after JD1", hz1,
       OdGePoint3d(500.0 + t1 * std::sqrt(0.5), t1 * std::sqrt(0.5), 0.0), kPi / 4.0},
      {"plain turning point answers for the later straight", jd2, OdGePoint3d(800.0, 300.0, 0.0), 0.0},
      {"second curve starts", zh3, OdGePoint3d(1300.0 - t3a, 300.0, 0.0), 0.0},
      {"end", end, OdGePoint3d(1700.0, 0.0, 0.0), -alpha3},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d p(kSentinel, kSentinel, kSentinel);
    OdGeVector3d t(kSentinel, kSentinel, kSentinel);
    // The last argument decides whether stakes off the alignment are answered along the end
    // tangents; it makes no difference for stakes within it.
    ASSERT_TRUE(axis->GetPointAtStake(c.stake, p, t, false));
    EXPECT_NEAR(p.x, c.point.x, 1e-8);
    EXPECT_NEAR(p.y, c.point.y, 1e-8);
    EXPECT_NEAR(t.x, std::cos(c.dir), 1e-10);
    EXPECT_NEAR(t.y, std::sin(c.dir), 1e-10);
    EXPECT_EQ(t.z, 0.0);
  }
}

// The element index restarts at 0 in each unit: 1 m past YH of JD3 is unit 4, element 2, the
// second transition. At a joint the later element answers, and only the end of the alignment,
// which has none after it, falls to the last element.
TEST_F(CRDAxisTest, UnitAndElementIndexAtStakes) {
  struct IndexCase {
    const char* name;
    double stake;
    int unit;
    int element;
  };
  const IndexCase cases[] = {
      {"start", 0.0, 0, 0},
      {"inside the first transition", zh1 + 10.0, 1, 0},
      {"a joint answers for the later element", hy1, 1, 1},
      {"second transition of JD3", yh3 + 1.0, 4, 2},
      {"end answers for the last element", end, 5, 0},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d p;
    // No valid index is negative, so a value left unwritten cannot pass for an answer.
    int unit = -7, element = -7;
    ASSERT_TRUE(axis->GetPointAtStake(c.stake, p, &unit, &element, false));
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(element, c.element);
  }
}

TEST_F(CRDAxisTest, StakesOutsideTheAlignment) {
  OdGePoint3d p(kSentinel, kSentinel, kSentinel);
  OdGeVector3d t(kSentinel, kSentinel, kSentinel);
  // Within 0.001 a stake counts as the end.
  ASSERT_TRUE(axis->GetPointAtStake(-0.0008, p, t, false));
  // Exactly 0, not -0.0008: a stake within the tolerance is moved onto the end, not continued
  // along the tangent.
  EXPECT_EQ(p.x, 0.0);
  ASSERT_TRUE(axis->GetPointAtStake(end + 0.0008, p, t, false));
  EXPECT_NEAR(p.x, 1700.0, 1e-8);
  // Further out: a failure that leaves the outputs, unless the tangents are continued.
  p = OdGePoint3d(kSentinel, kSentinel, kSentinel);
  // Both outputs were filled by the calls above and need their sentinels back before failures can
  // be shown to leave them alone.
  t = OdGeVector3d(kSentinel, kSentinel, kSentinel);
  EXPECT_FALSE(axis->GetPointAtStake(-0.5, p, t, false));
  EXPECT_FALSE(axis->GetPointAtStake(end + 0.5, p, t, false));
  // Fails even though continuing is allowed, since no tangent reaches a stake that is not a
  // number.
  EXPECT_FALSE(axis->GetPointAtStake(std::nan(""), p, t, true));
  EXPECT_EQ(p.x, kSentinel);
  EXPECT_EQ(t.x, kSentinel);
  ASSERT_TRUE(axis->GetPointAtStake(-10.0, p, t, true));
  EXPECT_NEAR(p.x, -10.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  // Past the end along (0.8, -0.6).
  ASSERT_TRUE(axis->GetPointAtStake(end + 50.0, p, t, true));
  // 50 m along (0.8, -0.6) is (40, -30), added to the end point (1700, 0).
  EXPECT_NEAR(p.x, 1700.0 + 40.0, 1e-8);
  EXPECT_NEAR(p.y, -30.0, 1e-8);
}

TEST_F(CRDAxisTest, PointsAtManyStakesAtOnce) {
  // Deliberately out of order: the answers must come back in the order asked, not sorted by stake.
  const lumo::Array<double, lumo::MemoryAllocator<double>> stakes{100.0, jd2, 0.0};
  OdArray<OdGePoint3d> points;
  OdArray<OdGeVector3d> directions;
  // One entry beforehand, so that three afterwards means replaced and not appended.
  points.append(OdGePoint3d(kSentinel, 0.0, 0.0));
  ASSERT_TRUE(axis->GetPointAtStakeEx(stakes, points, directions, false));
  ASSERT_EQ(points.size(), 3u);
  ASSERT_EQ(directions.size(), 3u);
  EXPECT_NEAR(points[0].x, 100.0, 1e-12);
  EXPECT_NEAR(points[1].y, 300.0, 1e-8);
  EXPECT_NEAR(directions[2].x, 1.0, 1e-12);

  const lumo::Array<double, lumo::MemoryAllocator<double>> failing{100.0, end + 5.0};
  // The first stake is valid and the second lies 5 m past the end: a single bad stake fails the
  // whole call, and the points keep their earlier count of three.
  EXPECT_FALSE(axis->GetPointAtStakeEx(failing, points, directions, false));
  EXPECT_EQ(points.size(), 3u);
}

TEST_F(CRDAxisTest, PositionAndDirectionAreContinuousAtEveryJoint) {
  lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> curves;
  // The same array is passed for every unit and GetElementCurves adds to it, so the curves end up
  // in alignment order, one for each of the ten elements. The caller owns them.
  for (const CCurveData& unit : axis::standin::curveUnits(*axis)) unit.GetElementCurves(curves, 0, 0);
  ASSERT_EQ(curves.size(), 10);
  for (int i = 0; i + 1 < curves.size(); ++i) {
    SCOPED_TRACE(i);
    const lumo::GePoint3d a = curves[i]->endPoint();
    const lumo::GePoint3d b = curves[i + 1]->startPoint();
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    const lumo::GeVector3d ta = curves[i]->tangentAt(curves[i]->length());
    const lumo::GeVector3d tb = curves[i + 1]->tangentAt(0.0);
    // JD2 turns by 45 degrees between its two straights; everywhere else the tangent is kept.
    const bool atPlainTurn = i == 4;
    // The cross product of two unit tangents is the sine of the turn between them: 0 where the
    // direction is kept, -sin 45 degrees for the right turn at JD2. Curve 4 is the straight into
    // JD2, after the start straight and JD1's three elements.
    EXPECT_NEAR(ta.x * tb.y - ta.y * tb.x, atPlainTurn ? -std::sqrt(0.5) : 0.0, 1e-12);
  }
  // Released here because the array holds plain pointers and does not delete them.
  for (lumo::GeCurve3d* c : curves) delete c;
}

// Goes there and back: stake to point, step aside, nearest point to stake. The stakes avoid the
// joints, where two elements are equally near and the index could be either, and the 4 m offset is
// far below the smallest radius of 300, so the foot of the perpendicular stays the nearest point.
TEST_F(CRDAxisTest, NearestPointGivesTheStakeBack) {
  const double stakes[] = {50.0, zh1 + 40.0, hy1 + 55.0, hz1 - 10.0, jd2 + 100.0, hy3 + 5.0, yh3 + 50.0, end - 1.0};
  for (const double s : stakes) {
    for (const double offset : {-4.0, 0.0, 4.0}) {
      SCOPED_TRACE(::testing::Message() << "stake " << s << " offset " << offset);
      OdGePoint3d p;
      OdGeVector3d t;
      int unit = -1, element = -1;
      ASSERT_TRUE(axis->GetPointAtStake(s, p, t, false));
      // Two overloads are needed for one stake: the first gives the tangent to step aside from,
      // the second the unit and element to compare with.
      ASSERT_TRUE(axis->GetPointAtStake(s, p, &unit, &element, false));
      // Perpendicular to the tangent, so the offset point has p as its foot. Both signs are tried
      // to cover the inner and the outer side of the curves.
      const OdGePoint3d off = p + t.perpVector() * offset;
      double got = kSentinel;
      OdGePoint3d nearest;
      OdGeVector3d dir;
      int gotUnit = -7, gotElement = -7;
      ASSERT_TRUE(axis->GetStakeAtPoint(off, got, nearest, &dir, &gotUnit, &gotElement, false));
      EXPECT_NEAR(got, s, 1e-7);
      EXPECT_NEAR(nearest.x, p.x, 1e-7);
      EXPECT_NEAR(nearest.y, p.y, 1e-7);
      EXPECT_NEAR(dir.x, t.x, 1e-9);
      EXPECT_EQ(gotUnit, unit);
      EXPECT_EQ(gotElement, element);
    }
  }
}

TEST_F(CRDAxisTest, NearestPointBeyondTheEnds) {
  double stake = kSentinel;
  OdGePoint3d nearest;
  ASSERT_TRUE(axis->GetStakeAtPoint(OdGePoint3d(-30.0, 5.0, 0.0), stake, nearest, nullptr, nullptr, nullptr, false));
  // Without continuation the nearest point is held to the alignment, so everything behind the
  // start answers stake 0.
  EXPECT_EQ(stake, 0.0);
  ASSERT_TRUE(axis->GetStakeAtPoint(OdGePoint3d(-30.0, 5.0, 0.0), stake, nearest, nullptr, nullptr, nullptr, true));
  // With continuation the first tangent runs on backwards, and the point's foot on it is (-30, 0).
  // The 5 m sideways do not enter the stake.
  EXPECT_NEAR(stake, -30.0, 1e-12);
  EXPECT_NEAR(nearest.x, -30.0, 1e-12);
  // 20 m past the end along (0.8, -0.6).
  ASSERT_TRUE(axis->GetStakeAtPoint(OdGePoint3d(1716.0, -12.0, 0.0), stake, nearest, nullptr, nullptr, nullptr, true));
  // (1716, -12) is (1700, 0) plus 20 times (0.8, -0.6), so it lies on the continued tangent
  // itself.
  EXPECT_NEAR(stake, end + 20.0, 1e-8);
}

TEST_F(CRDAxisTest, PlanCurveFollowsTheStakes) {
  // Each call hands over a curve that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<lumo::GeCurve3d> curve(axis->GetAxisCurve()->GetCompositeCurve());
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->length(), end, 1e-8);
  for (const double s : {30.0, hy1 + 10.0, jd2 + 1.0, hz3 - 1.0}) {
    OdGePoint3d p;
    OdGeVector3d t;
    axis->GetPointAtStake(s, p, t, false);
    // The composite curve is evaluated by length from its start, which is why a stake can be
    // passed directly. The stakes chosen fall on a straight, an arc, just after the corner at JD2
    // and in the last transition.
    const lumo::GePoint3d q = curve->evalPoint(s);
    EXPECT_NEAR(q.x, p.x, 1e-8) << s;
    EXPECT_NEAR(q.y, p.y, 1e-8) << s;
  }
}

TEST_F(CRDAxisTest, CopiesOwnTheirPlanCurve) {
  auto copy = std::make_unique<CRDAxis>(*axis);
  // Destroys the original first: if the copy still leaned on the original's plan curve, the next
  // line would use freed memory.
  axis.reset();
  std::unique_ptr<lumo::GeCurve3d> curve(copy->GetAxisCurve()->GetCompositeCurve());
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->length(), end, 1e-8);
}

// What a thread gets from the alignment's const lookups: the stake of the point nearest each unit's
// JD, the end of each unit and the plan curve's vertices cut between two stakes.
struct LookupAnswers {
  std::vector<double> nearestStakes;
  // The heading CalcEndPt returns for each unit; the end point it also works out is dropped.
  std::vector<double> endDirections;
  std::vector<double> cut;  // x, y, bulge per vertex

  // Compares doubles exactly on purpose. All threads do the same arithmetic on the same units, so
  // even a difference in the last bit means that one saw something else.
  bool operator==(const LookupAnswers& o) const {
    return nearestStakes == o.nearestStakes && endDirections == o.endDirections && cut == o.cut;
  }
};

LookupAnswers askLookups(const CRDAxis& axis, double from, double to) {
  LookupAnswers answers;
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  for (int i = 0; i < units.size(); ++i) {
    // Takes a copy of its own, read through the const operator, so that nothing done to the unit
    // here touches the shared array.
    CCurveData unit = std::as_const(units)[i];
    double stake = 0.0;
    OdGePoint3d nearest;
    axis.GetStakeAtPoint(unit.ptJD, stake, nearest, nullptr, nullptr, nullptr, false);
    answers.nearestStakes.push_back(stake);
    OdGePoint3d end;
    answers.endDirections.push_back(unit.CalcEndPt(unit.arrElements.first().ptStart, end));
  }
  const std::unique_ptr<lumo::GeCurve3d> curve(axis.GetAxisCurve()->GetCompositeCurve());
  OdGePoint3d p1;
  OdGePoint3d p2;
  // The two stakes become points first because Split looks for its cuts by position on the curve,
  // not by stake.
  axis.GetPointAtStake(from, p1, nullptr, nullptr, false);
  axis.GetPointAtStake(to, p2, nullptr, nullptr, false);
  std::vector<CRd3dVertexAndBulge> piece;
  pavix::ModelingUtils::Split(pavix::ModelingUtils::ConvertGeCurve3dToPts(curve.get()),
                              CRdVec3Base<double>(p1.x, p1.y, p1.z), CRdVec3Base<double>(p2.x, p2.y, p2.z), piece);
  // Flattened to plain numbers, three for each vertex, so that the vectors can be compared with
  // ==.
  for (const CRd3dVertexAndBulge& v : piece) answers.cut.insert(answers.cut.end(), {v.vertex.x, v.vertex.y, v.bulge});
  return answers;
}

// The lookups lay out and keep what they compute, shared by every thread: the answers must not
// depend on how many threads ask at once, from the first question on.
TEST_F(CRDAxisTest, ConstLookupsFromSeveralThreadsAgree) {
  // No lookup may run on the axis before the threads start. One made earlier would fill what the
  // lookups keep, and the threads would no longer meet the first question together.
  const CRDAxis& shared = *axis;
  std::vector<LookupAnswers> answers(4);
  std::vector<std::thread> threads;
  threads.reserve(answers.size());
  // Each thread writes only its own slot, and the vector is not resized while they run, so the
  // answers themselves need no lock.
  for (LookupAnswers& mine : answers) {
    threads.emplace_back([&shared, &mine, this] {
      for (int k = 0; k < 20; ++k) mine = askLookups(shared, hy1 + 5.0, yh3 - 5.0);
    });
  }
  for (std::thread& t : threads) t.join();
  // Asked only after all threads have joined, as the single-threaded answer the others are
  // measured against.
  const LookupAnswers alone = askLookups(shared, hy1 + 5.0, yh3 - 5.0);
  for (const LookupAnswers& theirs : answers) EXPECT_TRUE(theirs == alone);
  // JD1's curve is symmetric: its JD lies nearest the curve's middle.
  // Units: the start straight, JD1, the straight to JD2, JD2 (a plain turning point), JD3, the end straight.
  ASSERT_EQ(alone.nearestStakes.size(), 6u);
  // About 491.13, half way between ZH at 294.05 and HZ at 688.21.
  EXPECT_NEAR(alone.nearestStakes[1], 0.5 * (zh1 + hz1), 1e-6);
  // At least two vertices of three numbers; a cut that failed in every thread alike would
  // otherwise still compare equal.
  ASSERT_GE(alone.cut.size(), 6u);
}

TEST(CRDAxis, EmptyAlignmentFindsNothing) {
  const CRDAxis axis;
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes{kSentinel};
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  OdGePoint3d p(kSentinel, 0.0, 0.0);
  OdGeVector3d t;
  double stake = kSentinel;
  EXPECT_FALSE(axis.GetCharStakes(stakes));
  // The call fails but still empties the array, unlike the point lookups below, which leave their
  // outputs as they were.
  EXPECT_EQ(stakes.size(), 0);
  EXPECT_FALSE(axis.GetCurveDatas(units));
  // Allowing continuation does not help: with no units there is no end tangent to continue.
  EXPECT_FALSE(axis.GetPointAtStake(0.0, p, t, true));
  EXPECT_FALSE(axis.GetStakeAtPoint(OdGePoint3d(), stake, p, nullptr, nullptr, nullptr, true));
  EXPECT_EQ(p.x, kSentinel);
  EXPECT_EQ(stake, kSentinel);
  EXPECT_EQ(axis.AxisLength(), 0.0);
  // GetAxisCurve itself still returns something to ask; it is the composite curve that is null.
  EXPECT_EQ(axis.GetAxisCurve()->GetCompositeCurve(), nullptr);
}

// Units laid out by hand: a plain unit of length 0, then a unit of kind 2 and curve type 13 with
// a left arc of radius 100 over 50 m, starting at (10, 20) heading +y.
CRDAxis handLaidAxis() {
  CRDAxis axis;
  CCurveData plain;
  CElement point;
  // Start and end coincide, which makes the length 0 while the unit still counts as one.
  point.ptStart = point.ptEnd = OdGePoint3d(10.0, 20.0, 0.0);
  plain.arrElements.append(point);
  plain.dStartDir = kPi / 2.0;
  CCurveData odd;
  odd.nKind = 2;
  odd.nCurveType = 13;
  // With -1 the arc turns left: heading +y from (10, 20), its centre is at (-90, 20).
  odd.nTurn = -1;
  odd.dStartDir = kPi / 2.0;
  CElement arc = quillet::builders::arcCElement(100.0, 50.0);
  arc.ptStart = OdGePoint3d(10.0, 20.0, 0.0);
  odd.arrElements.append(arc);
  // Goes straight into the axis's own array without the alignment builder, which lets kinds and
  // curve types through that are merely to be carried along.
  axis::standin::curveUnits(axis).append(plain);
  axis::standin::curveUnits(axis).append(odd);
  return axis;
}

TEST(CRDAxis, HandLaidUnitsFollowTheirElements) {
  const CRDAxis axis = handLaidAxis();
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  ASSERT_TRUE(axis.GetCurveDatas(units));
  ASSERT_EQ(units.size(), 2);
  EXPECT_EQ(units[1].nKind, 2);
  EXPECT_EQ(units[1].nCurveType, 13);
  // The zero-length unit never answers: stake 0 is the arc's start.
  OdGePoint3d p;
  int unit = -1, element = -1;
  ASSERT_TRUE(axis.GetPointAtStake(0.0, p, &unit, &element, false));
  // Unit 1, though unit 0 also starts at stake 0.
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(element, 0);
  // Centre (-90, 20): after 50 m the point is at 0.5 rad round, (-90 + 100 cos 0.5, 20 + 100 sin 0.5).
  OdGeVector3d t;
  ASSERT_TRUE(axis.GetPointAtStake(50.0, p, t, false));
  // About (-2.24, 67.94).
  EXPECT_NEAR(p.x, -90.0 + 100.0 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(p.y, 20.0 + 100.0 * std::sin(0.5), 1e-9);
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  ASSERT_TRUE(axis.GetCharStakes(stakes));
  // Only 0 and 50: the zero-length unit does not add a second 0.
  ASSERT_EQ(stakes.size(), 2);
  EXPECT_EQ(stakes[1], 50.0);
}

// The lookups answer for the units as they stand at the time, also after units were changed or
// added since the last lookup.
TEST(CRDAxis, LookupsFollowChangedUnits) {
  CRDAxis axis = handLaidAxis();
  OdGePoint3d p;
  OdGeVector3d t;
  // Has to come before the change, so that there is an earlier layout which could wrongly be
  // reused afterwards.
  ASSERT_TRUE(axis.GetPointAtStake(50.0, p, t, false));
  // Stake 80 lies beyond the 50 m there are now; the same stake succeeds once the straight is
  // added.
  EXPECT_FALSE(axis.GetPointAtStake(80.0, p, t, false));
  // The arc moved 100 m east: centre (10, 20), so the point after 50 m is (10 + 100 cos 0.5, ...).
  axis::standin::curveUnits(axis)[1].arrElements[0].ptStart = OdGePoint3d(110.0, 20.0, 0.0);
  ASSERT_TRUE(axis.GetPointAtStake(50.0, p, t, false));
  EXPECT_NEAR(p.x, 10.0 + 100.0 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(p.y, 20.0 + 100.0 * std::sin(0.5), 1e-9);
  // A straight of 30 m after it: the alignment now reaches stake 80, along the arc's end tangent.
  CCurveData straight;
  CElement line = quillet::builders::lineCElement(30.0);
  line.ptStart = OdGePoint3d(10.0 + 100.0 * std::cos(0.5), 20.0 + 100.0 * std::sin(0.5), 0.0);
  straight.arrElements.append(line);
  // The arc starts at pi / 2 and turns 50 / 100 = 0.5 rad to the left, so the straight leaves at
  // their sum.
  straight.dStartDir = 0.5 + kPi / 2.0;
  axis::standin::curveUnits(axis).append(straight);
  ASSERT_TRUE(axis.GetPointAtStake(80.0, p, t, false));
  EXPECT_NEAR(p.x, line.ptStart.x + 30.0 * std::cos(straight.dStartDir), 1e-9);
  EXPECT_NEAR(p.y, line.ptStart.y + 30.0 * std::sin(straight.dStartDir), 1e-9);
  double start = 0.0, end = 0.0;
  ASSERT_TRUE(axis.GetCurveUnitRange(2, &start, &end));
  // Unit stakes add up from the lengths: 0 + 50 for the arc's end, then + 30.
  EXPECT_EQ(start, 50.0);
  EXPECT_EQ(end, 80.0);
}

// The plan curve, its vertices and the curve data follow the units as they stand; what was handed
// out before a change keeps what it was given.
TEST(CRDAxis, PlanCurveAndCurveDatasFollowChangedUnits) {
  CRDAxis axis = handLaidAxis();
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> before;
  ASSERT_TRUE(axis.GetCurveDatas(before));
  // Taken before the change and kept alive to the end, to show that a curve already handed out
  // does not move with the axis.
  const std::unique_ptr<lumo::GeCurve3d> first(axis.GetAxisCurve()->GetCompositeCurve());
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(pavix::ModelingUtils::ConvertGeCurve3dToPts(first.get()).front().vertex.x, 10.0);
  // The arc moved 100 m east: centre (10, 20).
  axis::standin::curveUnits(axis)[1].arrElements[0].ptStart = OdGePoint3d(110.0, 20.0, 0.0);
  const std::unique_ptr<lumo::GeCurve3d> moved(axis.GetAxisCurve()->GetCompositeCurve());
  ASSERT_NE(moved, nullptr);
  const std::vector<CRd3dVertexAndBulge> vertices = pavix::ModelingUtils::ConvertGeCurve3dToPts(moved.get());
  // An arc needs just two vertices, with its curvature in the bulge; the zero-length unit in front
  // adds none.
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices.front().vertex.x, 110.0);
  EXPECT_NEAR(vertices.back().vertex.x, 10.0 + 100.0 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(vertices.back().vertex.y, 20.0 + 100.0 * std::sin(0.5), 1e-9);
  // Cut between the points 10 m and 40 m along the moved arc: (10 + 100 cos(s / 100), 20 + 100 sin(s / 100)).
  std::vector<CRd3dVertexAndBulge> piece;
  const auto onArc = [](double s) {
    return CRdVec3Base<double>(10.0 + 100.0 * std::cos(s / 100.0), 20.0 + 100.0 * std::sin(s / 100.0), 0.0);
  };
  ASSERT_TRUE(pavix::ModelingUtils::Split(vertices, onArc(10.0), onArc(40.0), piece));
  ASSERT_EQ(piece.size(), 2u);
  EXPECT_NEAR(piece.front().vertex.x, onArc(10.0).x, 1e-9);
  EXPECT_NEAR(piece.back().vertex.y, onArc(40.0).y, 1e-9);
  // A bulge is the tangent of a quarter of the arc's angle. From 10 m to 40 m is 30 m on a radius
  // of 100, so 0.3 rad and a bulge of about 0.075, positive for a left turn.
  EXPECT_NEAR(piece.front().bulge, std::tan(0.3 / 4.0), 1e-12);
  // What was handed out before stays as it was.
  EXPECT_EQ(pavix::ModelingUtils::ConvertGeCurve3dToPts(first.get()).front().vertex.x, 10.0);
  EXPECT_EQ(before[1].arrElements[0].ptStart.x, 10.0);
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> after;
  ASSERT_TRUE(axis.GetCurveDatas(after));
  EXPECT_EQ(after[1].arrElements[0].ptStart.x, 110.0);
  // A straight of 30 m added: the plan curve gains it.
  CCurveData straight;
  CElement line;
  line.nType = CElement::kLine;
  line.dLength = 30.0;
  line.ptStart = OdGePoint3d(vertices.back().vertex.x, vertices.back().vertex.y, 0.0);
  straight.arrElements.append(line);
  straight.dStartDir = 0.5 + kPi / 2.0;
  axis::standin::curveUnits(axis).append(straight);
  const std::unique_ptr<lumo::GeCurve3d> longer(axis.GetAxisCurve()->GetCompositeCurve());
  ASSERT_NE(longer, nullptr);
  EXPECT_NEAR(longer->length(), 80.0, 1e-9);
  // The straight starts at the arc's end and shares that vertex, so the curve gains one and not
  // two.
  EXPECT_EQ(pavix::ModelingUtils::ConvertGeCurve3dToPts(longer.get()).size(), 3u);
  // The curve fetched before the straight was added keeps its 50 m.
  EXPECT_NEAR(moved->length(), 50.0, 1e-9);
}

TEST(CRDAxis, CurveDatasReplaceTheArrayContents) {
  const CRDAxis axis = handLaidAxis();
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  // Three entries go in and the axis has two units: replacing gives 2, appending would give 5, and
  // overwriting without shrinking would leave 3.
  units.append(CCurveData());
  units.append(CCurveData());
  units.append(CCurveData());
  ASSERT_TRUE(axis.GetCurveDatas(units));
  EXPECT_EQ(units.size(), 2);
}

struct StakeTextCase {
  const char* name;
  double stake;
  int decimals;
  // A null prefix stands for the alignment's own, K by default; a null suffix adds nothing.
  const wchar_t* prefix;
  const wchar_t* suffix;
  const wchar_t* expected;
};

// The stake must be rounded before it is split. 1999.9996 rounds to 2000.000 and gives K2+000.000;
// split first, it would give 1 km and 1000.000 m. The sign is likewise settled after rounding, and
// the part behind the plus is written from the absolute value.
TEST(CRDAxisGetStakeDimStr, WritesKilometresPlusMetres) {
  const StakeTextCase cases[] = {
      {"zero", 0.0, 3, nullptr, nullptr, L"K0+000.000"},
      {"ordinary", 1234.5674, 3, nullptr, nullptr, L"K1+234.567"},
      {"metres padded to three digits", 5.0, 3, nullptr, nullptr, L"K0+005.000"},
      {"rounding carries into the kilometres", 1999.9996, 3, nullptr, nullptr, L"K2+000.000"},
      {"hundreds of kilometres", 123456.789, 3, nullptr, nullptr, L"K123+456.789"},
      {"negative stake", -5.25, 3, nullptr, nullptr, L"-K0+005.250"},
      {"negative that rounds to zero has no sign", -0.0004, 3, nullptr, nullptr, L"K0+000.000"},
      {"no decimals, half rounds away from zero", 1234.5, 0, nullptr, nullptr, L"K1+235"},
      {"one decimal", 1234.56, 1, nullptr, nullptr, L"K1+234.6"},
      {"prefix replaces K", 1234.567, 3, L"AK", nullptr, L"AK1+234.567"},
      {"suffix appended", 80.0, 2, nullptr, L" L", L"K0+080.00 L"},
      {"not a number has no text", std::nan(""), 3, nullptr, nullptr, L""},
  };
  const CRDAxis axis;
  for (const StakeTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStyle style;
    style.nDecimals = c.decimals;
    // The fourth argument is false, so the stake is written as given, without AdjustStake.
    EXPECT_EQ(axis.GetStakeDimStr(c.stake, c.prefix, c.suffix, false, &style), CZelString(c.expected));
  }
}

TEST(CRDAxisGetStakeDimStr, StationsOfAHundredUnits) {
  // Feet stationing: 100-unit stations with two integer digits after the plus.
  const StakeTextCase cases[] = {
      {"ordinary", 2103.72, 2, L"", nullptr, L"21+03.72"},
      {"start", 0.0, 2, L"", nullptr, L"0+00.00"},
      {"rounding carries into the stations", 2599.996, 2, L"", nullptr, L"26+00.00"},
      {"negative", -5.0, 2, L"", nullptr, L"-0+05.00"},
      {"large", 123456.5, 1, L"", nullptr, L"1234+56.5"},
  };
  const CRDAxis axis;
  for (const StakeTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStyle style;
    style.nDecimals = c.decimals;
    // Sets both the divisor and the padding: 2103.72 is 21 stations and 3.72, written with two
    // integer digits as 03.72.
    style.nStationLength = 100;
    EXPECT_EQ(axis.GetStakeDimStr(c.stake, c.prefix, c.suffix, false, &style), CZelString(c.expected));
  }
}

TEST(CRDAxisGetStakeDimStr, NullStyleIsTheAlignmentsStyle) {
  CRDAxis axis;
  EXPECT_EQ(axis.GetStakeDimStr(12.3456, nullptr, nullptr, false, nullptr), CZelString(L"K0+012.346"));
  // Changes the axis's own style and prefix, which the next call must pick up because it passes
  // null for both.
  axis::standin::stakeStyle(axis).nDecimals = 1;
  axis::standin::stakePrefix(axis) = L"B";
  EXPECT_EQ(axis.GetStakeDimStr(12.3456, nullptr, nullptr, false, nullptr), CZelString(L"B0+012.3"));
}

TEST(CRDAxisGetStakeDimStr, IgnoresTheProcessLocale) {
  const quillet::test::CommaDecimalLocale comma;
  // Skipping keeps the result honest: under a locale with a decimal point the check would pass
  // without showing anything.
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
  const CRDAxis axis;
  EXPECT_EQ(axis.GetStakeDimStr(1234.5674, nullptr, nullptr, false, nullptr), CZelString(L"K1+234.567"));
}

TEST(CRDAxisAdjustStake, StartStakeAndStakeEquations) {
  CRDAxis axis;
  CZelString prefix;
  // With no start stake and no equations the stake comes back unchanged, and the prefix is still
  // filled in.
  EXPECT_EQ(axis.AdjustStake(250.0, prefix), 250.0);
  EXPECT_EQ(prefix, CZelString(L"K"));
  axis::standin::startStake(axis) = 500.0;
  // From own stake 1000 on the display reads 1200 + (stake - 1000).
  axis::standin::stakeEquations(axis).push_back({1000.0, 1200.0});
  struct AdjustCase {
    double stake;
    double expected;
  };
  // Before the equation the start stake is added: 999 + 500 = 1499. From 1000 on the equation
  // takes over completely and the 500 no longer counts: 1500.5 becomes 1200 + 500.5 = 1700.5. The
  // display thus jumps back from nearly 1500 to 1200.
  const AdjustCase cases[] = {{0.0, 500.0}, {999.0, 1499.0}, {1000.0, 1200.0}, {1500.5, 1700.5}};
  for (const AdjustCase& c : cases) EXPECT_DOUBLE_EQ(axis.AdjustStake(c.stake, prefix), c.expected) << c.stake;
  // With the fourth argument true the text is made from the adjusted stake: 734.5 is before the
  // equation, so 734.5 + 500 = 1234.5.
  EXPECT_EQ(axis.GetStakeDimStr(734.5, nullptr, nullptr, true, nullptr), CZelString(L"K1+234.500"));
}

}  // namespace
