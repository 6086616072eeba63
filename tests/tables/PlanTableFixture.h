// Shared pieces of the plan table tests: host settings reset around each test, reference texts
// made independently of the library, alignments from the origin, stake range cases, and the
// closed form of a curve with two equal transitions.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "Axis/CStakeDimStyles.h"
#include "Axis/StakeCharSetting.h"
#include "Pub/CZelString.h"
#include "Pub/Velquin.h"
#include "Pub/VelquinSettings.h"
#include "builders/AlignmentBuilder.h"

namespace quillet::test {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;

// Every plan table test starts and ends with the host's default angle format, north direction,
// coordinate transformation and stake character set.
class PlanTableTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHost(); }
  void TearDown() override { resetHost(); }

 private:
  static void resetHost() {
    pavix::standin::resetVelquin();
    pavix::standin::resetStakeCharSet();
  }
};

inline std::wstring text(const CZelString& s) { return s.str(); }

// A stake range handed to a table and the number of rows it must give.
struct StakeRangeCase {
  const char* name;
  double start;
  double end;
  int rows;
};

// Ranges that hold nothing of a 100 m straight from the origin, whose main points, elements and
// stake 40 all lie in [0, 100]: a table returns true and adds no row for them.
inline const StakeRangeCase kRangesHoldingNothing[] = {
    {"range given backwards", 100.0, 0.0, 0},
    {"range beyond the alignment", 500.0, 900.0, 0},
};

// The alignment of `elements` from the origin heading `direction` (radians, counter-clockwise from +X).
inline std::unique_ptr<CRDAxis> axisOfElements(double direction, std::vector<quillet::builders::AxisElement> elements) {
  quillet::builders::ElementDesign design;
  design.startDirection = direction;
  design.elements = std::move(elements);
  return quillet::builders::buildAlignmentFromElements(design);
}

// A straight of `length` metres from the origin heading `direction`.
inline std::unique_ptr<CRDAxis> straightAxis(double length, double direction) {
  return axisOfElements(direction, {quillet::builders::lineElement(length)});
}

// Displayed stakes apart from the own ones: a start stake of 1000, and a stake equation at own
// stake 100 from which the displayed stake reads 2500 + (stake - 100).
inline void giveDisplayedStakes(CRDAxis& axis) {
  axis::standin::startStake(axis) = 1000.0;
  axis::standin::stakeEquations(axis) = {CRDAxis::StakeEquation{100.0, 2500.0}};
}

// `value` with `decimals` fixed decimals and a '.' separator, whatever the process locale.
inline std::wstring fixed(double value, int decimals) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals) << value;
  return out.str();
}

// The stand-in's stake text "K1+234.567" of a displayed stake >= 0 with `decimals` decimals,
// rounded once as a whole count of the last decimal.
inline std::wstring stakeLabel(double stake, int decimals) {
  const long long perMetre = std::llround(std::pow(10.0, decimals));
  const long long units = std::llround(stake * static_cast<double>(perMetre));
  const long long metres = units / perMetre;
  std::wostringstream out;
  out.imbue(std::locale::classic());
  out << L"K" << metres / 1000 << L"+" << std::setw(3) << std::setfill(L'0') << metres % 1000;
  if (decimals > 0) out << L"." << std::setw(decimals) << std::setfill(L'0') << units % perMetre;
  return out.str();
}

// Shift p and offset q of the arc of radius R entered by a clothoid of length Ls from a
// straight, from the clothoid's end coordinates by their Fresnel series
//   x = Ls * sum (-1)^n b^(2n) / ((4n+1)(2n)!),  y = Ls * sum (-1)^n b^(2n+1) / ((4n+3)(2n+1)!),
// b = Ls / (2R) the clothoid's deflection; p = y - R(1 - cos b), q = x - R sin b.
struct TransitionShift {
  double x = 0.0;  // the clothoid's end along its start tangent
  double y = 0.0;  // and across it, towards the arc's centre
  double p = 0.0;
  double q = 0.0;
  double beta0 = 0.0;
};

inline TransitionShift transitionShift(double radius, double ls) {
  TransitionShift s;
  s.beta0 = ls / (2.0 * radius);
  double x = 0.0;  // the two sums
  double y = 0.0;
  double power = 1.0;      // b^k
  double factorial = 1.0;  // k!
  for (int k = 0; k < 16; ++k) {
    const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0;
    if (k % 2 == 0) x += sign * power / ((2.0 * k + 1.0) * factorial);
    else y += sign * power / ((2.0 * k + 1.0) * factorial);
    power *= s.beta0;
    factorial *= k + 1.0;
  }
  s.x = ls * x;
  s.y = ls * y;
  s.p = s.y - radius * (1.0 - std::cos(s.beta0));
  s.q = s.x - radius * std::sin(s.beta0);
  return s;
}

// The classic closed form of a curve with two equal transitions: T = (R + p) tan(a/2) + q,
// L = R (a - 2 b0) + 2 Ls, E = (R + p) sec(a/2) - R, and its main point stakes from the JD stake.
struct SymmetricCurve {
  SymmetricCurve(double alpha, double radius, double ls, double jdStake) : R(radius), Ls(ls) {
    const TransitionShift s = transitionShift(radius, ls);
    p = s.p;
    q = s.q;
    beta0 = s.beta0;
    T = (R + p) * std::tan(alpha / 2.0) + q;
    L = R * (alpha - 2.0 * beta0) + 2.0 * Ls;
    E = (R + p) / std::cos(alpha / 2.0) - R;
    ZH = jdStake - T;
    HY = ZH + Ls;
    QZ = ZH + L / 2.0;
    HZ = ZH + L;
    YH = HZ - Ls;
  }
  double R, Ls, p = 0.0, q = 0.0, beta0 = 0.0, T = 0.0, L = 0.0, E = 0.0;
  double ZH = 0.0, HY = 0.0, QZ = 0.0, YH = 0.0, HZ = 0.0;
};

// The curve that the tables' geometric checks share: from the origin heading +X to a JD at
// (600, 0), a right turn of 25 degrees with R = 300 m and two 60 m transitions, then 600 m on to
// the end.
constexpr double kCurveAlpha = 25.0 * kDegree;
constexpr double kCurveRadius = 300.0;
constexpr double kCurveLs = 60.0;
constexpr double kCurveJdStake = 600.0;
constexpr double kCurveTail = 600.0;

inline std::unique_ptr<CRDAxis> symmetricCurveAxis() {
  quillet::builders::AlignmentDesign design;
  design.name = L"Main";
  design.start = OdGePoint3d(0.0, 0.0, 0.0);
  design.jds = {quillet::builders::IntersectionPoint{OdGePoint3d(kCurveJdStake, 0.0, 0.0), kCurveRadius, kCurveLs,
                                                      kCurveLs}};
  design.end = OdGePoint3d(kCurveJdStake + kCurveTail * std::cos(-kCurveAlpha), kCurveTail * std::sin(-kCurveAlpha),
                           0.0);
  return quillet::builders::buildAlignment(design);
}

inline SymmetricCurve symmetricCurve() { return SymmetricCurve(kCurveAlpha, kCurveRadius, kCurveLs, kCurveJdStake); }

}  // namespace quillet::test
