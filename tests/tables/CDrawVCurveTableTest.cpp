// Rows of the vertical curve table: which points are listed, which cells each row has, and the
// curve values against the closed-form parabola.
#include "Quillet/CDrawVCurveTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "PavixCore/HostCallLog.h"
#include "Profile/CProfiles.h"
#include "Profile/DesignProfileOverrides.h"
#include "Profile/ProfileRegistry.h"
#include "builders/ProfileBuilder.h"
#include "support/CommaDecimalLocale.h"
#include "tables/SentinelRow.h"

namespace {

using pavix::CDesignProfileData;
using pavix::CProfile;
using pavix::standin::addProfile;
using pavix::standin::createProfiles;
using quillet::builders::buildDesignProfile;
using quillet::builders::GradePoint;
using quillet::test::sentinelRow;
using Rows = lumo::Array<VCURVE_STRUCT, lumo::ObjectAllocator<VCURVE_STRUCT>>;

constexpr _GUID kAxisId = {0x7c, 0x31, 0x5, {9, 8, 7, 6, 5, 4, 3, 2}};

// The seventeen cells in record order, for checks of which cells a row has.
std::vector<const CZelString*> cellsOf(const VCURVE_STRUCT& r) {
  return {&r.strNo,           &r.strStake,         &r.strElevation,     &r.strRadiusEPos,    &r.strRadiusENeg,
          &r.strTangentLen,   &r.strExternal,      &r.strCurveStartStake, &r.strCurveEndStake, &r.strGradeUp,
          &r.strGradeDown,    &r.strPviDistance,   &r.strGradeLength,   &r.strSpare,         &r.strRadius,
          &r.strGrade,        &r.strGradeChange};
}

// Which cells are filled, "1" or "0" per cell in record order.
std::string filledPattern(const VCURVE_STRUCT& row) {
  std::string pattern;
  for (const CZelString* cell : cellsOf(row)) pattern += cell->IsEmpty() ? '0' : '1';
  return pattern;
}

// Cell patterns ('1' filled) by the point's place in the whole profile, from the cell table.
// cells:                                  1234567890abcdefg
constexpr const char* kPointWithNoGrade = "11100000000000000";  // number, stake, elevation
constexpr const char* kFirstPointRising = "11100000010110010";  // and grade cells 10, 12, 13, 16
constexpr const char* kCrestThenFalling = "11110111101110111";  // curve cells 4, 6-9, 15, 17; grade cells 11-13, 16

double numberIn(const CZelString& cell) { return std::wcstod(cell.GetString(), nullptr); }

class VCurveTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pavix::standin::resetProfileRegistry();
    axis::standin::axisId(axis) = kAxisId;
  }
  void TearDown() override { pavix::standin::resetProfileRegistry(); }

  // Adds a design profile through the grade points to the alignment's collection.
  CDesignProfileData& addDesign(const std::vector<GradePoint>& points) {
    return addProfile(createProfiles(kAxisId), CProfile(buildDesignProfile(points))).DesignProfile();
  }
  CZelString stake(double s) const {
    CZelString prefix;
    return axis.GetStakeDimStr(axis.AdjustStake(s, prefix), nullptr, nullptr, false, nullptr);
  }

  CRDAxis axis;
  Rows rows;
};

TEST_F(VCurveTableTest, NoProfileCollectionOrNoDesignProfileFails) {
  rows.append(sentinelRow(&VCURVE_STRUCT::strNo));
  EXPECT_FALSE(CDrawVCurveTable::GetData(axis, 3, rows, 0, 1000));
  addProfile(createProfiles(kAxisId), CProfile());
  EXPECT_FALSE(CDrawVCurveTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].strNo == CZelString(L"sentinel"));
}

TEST_F(VCurveTableTest, CellsByThePointsPlaceInTheProfile) {
  struct Case {
    const char* name;
    std::vector<GradePoint> points;
    double start;
    double end;
    std::vector<std::string> patterns;
    std::vector<std::wstring> numbers;
  };
  const Case cases[] = {
      {"one point", {{100, 10}}, 0, 1000, {kPointWithNoGrade}, {L"1"}},
      {"two points", {{100, 10}, {300, 12}}, 0, 1000, {kFirstPointRising, kPointWithNoGrade}, {L"1", L"2"}},
      {"three points", {{0, 100}, {200, 104, 5000}, {500, 98}}, 0, 1000,
       {kFirstPointRising, kCrestThenFalling, kPointWithNoGrade}, {L"1", L"2", L"3"}},
      // The first listed row is the profile's interior point: numbered 1, with its curve cells.
      {"range starts past the first point", {{0, 100}, {200, 104, 5000}, {500, 98}}, 150, 1000,
       {kCrestThenFalling, kPointWithNoGrade}, {L"1", L"2"}},
      {"range ends before the last point", {{0, 100}, {200, 104, 5000}, {500, 98}}, 0, 499,
       {kFirstPointRising, kCrestThenFalling}, {L"1", L"2"}},
      {"no point in range", {{0, 100}, {200, 104, 5000}, {500, 98}}, 600, 700, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::resetProfileRegistry();
    addDesign(c.points);
    rows = Rows();
    rows.append(sentinelRow(&VCURVE_STRUCT::strNo));
    ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 3, rows, c.start, c.end));
    ASSERT_EQ(rows.size(), static_cast<int>(c.patterns.size()) + 1);
    EXPECT_TRUE(rows[0].strNo == CZelString(L"sentinel"));
    for (std::size_t i = 0; i < c.patterns.size(); ++i) {
      const VCURVE_STRUCT& row = rows[static_cast<int>(i) + 1];
      EXPECT_EQ(filledPattern(row), c.patterns[i]) << "row " << i;
      EXPECT_EQ(row.strNo.str(), c.numbers[i]) << "row " << i;
    }
  }
}

TEST_F(VCurveTableTest, RangeEndsAreWidenedByOneMillimetre) {
  addDesign({{99.9991, 1}, {100.5, 2}, {200.0009, 3}, {200.0011, 4}, {300, 5}});
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 4, rows, 100, 200));
  ASSERT_EQ(rows.size(), 3);  // 99.9991 and 200.0009 lie within 0.001 of the ends; 200.0011 does not
  EXPECT_EQ(rows[0].strElevation.str(), L"1.0000");
  EXPECT_EQ(rows[2].strElevation.str(), L"3.0000");
}

TEST_F(VCurveTableTest, TheLastDesignProfileOfTheCollectionIsListed) {
  addDesign({{0, 1}, {100, 2}});
  addProfile(createProfiles(kAxisId), CProfile());
  addDesign({{0, 7}, {50, 8}, {120, 9}});
  addProfile(createProfiles(kAxisId), CProfile());
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 1, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].strElevation.str(), L"7.0");
  EXPECT_EQ(rows[2].strElevation.str(), L"9.0");
}

TEST_F(VCurveTableTest, HostValuesAsTheyComeWithTheirSignsAndMagnitudes) {
  CDesignProfileData& design = addDesign({{0, 10}, {100, 11}, {200, 10}, {300, 12}, {400, 12}});
  pavix::standin::setRET(design, 1, -2500, 0, -40);  // E exactly 0: the radius goes to the E >= 0 column
  pavix::standin::setRET(design, 2, 3000, -1.25, 50);
  pavix::standin::setAngle(design, 1, 0.0123);
  pavix::standin::setAngle(design, 2, -0.05);
  pavix::standin::setSuccSlp(design, 0, 0.01);
  pavix::standin::setSuccSlp(design, 1, -0.015);
  pavix::standin::setSuccSlp(design, 2, 0.0);  // a zero grade goes to the falling column
  pavix::standin::setSuccSlp(design, 3, -0.0);
  pavix::standin::setPreSuccLen(design, 1, 11, 22.5);
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 5);

  struct Expected {
    const char* name;
    int row;
    const wchar_t* radiusEPos;
    const wchar_t* radiusENeg;
    const wchar_t* tangent;
    const wchar_t* external;
    double curveStart;
    double curveEnd;
    const wchar_t* gradeUp;
    const wchar_t* gradeDown;
    const wchar_t* grade;
    const wchar_t* gradeLength;
    const wchar_t* gradeChange;
  };
  const Expected cases[] = {
      // |R| = 2500 in the E >= 0 column, |T| = 40, curve 100 - 40 .. 100 + 40, grade -1.5 %, -100 * 0.0123.
      {"E zero, negative R and T", 1, L"2500.000", L"", L"40.000", L"0.000", 60, 140, L"", L"1.500", L"-1.500",
       L"22.500", L"-1.230"},
      // E < 0: |R| in the other column, |E| = 1.25; grade 0 reads 0 in the falling column; -100 * -0.05 = 5.
      {"E negative, grade zero", 2, L"", L"3000.000", L"50.000", L"1.250", 150, 250, L"", L"0.000", L"0.000",
       L"100.000", L"5.000"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    const VCURVE_STRUCT& row = rows[c.row];
    EXPECT_EQ(row.strRadiusEPos.str(), c.radiusEPos);
    EXPECT_EQ(row.strRadiusENeg.str(), c.radiusENeg);
    EXPECT_EQ(row.strRadius.str(), std::wstring(c.radiusEPos) + c.radiusENeg);
    EXPECT_EQ(row.strTangentLen.str(), c.tangent);
    EXPECT_EQ(row.strExternal.str(), c.external);
    EXPECT_TRUE(row.strCurveStartStake == stake(c.curveStart));
    EXPECT_TRUE(row.strCurveEndStake == stake(c.curveEnd));
    EXPECT_EQ(row.strGradeUp.str(), c.gradeUp);
    EXPECT_EQ(row.strGradeDown.str(), c.gradeDown);
    EXPECT_EQ(row.strGrade.str(), c.grade);
    EXPECT_EQ(row.strGradeLength.str(), c.gradeLength);
    EXPECT_EQ(row.strGradeChange.str(), c.gradeChange);
  }
  // Point 0: a rising grade of 1 %; point 3: a grade of -0 counts as 0 and prints without sign.
  EXPECT_EQ(rows[0].strGradeUp.str(), L"1.000");
  EXPECT_EQ(rows[0].strGradeDown.str(), L"");
  EXPECT_EQ(rows[3].strGradeDown.str(), L"0.000");
  EXPECT_EQ(rows[3].strGradeUp.str(), L"");
}

// A getter that answers at one point and fails at the next: the failing row shows the preset
// value (0), not the previous row's answer; a point without curve values shows no curve at all,
// and the rows after it show their own.
TEST_F(VCurveTableTest, AGetterFailingAtOnePointLeavesOnlyThatRowWithoutItsValue) {
  CDesignProfileData& design = addDesign({{0, 10}, {100, 11}, {200, 10}, {300, 12}, {400, 12}});
  pavix::standin::setRET(design, 1, 4000, 2, 60);
  pavix::standin::setFailsAt(design, pavix::standin::kGetRET, 2, true);
  pavix::standin::setRET(design, 3, -2500, -1.5, 45);
  pavix::standin::setAngle(design, 1, 0.0123);
  pavix::standin::setFailsAt(design, pavix::standin::kGetAngle, 2, true);
  pavix::standin::setSuccSlp(design, 0, 0.03);
  pavix::standin::setFailsAt(design, pavix::standin::kGetSuccSlp, 1, true);
  pavix::standin::setPreSuccLen(design, 0, 0, 77);
  pavix::standin::setFailsAt(design, pavix::standin::kGetPreSuccLen, 1, true);
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 2, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 5);

  EXPECT_EQ(rows[1].strRadiusEPos.str(), L"4000.00");
  EXPECT_EQ(rows[1].strTangentLen.str(), L"60.00");
  EXPECT_EQ(rows[1].strGradeChange.str(), L"-1.23");  // -100 * 0.0123
  // Point 2: no curve values, so none of the radius, tangent, external and curve-end cells;
  // omega preset to 0 per row.
  const VCURVE_STRUCT& noCurve = rows[2];
  for (const CZelString* cell :
       {&noCurve.strRadiusEPos, &noCurve.strRadiusENeg, &noCurve.strTangentLen, &noCurve.strExternal,
        &noCurve.strCurveStartStake, &noCurve.strCurveEndStake, &noCurve.strRadius}) {
    EXPECT_TRUE(cell->IsEmpty()) << cell->str().c_str();
  }
  EXPECT_EQ(noCurve.strGradeChange.str(), L"0.00");
  // Point 3 after it: its own curve, 300 -+ 45.
  EXPECT_EQ(rows[3].strRadiusENeg.str(), L"2500.00");
  EXPECT_EQ(rows[3].strTangentLen.str(), L"45.00");
  EXPECT_TRUE(rows[3].strCurveStartStake == stake(255));
  EXPECT_TRUE(rows[3].strCurveEndStake == stake(345));

  // Grade and grade length preset to 0 per row: point 1 does not repeat point 0's 3 % and 77 m.
  EXPECT_EQ(rows[0].strGrade.str(), L"3.00");
  EXPECT_EQ(rows[0].strGradeLength.str(), L"77.00");
  EXPECT_EQ(rows[1].strGrade.str(), L"0.00");
  EXPECT_EQ(rows[1].strGradeDown.str(), L"0.00");
  EXPECT_EQ(rows[1].strGradeLength.str(), L"0.00");
  EXPECT_EQ(rows[1].strPviDistance.str(), L"100.00");  // from the stakes, not from a getter
}

TEST_F(VCurveTableTest, EveryCurveLookupFailingLeavesEveryCurveEmpty) {
  CDesignProfileData& design = addDesign({{0, 10}, {100, 11}, {200, 10}});
  pavix::standin::setFails(design, pavix::standin::kGetRET, true);
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 1, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[1].strRadius.IsEmpty());
  EXPECT_TRUE(rows[1].strTangentLen.IsEmpty());
  EXPECT_TRUE(rows[1].strCurveStartStake.IsEmpty());
  EXPECT_FALSE(rows[1].strGradeChange.IsEmpty());
}

// The profile is read in the order a host expects: per point its copy, the curve values of an
// interior point, then the following grade, the copy of the next point and the grade lengths.
TEST_F(VCurveTableTest, HostCallsFollowThePointsInOrder) {
  addDesign({{0, 100}, {200, 104, 5000}, {500, 98}});
  pavix::standin::HostCallRecording recording;
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 3, rows, 0, 1000));
  const std::string point = "CDesignElevArray::operator[]";
  const std::vector<std::string> expected = {
      "CRDAxis::ID",
      point,
      "CDesignProfileData::GetSuccSlp",
      point,
      "CDesignProfileData::GetPreSuccLen",
      point,
      "CDesignProfileData::GetRET",
      "CDesignProfileData::GetAngle",
      "CDesignProfileData::GetSuccSlp",
      point,
      "CDesignProfileData::GetPreSuccLen",
      point,
  };
  EXPECT_EQ(recording.calls(), expected);
}

TEST_F(VCurveTableTest, StakeCellsAreTheDisplayedStakes) {
  axis::standin::startStake(axis) = 1000;  // displayed stake = 1000 + own stake
  addDesign({{0, 100}, {200, 104, 5000}, {500, 98}});
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 3, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 3);
  // T = 100 at 200 (5000 * 0.04 / 2): the curve runs from displayed 1100 to 1300.
  EXPECT_EQ(rows[1].strStake.str(), L"K1+200.000");
  EXPECT_EQ(rows[1].strCurveStartStake.str(), L"K1+100.000");
  EXPECT_EQ(rows[1].strCurveEndStake.str(), L"K1+300.000");
  EXPECT_EQ(rows[2].strStake.str(), L"K1+500.000");
}

// The vertical curve at the middle of three grade points as a parabola y(x) = Z0 + g1 x + a x^2
// from the curve's start: its tangents are g1 at x = 0 and g2 at x = L, and its curvature y'' = 2a
// is -1/R on a crest, +1/R on a sag. So L = (g2 - g1) / (2a), T = L / 2, and E is the distance
// between the grade point and the parabola at x = T.
struct ParabolaCase {
  const char* name;
  GradePoint a;
  GradePoint b;
  GradePoint c;
};

TEST_F(VCurveTableTest, CurveCellsMatchTheClosedFormParabola) {
  const ParabolaCase cases[] = {
      {"crest", {1000, 50.0, 0}, {1320.5, 58.012, 8500}, {1712.0, 47.2, 0}},
      {"sag", {2000, 61.3, 0}, {2240.25, 55.1, 8000}, {2600.0, 63.75, 0}},
  };
  for (const ParabolaCase& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::standin::resetProfileRegistry();
    addDesign({c.a, c.b, c.c});
    rows = Rows();
    ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 6, rows, 0, 5000));
    ASSERT_EQ(rows.size(), 3);

    const double g1 = (c.b.elevation - c.a.elevation) / (c.b.stake - c.a.stake);
    const double g2 = (c.c.elevation - c.b.elevation) / (c.c.stake - c.b.stake);
    const bool crest = g2 < g1;
    const double a = (crest ? -1.0 : 1.0) / (2.0 * c.b.radius);
    const double length = (g2 - g1) / (2.0 * a);
    const double t = length / 2.0;
    const double z0 = c.b.elevation - g1 * t;
    const double atGradePoint = z0 + g1 * t + a * t * t;
    const double e = std::fabs(c.b.elevation - atGradePoint);

    const VCURVE_STRUCT& row = rows[1];
    EXPECT_NEAR(numberIn(row.strTangentLen), t, 1e-6);
    EXPECT_NEAR(numberIn(row.strExternal), e, 1e-6);
    EXPECT_NEAR(numberIn(row.strRadius), c.b.radius, 1e-6);
    EXPECT_EQ(crest ? row.strRadiusEPos.str() : row.strRadiusENeg.str(), row.strRadius.str());
    EXPECT_TRUE((crest ? row.strRadiusENeg : row.strRadiusEPos).IsEmpty());
    EXPECT_TRUE(row.strCurveStartStake == stake(c.b.stake - t));
    EXPECT_TRUE(row.strCurveEndStake == stake(c.b.stake + t));
    EXPECT_NEAR(numberIn(rows[0].strGrade), 100 * g1, 1e-6);
    EXPECT_NEAR(numberIn(row.strGrade), 100 * g2, 1e-6);
    EXPECT_NEAR(numberIn(row.strGradeChange), 100 * (g2 - g1), 1e-6);
    EXPECT_NEAR(numberIn(rows[0].strPviDistance), c.b.stake - c.a.stake, 1e-6);
    EXPECT_NEAR(numberIn(row.strGradeLength), c.c.stake - c.b.stake, 1e-6);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rows[i].strSpare.IsEmpty());
  }
}

TEST_F(VCurveTableTest, NumbersIgnoreACommaDecimalLocale) {
  addDesign({{0, 100}, {200, 104, 5000}, {500, 98}});
  quillet::test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
  ASSERT_TRUE(CDrawVCurveTable::GetData(axis, 2, rows, 0, 1000));
  ASSERT_EQ(rows.size(), 3);
  // T = 5000 * 0.04 / 2, E = 100^2 / 10000, grade change -100 * 0.04.
  EXPECT_EQ(rows[1].strTangentLen.str(), L"100.00");
  EXPECT_EQ(rows[1].strExternal.str(), L"1.00");
  EXPECT_EQ(rows[1].strGradeChange.str(), L"-4.00");
}

}  // namespace
