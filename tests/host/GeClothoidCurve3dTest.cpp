// Clothoid points, headings and nearest points against the Fresnel power series.
#include <gtest/gtest.h>

#include <cmath>

#include "ClothoidSeries.h"
#include "LumoFoundation/GeClothoidCurve3d.h"

namespace {

using quillet::test::curvatureLinearOffset;
using quillet::test::PlanOffset;

// One curve whose curvature runs linearly from k0 at its start to k1 at its end over the arc
// length. The slope is m = (k1 - k0) / length, so equal ends give m = 0 and the reference takes
// its circle or straight-line branch instead of the series, which would divide by m.
struct ClothoidCase {
  const char* name;
  double k0;
  double k1;
  double length;
};

// Curvatures in 1/m, positive to the left. A = sqrt(R L) for the full clothoids.
const ClothoidCase kCases[] = {
    {"from a straight, A 300 (R 900, L 100)", 0.0, 1.0 / 900.0, 100.0},
    {"sharp, R 60 over 150 m (1.25 rad)", 0.0, 1.0 / 60.0, 150.0},
    {"hairpin, R 30 over 200 m (3.33 rad)", 0.0, 1.0 / 30.0, 200.0},
    {"to the right, R 500 over 200 m", 0.0, -1.0 / 500.0, 200.0},
    {"two kilometres, R 2500", 0.0, 1.0 / 2500.0, 2000.0},
    {"between radii 1000 and 500", 1.0 / 1000.0, 1.0 / 500.0, 100.0},
    {"from R 400 out to a straight", 1.0 / 400.0, 0.0, 120.0},
    {"egg to the right, R 300 to 1200", -1.0 / 300.0, -1.0 / 1200.0, 90.0},
    {"through an inflection, R 300 left to R 300 right", 1.0 / 300.0, -1.0 / 300.0, 200.0},
    {"circular arc, R 250", 1.0 / 250.0, 1.0 / 250.0, 300.0},
    {"straight line", 0.0, 0.0, 1500.0},
};

// Shares of the length at which each curve is sampled. The last one evaluates the very end, and
// 0.5 falls on the inflection of the R 300 to R 300 case: 100 m into 200 m, where the curvature is
// zero.
const double kFractions[] = {0.1, 0.37, 0.5, 0.81, 1.0};

// Expected point of the case at length s when it starts at (x0, y0) heading dir.
PlanOffset expectedPoint(const ClothoidCase& c, long double x0, long double y0, long double dir, long double s) {
  // The reference works in a local frame, from the origin along +x. From radius 1000 to 500 over
  // 100 m the slope is (0.002 - 0.001) / 100 = 1e-5 per square metre.
  const PlanOffset local = curvatureLinearOffset(c.k0, (c.k1 - c.k0) / c.length, s);
  // Turns the local point by dir, in radians counter-clockwise, and then shifts it to the start.
  // The order matters: shifting first would swing the start point about the origin as well.
  return {x0 + local.x * std::cos(dir) - local.y * std::sin(dir), y0 + local.x * std::sin(dir) + local.y * std::cos(dir)};
}

TEST(GeClothoidCurve3d, PointsMatchFresnelSeriesAtTheOrigin) {
  for (const ClothoidCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starting at the origin along +x leaves the reference unturned and unshifted, so a mismatch
    // here comes from the curve shape and not from its placement.
    const lumo::GeClothoidCurve3d curve({0.0, 0.0, 0.0}, 0.0, c.k0, c.k1, c.length);
    for (const double f : kFractions) {
      SCOPED_TRACE(f);
      const PlanOffset want = expectedPoint(c, 0.0L, 0.0L, 0.0L, f * c.length);
      const lumo::GePoint3d got = curve.evalPoint(f * c.length);
      EXPECT_NEAR(got.x, static_cast<double>(want.x), 1e-9);
      EXPECT_NEAR(got.y, static_cast<double>(want.y), 1e-9);
    }
  }
}

TEST(GeClothoidCurve3d, KeepsPrecisionFarFromTheOrigin) {
  // Plan coordinates of a national grid; between 2^21 and 2^22 a double resolves 4.7e-10 m.
  const long double x0 = 3512345.678L, y0 = 2298765.432L, dir = 2.3L;
  for (const ClothoidCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The curve gets the start rounded to double, while the reference keeps it in long double.
    // That rounding can cost up to half the spacing, about 2.3e-10 m, which still fits the 1e-9
    // tolerance below.
    const lumo::GeClothoidCurve3d curve({static_cast<double>(x0), static_cast<double>(y0), 12.5},
                                        static_cast<double>(dir), c.k0, c.k1, c.length);
    for (const double f : kFractions) {
      SCOPED_TRACE(f);
      const PlanOffset want = expectedPoint(c, x0, y0, dir, f * c.length);
      const lumo::GePoint3d got = curve.evalPoint(f * c.length);
      EXPECT_NEAR(got.x, static_cast<double>(want.x), 1e-9);
      EXPECT_NEAR(got.y, static_cast<double>(want.y), 1e-9);
      // The curve lies in a level plane, so the start height must come back exactly at each
      // sampled length.
      EXPECT_EQ(got.z, 12.5);
    }
  }
}

TEST(GeClothoidCurve3d, HeadingAndCurvatureFollowTheLinearLaw) {
  const double dir0 = 0.7;
  for (const ClothoidCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const lumo::GeClothoidCurve3d curve({100.0, 200.0, 0.0}, dir0, c.k0, c.k1, c.length);
    const double m = (c.k1 - c.k0) / c.length;
    for (const double f : kFractions) {
      const double s = f * c.length;
      // Heading dir0 + k0 s + m s^2 / 2, the integral of the curvature k0 + m s.
      const double heading = dir0 + c.k0 * s + 0.5 * m * s * s;
      // The tangent is compared through cosine and sine, which makes full turns in the heading
      // irrelevant and also fixes its length at 1.
      const lumo::GeVector3d t = curve.tangentAt(s);
      EXPECT_NEAR(t.x, std::cos(heading), 1e-12);
      EXPECT_NEAR(t.y, std::sin(heading), 1e-12);
      EXPECT_NEAR(curve.curvatureAt(s), c.k0 + m * s, 1e-15);
    }
    // The total turn is the mean curvature times the length. The hairpin turns 0.5 * (1/30) * 200
    // = 3.33 rad and ends at 4.03, so the end direction must not be folded back into -pi to pi.
    EXPECT_NEAR(curve.endDirection(), dir0 + 0.5 * (c.k0 + c.k1) * c.length, 1e-12);
  }
}

TEST(GeClothoidCurve3d, ParametersOutsideTheCurveAreClamped) {
  const lumo::GeClothoidCurve3d curve({5.0, 6.0, 0.0}, 0.0, 0.0, 1.0 / 100.0, 50.0);
  const lumo::GePoint3d end = curve.endPoint();
  // Here -3 lies before the start and 80 past the 50 m length. The exact comparisons demand the
  // end points themselves, not points extrapolated along the curve.
  EXPECT_EQ(curve.evalPoint(-3.0), curve.startPoint());
  EXPECT_EQ(curve.evalPoint(80.0), end);
}

TEST(GeClothoidCurve3d, NearestPointIsTheFootOfTheNormal) {
  // A point set off along the normal by less than the smallest radius has its foot as the
  // nearest point: the parameter comes back.
  for (const ClothoidCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const lumo::GeClothoidCurve3d curve({1000.0, -500.0, 0.0}, 4.0, c.k0, c.k1, c.length);
    // These positions lie inside the curve, so clamping to an end cannot produce the expected
    // parameter.
    for (const double f : {0.2, 0.5, 0.9}) {
      for (const double offset : {-7.5, 0.0, 7.5}) {
        const double s = f * c.length;
        const lumo::GePoint3d p = curve.evalPoint(s);
        const lumo::GeVector3d t = curve.tangentAt(s);
        // (-t.y, t.x) is the tangent turned a quarter to the left, so a positive offset lies to
        // the left of the curve. The height of 3 adds the same amount to each squared distance and
        // must not move the foot.
        const lumo::GePoint3d off{p.x - offset * t.y, p.y + offset * t.x, 3.0};
        EXPECT_NEAR(curve.closestParamTo(off), s, 1e-7) << "f " << f << " offset " << offset;
      }
    }
  }
}

TEST(GeClothoidCurve3d, NearestPointBeyondAnEndIsThatEnd) {
  const lumo::GeClothoidCurve3d curve({0.0, 0.0, 0.0}, 0.0, 0.0, 1.0 / 200.0, 100.0);
  const lumo::GeVector3d endTangent = curve.tangentAt(100.0);
  const lumo::GePoint3d end = curve.endPoint();
  // With k0 = 0 and heading 0 the curve leaves the origin along +x, so this point lies straight
  // behind the start.
  EXPECT_DOUBLE_EQ(curve.closestParamTo({-20.0, 0.0, 0.0}), 0.0);
  // Going 30 m on along the end tangent puts the point past the end with no sideways offset, so
  // the parameter must stop at the length of 100.
  EXPECT_DOUBLE_EQ(curve.closestParamTo(end + endTangent * 30.0), 100.0);
}

}  // namespace
