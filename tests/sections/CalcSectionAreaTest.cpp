// Fill and cut areas of a section between its ground line and its earthwork outline.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/StandinSectionLine.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"

namespace {

using pavix::CRBSection;
using pavix::ISectionLine;
using pavix::RoadSectionUtils::CalcSectionArea;
using pavix::RoadSectionUtils::CalcSectionsArea;
using quillet::builders::buildSection;
using Line = std::vector<CRdVec2d>;

constexpr auto kOutline = ISectionLine::EarthworkOutline;
constexpr auto kSteps = ISectionLine::CutStepLine;

// Every area of a section, read back; a stored area that was never written is nullopt.
struct StoredAreas {
  std::optional<float> fill, cut, steps;
  explicit StoredAreas(const CRBSection& s)
      : fill(s.GetFillArea(kOutline)), cut(s.GetDigArea(kOutline)), steps(s.GetDigArea(kSteps)) {}
};

// Presets the stored areas with sentinels, so that "not written" shows.
void presetAreas(CRBSection& s) {
  s.SetFillArea(kOutline, -1.0f);
  s.SetDigArea(kOutline, -2.0f);
}

// ---- the independent check: exact integrals of the positive and negative parts ----

double yAt(const Line& line, double x) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i].x <= x && x <= line[i + 1].x) {
      return line[i].y + (x - line[i].x) / (line[i + 1].x - line[i].x) * (line[i + 1].y - line[i].y);
    }
  }
  ADD_FAILURE() << "x " << x << " outside the line";
  return 0.0;
}

struct Integrals {
  double fill = 0.0;  // integral of max(0, outline - ground)
  double cut = 0.0;   // integral of max(0, ground - outline)
  int crossings = 0;  // sign changes of outline - ground inside the outline's range
};

// Both lines x-monotone, the ground at least as wide as the outline. Between merged breakpoints
// both are linear, so d = outline - ground is linear: a trapezoid when it keeps its sign, two
// triangles split at its root otherwise.
Integrals exactIntegrals(const Line& ground, const Line& outline) {
  const double lo = outline.front().x, hi = outline.back().x;
  std::vector<double> xs;
  for (const Line* line : {&ground, &outline}) {
    for (const CRdVec2d& p : *line) {
      if (lo <= p.x && p.x <= hi) xs.push_back(p.x);
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Integrals r;
  const auto add = [&r](double d0, double d1, double width) {
    const double mean = (d0 + d1) / 2.0 * width;
    (mean > 0 ? r.fill : r.cut) += std::fabs(mean);
  };
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    const double d0 = yAt(outline, a) - yAt(ground, a), d1 = yAt(outline, b) - yAt(ground, b);
    if (d0 * d1 >= 0.0) {
      add(d0, d1, b - a);
      continue;
    }
    const double root = a + (b - a) * d0 / (d0 - d1);
    add(d0, 0.0, root - a);
    add(0.0, d1, b - root);
    ++r.crossings;
  }
  return r;
}

TEST(CalcSectionArea, MatchesTheExactIntegralsOfTheDifference) {
  // Coordinates are exact in float; crossings lie well apart and away from outline vertices.
  struct Case {
    const char* name;
    Line ground, outline;
    int crossings;
  };
  const Line embankment{{-8, 0}, {-5, 3}, {5, 3}, {8, 0}};
  const Line cutting{{-8, 3}, {-5, 0}, {5, 0}, {8, 3}};
  const Case cases[] = {
      {"ground below the embankment", {{-12, -2}, {0, -1}, {12, -2}}, embankment, 0},
      {"ground above the cutting", {{-12, 6}, {12, 7}}, cutting, 0},
      {"sloping ground, crossing once", {{-12, -4}, {12, 8}}, embankment, 1},
      {"hump, crossing twice", {{-12, 0}, {0, 5}, {12, 0}}, {{-8, 2}, {-2, 2.5}, {2, 2.5}, {8, 2}}, 2},
      {"zigzag, crossing three times", {{-12, 0}, {-6, 4}, {0, 0}, {6, 4}, {12, 0}}, {{-10, 2}, {8, 2}}, 3},
      {"zigzag under a sloped outline", {{-12, 0}, {-6, 4}, {0, 0}, {6, 4}, {12, 0}},
       {{-10, 0.5}, {-4, 1.5}, {4, 3.5}, {10, 4.5}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Integrals expected = exactIntegrals(c.ground, c.outline);
    ASSERT_EQ(expected.crossings, c.crossings);  // the case is what its name says
    CRBSection section = buildSection({0, c.outline, c.ground, {}});
    presetAreas(section);
    ASSERT_TRUE(CalcSectionArea(section, false));
    const StoredAreas stored(section);
    // float precision: coordinates exact, crossings and sums rounded to float
    EXPECT_NEAR(*stored.fill, expected.fill, 1e-5 * (1.0 + expected.fill));
    EXPECT_NEAR(*stored.cut, expected.cut, 1e-5 * (1.0 + expected.cut));
    EXPECT_EQ(stored.steps, std::nullopt);
  }
}

TEST(CalcSectionArea, GroundShorterThanTheOutlineClosesStraightToIt) {
  // Ground (-2,0)-(2,0) under the outline (-4,3)-(4,3): the ring is the ground, then the outline
  // back, so the trapezoid with parallel sides 4 and 8 and height 3: 18.
  CRBSection section = buildSection({0, {{-4, 3}, {4, 3}}, {{-2, 0}, {2, 0}}, {}});
  ASSERT_TRUE(CalcSectionArea(section, false));
  EXPECT_FLOAT_EQ(*section.GetFillArea(kOutline), 18.0f);
  EXPECT_FLOAT_EQ(*section.GetDigArea(kOutline), 0.0f);
}

TEST(CalcSectionArea, GroundEndingWhereTheOutlineEndsKeepsItsEnds) {
  // The ground's end points lie exactly at the outline's ends or at a crossing, where the pieces
  // are cut; the whole ground under the outline counts.
  struct Case {
    const char* name;
    Line ground, outline;
    double fill;
  };
  const Case cases[] = {
      {"two end points", {{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, 50.0},               // 10 x 5
      {"with an inner point", {{0, 0}, {5, 0}, {10, 0}}, {{0, 5}, {10, 5}}, 50.0},  // 10 x 5
      // y = 5 - 5 (x - 2) / 8 from the crossing at x = 2: the triangle 8 x 5 / 2 below y = 5
      {"starting at a crossing", {{2, 5}, {10, 0}}, {{0, 5}, {10, 5}}, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection({0, c.outline, c.ground, {}});
    ASSERT_TRUE(CalcSectionArea(section, false));
    EXPECT_FLOAT_EQ(*section.GetFillArea(kOutline), static_cast<float>(c.fill));
    EXPECT_FLOAT_EQ(*section.GetDigArea(kOutline), 0.0f);
  }
}

TEST(CalcSectionArea, CrossingsWithin001AreMergedIntoOneSplit) {
  struct Case {
    const char* name;
    Line ground;
    double cut;  // hand calculation: the net area of each merged interval is all cut
  };
  const Case cases[] = {
      // y = x - 0.005 crosses y = 0 at 0.005, within 0.01 of the outline's start: one interval
      // [0, 10] whose net area is 50 - 0.05; the small fill on [0, 0.005] is netted away
      {"crossing next to the outline's end", {{-2, -2.005}, {12, 11.995}}, 49.95},
      // a dip to -0.0005 at x = 5 crosses y = 0 at 5 -/+ 0.003: the second crossing is dropped;
      // net area: two trapezoids (0.83325 - 0.0005) / 2 x 5 = 4.16375
      {"two crossings 0.006 apart", {{-1, 1}, {5, -0.0005}, {11, 1}}, 4.16375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection({0, {{0, 0}, {10, 0}}, c.ground, {}});
    presetAreas(section);
    ASSERT_TRUE(CalcSectionArea(section, false));
    EXPECT_EQ(*section.GetFillArea(kOutline), 0.0f);
    EXPECT_NEAR(*section.GetDigArea(kOutline), c.cut, 1e-4);
  }
}

TEST(CalcSectionArea, NoGroundOrNoUsableOutlineStoresNothing) {
  struct Case {
    const char* name;
    CRBSection section;
  };
  CRBSection outOfRange = buildSection({0, {}, {{-9, 0}, {9, 0}}, {}});
  outOfRange.AddLineByIndex(7, 9, {kOutline});  // indices beyond the point list are dropped
  const Case cases[] = {
      {"no ground line", buildSection({0, {{-4, 3}, {4, 3}}, {}, {}})},
      {"no outline", buildSection({0, {}, {{-9, 0}, {9, 0}}, {}})},
      {"only near-vertical outline lines",
       buildSection({0, {{-4, 0}, {-4.003, 3}, {-4.001, 6}}, {{-9, 0}, {9, 0}}, {}})},
      {"outline indices outside the point list", outOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = c.section;
    presetAreas(section);
    EXPECT_FALSE(CalcSectionArea(section, true));
    const StoredAreas stored(section);
    EXPECT_EQ(stored.fill, -1.0f);
    EXPECT_EQ(stored.cut, -2.0f);
    EXPECT_EQ(stored.steps, std::nullopt);
  }
}

TEST(CalcSectionArea, NullLinesArePassedOver) {
  CRBSection section = buildSection({0, {{-4, 3}, {4, 3}}, {{-9, 0}, {9, 0}}, {}});
  section.GetLines().insert(section.GetLines().begin(), nullptr);
  section.GetLines().push_back(nullptr);
  ASSERT_TRUE(CalcSectionArea(section, true));
  EXPECT_FLOAT_EQ(*section.GetFillArea(kOutline), 24.0f);  // 8 x 3
}

TEST(CalcSectionArea, CutStepAreaCountsInFillAndCutAndOnItsOwn) {
  // Flat ground y = 0 under the outline (-5,2)-(5,2): fill 20. The steps: a riser (skipped) and a
  // tread 1 below the ground from x = -2 to 2: 4.
  const Line tread{{-2, 0}, {-2, -1}, {2, -1}};
  struct Case {
    const char* name;
    std::vector<Line> steps;
    bool withSteps;
    float fill, cut;
    std::optional<float> stepArea;
  };
  const Case cases[] = {
      {"steps included", {tread}, true, 24, 4, 4.0f},
      {"steps not asked for", {tread}, false, 20, 0, std::nullopt},
      {"asked for, section has none", {}, true, 20, 0, std::nullopt},
      {"step line above the ground adds nothing", {{{-2, 1}, {2, 1}}}, true, 20, 0, 0.0f},
      // the line (-2,-1)-(2,1) crosses the ground at x = 0: only the triangle below, 2 x 1 / 2
      {"step line crossing the ground adds the part below", {{{-2, -1}, {2, 1}}}, true, 21, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection({0, {{-5, 2}, {5, 2}}, {{-9, 0}, {9, 0}}, c.steps});
    ASSERT_TRUE(CalcSectionArea(section, c.withSteps));
    const StoredAreas stored(section);
    EXPECT_FLOAT_EQ(*stored.fill, static_cast<float>(c.fill));
    EXPECT_FLOAT_EQ(*stored.cut, static_cast<float>(c.cut));
    EXPECT_EQ(stored.steps, c.stepArea);
  }
}

TEST(CalcSectionArea, StepLineStoredRightToLeftMeasuresLikeLeftToRight) {
  // Ground (-10,0) (0,1) (10,0); tread at y = -1 from x = -2 to 2. Below the ground:
  // integral of (g + 1) over [-2, 2] = 2 x (0.8 + 1) / 2 x 2 + 4 = 7.6.
  for (const Line& tread : {Line{{-2, -1}, {2, -1}}, Line{{2, -1}, {-2, -1}}}) {
    SCOPED_TRACE(tread.front().x);
    CRBSection section = buildSection({0, {{-5, 4}, {5, 4}}, {{-10, 0}, {0, 1}, {10, 0}}, {tread}});
    ASSERT_TRUE(CalcSectionArea(section, true));
    EXPECT_NEAR(*section.GetDigArea(kSteps), 7.6, 1e-5);
  }
}

TEST(CalcSectionArea, OverflowLeavesTheStoredAreas) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    pavix::SectionPoint groundEnd;
    bool positive;
  };
  const Case cases[] = {{"coordinate above float range", {inf, 0}, true},
                        {"coordinate below float range", {9, -inf}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section = buildSection({0, {{-4, 3}, {4, 3}}, {{-9, 0}, {0, 0}}, {}});
    section.AddLine({0, 0}, c.groundEnd, {ISectionLine::GroundLine});
    presetAreas(section);
    if (c.positive) {
      EXPECT_THROW(CalcSectionArea(section, true), boost::numeric::positive_overflow);
    } else {
      EXPECT_THROW(CalcSectionArea(section, true), boost::numeric::negative_overflow);
    }
    EXPECT_EQ(*section.GetFillArea(kOutline), -1.0f);
    EXPECT_EQ(*section.GetDigArea(kOutline), -2.0f);
  }
}

TEST(CalcSectionArea, AreaBeyondFloatRangeThrowsAndStoresNothing) {
  // Coordinates that fit a float, but the fill 2e30 x 1e30 does not.
  CRBSection section = buildSection({0, {{-1e30, 1e30}, {1e30, 1e30}}, {{-3e30, 0}, {3e30, 0}}, {}});
  presetAreas(section);
  EXPECT_THROW(CalcSectionArea(section, false), boost::numeric::positive_overflow);
  EXPECT_EQ(*section.GetFillArea(kOutline), -1.0f);
  EXPECT_EQ(*section.GetDigArea(kOutline), -2.0f);
}

TEST(CalcSectionsArea, CountsTheMeasuredSections) {
  pavix::CRBSectionArr sections;
  sections.push_back(buildSection({100, {{-4, 3}, {4, 3}}, {{-9, 0}, {9, 0}}, {}}));
  sections.push_back(buildSection({120, {{-4, 3}, {4, 3}}, {}, {}}));  // no ground
  sections.push_back(buildSection({140, {{-2, 1}, {2, 1}}, {{-9, 0}, {9, 0}}, {}}));
  EXPECT_EQ(CalcSectionsArea(sections, false), 2);
  EXPECT_FLOAT_EQ(*sections[0].GetFillArea(kOutline), 24.0f);  // 8 x 3
  EXPECT_EQ(sections[1].GetFillArea(kOutline), std::nullopt);
  EXPECT_FLOAT_EQ(*sections[2].GetFillArea(kOutline), 4.0f);   // 4 x 1
  pavix::CRBSectionArr none;
  EXPECT_EQ(CalcSectionsArea(none, true), 0);
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(CalcSectionsAreaBadInput, EmptyArrayMeasuresNone) {
  pavix::CRBSectionArr sections;
  EXPECT_EQ(pavix::RoadSectionUtils::CalcSectionsArea(sections, true), 0);
}

// A NaN coordinate in the ground line or the outline cannot be measured: false, and the section
// keeps the areas it held, as for a section without ground line or outline (measuring it would give
// NaN, or 0, as if it were a result).
TEST(CalcSectionAreaBadInput, NanCoordinateIsNotMeasured) {
  struct Case {
    const char* name;
    Line ground;
    Line outline;
  };
  const Case cases[] = {
      {"NaN ground point", {{-10, 0}, {kNan, kNan}, {10, 0}}, {{-5, 2}, {5, 2}}},
      {"NaN ground elevation", {{-10, 0}, {0, kNan}, {10, 0}}, {{-5, 2}, {5, 2}}},
      {"NaN outline point", {{-10, 0}, {10, 0}}, {{-5, 2}, {kNan, kNan}, {5, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::CRBSection section = buildSection({0, c.outline, c.ground, {}});
    section.SetFillArea(ISectionLine::EarthworkOutline, 12.5f);
    section.SetDigArea(ISectionLine::EarthworkOutline, 3.5f);
    EXPECT_FALSE(pavix::RoadSectionUtils::CalcSectionArea(section, false));
    EXPECT_EQ(section.GetFillArea(ISectionLine::EarthworkOutline), 12.5f);
    EXPECT_EQ(section.GetDigArea(ISectionLine::EarthworkOutline), 3.5f);
  }
}

}  // namespace
