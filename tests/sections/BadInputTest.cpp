// Bad input across the section functions: NaN and infinite coordinates, empty and one-point
// polylines, repeated and vertical points, unsorted lines, sections without lines or with null
// lines, and indices outside the point list. Each function keeps to its stated results.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "PavixCore/CRBSectionArr.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/RoadSectionUtils.h"
#include "Quillet/UniversalTools.h"
#include "Quillet/detail/DigStepHandlerDetail.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Quillet/detail/UniversalToolsDetail.h"
#include "builders/SectionBuilder.h"
#include "sections/RoadScene.h"

namespace {

using Line = std::vector<CRdVec2d>;
using Lines = std::vector<Line>;
using pavix::ISectionLine;
using quillet::builders::buildSection;
using ::testing::UnorderedElementsAreArray;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const CRdVec2d kSentinel(99, 99);

TEST(ClipPolylineAtXBadInput, OddLinesFollowTheClippingRule) {
  struct Case {
    const char* name;
    Line line;
    double x;
    bool keepLeft;
    Line expected;
  };
  // Each expected line is the rule worked by hand: points strictly on the kept side, and the cut
  // point only when first x < x < last x, on the first piece with x_k < x <= x_k+1.
  const Case cases[] = {
      {"one point, x right of it, keep left", {{1, 1}}, 2, true, {{1, 1}}},
      {"one point, x on it, keep right", {{1, 1}}, 1, false, {}},
      {"repeated first point", {{0, 0}, {0, 0}, {2, 2}}, 1, true, {{0, 0}, {0, 0}, {1, 1}}},  // 0 + 1/2 * 2
      // The first piece that reaches x = 2 is (0,0)-(2,0), not the vertical (2,0)-(2,5).
      {"vertical piece at x, keep left", {{0, 0}, {2, 0}, {2, 5}, {4, 5}}, 2, true, {{0, 0}, {2, 0}}},
      {"vertical piece at x, keep right", {{0, 0}, {2, 0}, {2, 5}, {4, 5}}, 2, false, {{2, 0}, {4, 5}}},
      // Unsorted: the cut lies on (1,0)-(6,2), the first piece with x_k < 5 <= x_k+1: 0 + 4/5 * 2.
      {"unsorted, x inside the ends", {{0, 0}, {4, 4}, {1, 0}, {6, 2}}, 5, true, {{0, 0}, {4, 4}, {1, 0}, {5, 1.6}}},
      {"unsorted, x beyond the last point", {{0, 0}, {4, 4}, {2, 2}}, 3, true, {{0, 0}, {2, 2}}},
      {"x not a number, keep left", {{0, 0}, {2, 2}}, kNan, true, {}},
      {"x not a number, keep right", {{0, 0}, {2, 2}}, kNan, false, {}},
      {"x at infinity, keep left", {{0, 0}, {2, 2}}, kInf, true, {{0, 0}, {2, 2}}},
      {"x at infinity, keep right", {{0, 0}, {2, 2}}, kInf, false, {}},
      // No piece holds x = 2 (comparisons with NaN fail): no cut point, and nothing read past the line.
      {"NaN vertex between the ends, keep left", {{0, 0}, {kNan, kNan}, {4, 4}}, 2, true, {{0, 0}}},
      {"NaN vertex between the ends, keep right", {{0, 0}, {kNan, kNan}, {4, 4}}, 2, false, {{4, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line out{kSentinel};
    pavix::RoadSectionUtils::ClipPolylineAtX(c.line, c.x, c.keepLeft, out);
    Line expected{kSentinel};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected);
  }
}

TEST(ProjectionBadInput, NanRepeatedAndInfinitePointsYieldOnlyWhatThePiecesGive) {
  struct Case {
    const char* name;
    Line line;
    CRdVec2d point;
    Line vertical;    // appended by GetVerProjectivePointOnSurface
    Line horizontal;  // appended by GetHorProjectivePointOnSurface
  };
  const Case cases[] = {
      // The zero-length piece is vertical and horizontal at once: only (0,0)-(2,2) counts.
      {"repeated point", {{0, 0}, {0, 0}, {2, 2}}, {1, 0}, {{1, 1}}, {{0, 0}}},
      {"point not a number", {{0, 0}, {2, 2}}, {kNan, kNan}, {}, {}},
      {"point at infinity", {{0, 0}, {2, 2}}, {kInf, kInf}, {}, {}},
      // Pieces touching the NaN vertex are never met; (2,2)-(4,4) is.
      {"NaN vertex", {{0, 0}, {kNan, kNan}, {2, 2}, {4, 4}}, {3, 3}, {{3, 3}}, {{3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line vertical{kSentinel};
    EXPECT_EQ(pavix::UniversalTools::GetVerProjectivePointOnSurface(c.point, c.line, vertical),
              static_cast<int>(1 + c.vertical.size()));
    Line expected{kSentinel};
    expected.insert(expected.end(), c.vertical.begin(), c.vertical.end());
    EXPECT_EQ(vertical, expected);

    Line horizontal{kSentinel};
    EXPECT_EQ(pavix::UniversalTools::GetHorProjectivePointOnSurface(c.point, c.line, horizontal),
              static_cast<int>(1 + c.horizontal.size()));
    expected = {kSentinel};
    expected.insert(expected.end(), c.horizontal.begin(), c.horizontal.end());
    EXPECT_EQ(horizontal, expected);
  }
}

TEST(GetAllFillSegmentsBadInput, OddLinesGiveTheSegmentsOfTheRule) {
  struct Case {
    const char* name;
    Line ground;
    Line outline;
    Lines expected;
  };
  const Case cases[] = {
      // Ring (5,0) (10,5) (0,5) (5,0): 1/2 [15 * -5 + 10 * 0 + 5 * 5] = -25 < 0, a fill segment.
      {"one-point ground under the outline", {{5, 0}}, {{0, 5}, {10, 5}}, {{{5, 0}}}},
      // Clipping at 5 on both sides keeps nothing; the ring of (5,5) alone has area 0.
      {"one-point outline", {{0, 0}, {10, 0}}, {{5, 5}}, {}},
      {"repeated ground points", {{0, 0}, {0, 0}, {10, 0}, {10, 0}}, {{2, 5}, {8, 5}}, {{{2, 0}, {8, 0}}}},
      // Split at 2, 5 (the crossing on the vertical piece) and 8. (2,0)-(5,0) under (2,5): ring area
      // 1/2 [7 * 0 + 7 * -5 + 4 * 5] = -7.5. From 5 the clip cuts on the first piece that reaches
      // x = 5, (0,0)-(5,0), so that piece is (5,0)-(8,6) against (8,5): area 1.5 > 0, not fill.
      {"vertical ground piece under the outline", {{0, 0}, {5, 0}, {5, 10}, {10, 10}}, {{2, 5}, {8, 5}},
       {{{2, 0}, {5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments{{kSentinel}};
    pavix::DigStepHandler::GetAllFillSegments(c.ground, c.outline, segments);
    EXPECT_EQ(segments, c.expected);
  }
}

TEST(GetAllFillSegmentsBadInput, NanCoordinatesThrowNothingAndClearTheOutput) {
  struct Case {
    const char* name;
    Line ground;
    Line outline;
  };
  const Case cases[] = {
      {"NaN ground point", {{0, 0}, {kNan, kNan}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN ground elevation", {{0, 0}, {5, kNan}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN first ground x", {{kNan, 0}, {10, 0}}, {{2, 5}, {8, 5}}},
      {"NaN outline point", {{0, 0}, {10, 0}}, {{2, 5}, {kNan, 5}, {8, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRdVec2d stale(-1e30, -1e30);
    Lines segments{{stale}};
    EXPECT_NO_THROW(pavix::DigStepHandler::GetAllFillSegments(c.ground, c.outline, segments));
    for (const Line& segment : segments) EXPECT_THAT(segment, ::testing::Not(::testing::Contains(stale)));
  }
}

TEST(FilterStepSegmentsBadInput, PiecesWithoutAFiniteSlopeEndTheRun) {
  struct Case {
    const char* name;
    Lines segments;
    double minSlope;
    double maxSlope;
    Lines expected;
  };
  const Case cases[] = {
      // The repeated point makes a piece of 0/0: not a number, outside the band.
      {"repeated point splits the run", {{{0, 0}, {1, 0.3}, {1, 0.3}, {2, 0.6}}}, 0.2, 0.4,
       {{{0, 0}, {1, 0.3}}, {{1, 0.3}, {2, 0.6}}}},
      {"NaN point: both its pieces outside", {{{0, 0}, {1, kNan}, {2, 0.6}}}, 0.2, 0.4, {}},
      {"infinite elevation: infinite slope", {{{0, 0}, {1, kInf}}}, 0.2, 0.4, {}},
      {"inverted band holds no slope", {{{0, 0}, {1, 0.3}}}, 0.4, 0.2, {}},
      {"empty segments", {{}, {}}, 0.2, 0.4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines segments = c.segments;
    pavix::DigStepHandler::FilterStepSegments(segments, c.minSlope, c.maxSlope);
    EXPECT_EQ(segments, c.expected);
  }
}

TEST(AutoCaclStepArrBadInput, DegenerateRunsGiveTheirOwnPoints) {
  struct Case {
    const char* name;
    Line run;
    bool byWidth;
    Line expected;
  };
  // Two equal points: the step points are that point again and again, given once: a staircase of
  // one point and no line. A vertical run: no width divides 0, and no level crosses a vertical
  // piece; the step points are its two ends.
  const Case cases[] = {
      {"two equal points, width mode", {{1, 1}, {1, 1}}, true, {{1, 1}}},
      {"two equal points, height mode", {{1, 1}, {1, 1}}, false, {{1, 1}}},
      {"vertical run, width mode", {{0, 0}, {0, 5}}, true, {{0, 0}, {0, 5}}},
      {"vertical run, height mode", {{0, 0}, {0, 5}}, false, {{0, 0}, {0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line stairs{kSentinel};
    EXPECT_TRUE(pavix::DigStepHandler::AutoCaclStepArr(stairs, c.run, c.byWidth, 1.0, 1.0));
    // Points of equal x may come in either order (the sort is unstable).
    EXPECT_THAT(stairs, UnorderedElementsAreArray(c.expected));
  }
}

TEST(AutoCaclStepArrBadInput, PointWithNanXIsNotGathered) {
  // p.x - f.x > 0.001 fails for a NaN x, so the run is (0,0)-(4,-4) alone. Width 1: samples at
  // x = 1..4; height 1: levels -1..-4, and (4,-4) twice more, removed in the vertical run at x = 4.
  // Both: a riser then a tread per step, the last step point (4,-4) given once.
  const Line expected{{0, 0}, {0, -1}, {1, -1}, {1, -2}, {2, -2}, {2, -3}, {3, -3}, {3, -4}, {4, -4}};
  for (bool byWidth : {true, false}) {
    SCOPED_TRACE(byWidth ? "width mode" : "height mode");
    Line stairs{kSentinel};
    EXPECT_TRUE(pavix::DigStepHandler::AutoCaclStepArr(stairs, {{0, 0}, {kNan, kNan}, {4, -4}}, byWidth, 1.0, 1.0));
    EXPECT_EQ(stairs, expected);
  }
}

TEST(PolylineLookupBadInput, NoValueFromNanOrDegenerateLines) {
  struct Case {
    const char* name;
    double x;
    Line line;
  };
  const Case cases[] = {
      {"x not a number", kNan, {{0, 0}, {2, 2}}},
      {"one point", 1, {{1, 1}}},
      {"only a repeated point", 1, {{1, 1}, {1, 1}}},  // in range, but every piece is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double y = 77;
    EXPECT_FALSE(pavix::RoadSectionUtils::GetPolylineYAtX(c.x, &y, c.line, true));
    EXPECT_EQ(y, 77);
  }
  EXPECT_FALSE(pavix::RoadSectionUtils::IsInPolylineXRange(kNan, {{0, 0}, {2, 2}}));
  EXPECT_EQ(pavix::RoadSectionUtils::InterpolateLineY(1, 2, 1, 5, 1), 2);  // |x1 - x2| < 1e-5 gives y1
}

TEST(CalcStepLineAreaBadInput, VerticalStepLineAddsNothing) {
  // a.x = b.x: the profile is (1,0) twice, a pair of zero width.
  double above = 0;
  double below = 0;
  pavix::RoadSectionUtils::CalcStepLineArea({1, -1}, {1, -3}, {{-2, 0}, {2, 0}}, &above, &below);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 0);
}

// Sections that give no outline or no ground: the area, the outline and the cut steps all fail
// and leave their outputs as they were.
class UnusableSection : public ::testing::Test {
 protected:
  static pavix::CRBSection withNullLines() {
    pavix::CRBSection section;
    section.GetLines().push_back(nullptr);
    section.GetLines().push_back(nullptr);
    return section;
  }
  static pavix::CRBSection outlineOutsideThePoints() {
    pavix::CRBSection section = buildSection({0, {}, {{-9, 0}, {9, 0}}, {}});
    const int past = static_cast<int>(section.GetPoints().size());
    section.AddLineByIndex(-1, past, {ISectionLine::EarthworkOutline});
    section.AddLineByIndex(past + 5, -7, {ISectionLine::EarthworkOutline});
    return section;
  }
};

TEST_F(UnusableSection, EveryFunctionFailsAndLeavesItsOutputs) {
  struct Case {
    const char* name;
    pavix::CRBSection section;
  };
  const Case cases[] = {
      {"no lines", pavix::CRBSection(100)},
      {"only null lines", withNullLines()},
      {"only a ground line", buildSection({0, {}, {{-9, 0}, {9, 0}}, {}})},
      {"outline indices outside the point list", outlineOutsideThePoints()},
  };
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.0;
  info.maxSlope = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavix::CRBSection section = c.section;
    EXPECT_FALSE(pavix::RoadSectionUtils::CalcSectionArea(section, true));
    EXPECT_FALSE(section.GetFillArea(ISectionLine::EarthworkOutline));
    EXPECT_FALSE(section.GetDigArea(ISectionLine::EarthworkOutline));
    EXPECT_FALSE(section.GetDigArea(ISectionLine::CutStepLine));

    Line outline{kSentinel};
    EXPECT_FALSE(pavix::DigStepHandler::GetAllCubicLines(section, outline));
    EXPECT_EQ(outline, Line{kSentinel});

    Lines steps{{kSentinel}};
    EXPECT_FALSE(pavix::DigStepHandler::DealStakeCutStep(info, section, steps));
    EXPECT_EQ(steps, Lines{{kSentinel}});
  }
}

TEST(CalcSectionsAreaBadInput, EmptyArrayMeasuresNone) {
  pavix::CRBSectionArr sections;
  EXPECT_EQ(pavix::RoadSectionUtils::CalcSectionsArea(sections, true), 0);
}

TEST(GetRoadSectionsBadInput, OddExtensionsAndCutStepSettingsStillCountTheNewSections) {
  // Three stakes on a side-long slope (the ground falls 1 : 4 to the left, 5 m below the road at
  // the axis): fill with ground slopes inside the band 0.2 to 0.4, where cut steps go.
  struct Case {
    const char* name;
    float extension;
    double stepWidth;
    double stepHeight;
    bool byWidth;
    double minSlope;
    double maxSlope;
    double startStake;
  };
  const float nanf = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"extension not a number", nanf, 2, 1, true, 0.2, 0.4, 0},
      {"negative extension wider than the section", -1e3f, 2, 1, true, 0.2, 0.4, 0},
      {"extension beyond the terrain", 1e30f, 2, 1, true, 0.2, 0.4, 0},
      {"zero step width", 5, 0, 1, true, 0.2, 0.4, 0},
      {"negative step height", 5, 2, -1, false, 0.2, 0.4, 0},
      {"step width not a number", 5, kNan, 1, true, 0.2, 0.4, 0},
      {"slope band upside down", 5, 2, 1, true, 0.4, 0.2, 0},
      {"stake range start not a number", 5, 2, 1, true, 0.2, 0.4, kNan},
  };
  const std::map<double, int> stakes{{100.0, 1}, {120.0, 2}, {140.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quillet::test::RoadScene scene;
    scene.setTerrain([](double, double offset) { return 95.0 + 0.25 * offset; });
    pavix::SCutStepInfo info;
    info.enabled = true;
    info.minSlope = c.minSlope;
    info.maxSlope = c.maxSlope;
    info.byWidth = c.byWidth;
    info.stepWidth = c.stepWidth;
    info.stepHeight = c.stepHeight;
    info.startStake = c.startStake;
    info.endStake = 500.0;
    pavix::CRBSectionArr sections;
    EXPECT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, stakes, c.extension, info,
                                                       sections),
              3);
    EXPECT_EQ(sections.size(), 3u);
  }
}

// AddLine appends its two points to the point list one after the other; when they are references
// into that same list (a host copying a line of the section), the first append may move the list,
// so both must be taken before it (else AddressSanitizer reports a heap-use-after-free).
TEST(CRBSectionBadInput, AddLineWithPointsOfItsOwnList) {
  pavix::CRBSection section;
  section.GetPoints() = {{-4.0f, 1.0f}, {4.0f, 2.0f}};
  section.GetPoints().shrink_to_fit();  // full: the next append moves the list
  const auto& points = section.GetPoints();
  section.AddLine(points[0], points[1], {ISectionLine::EarthworkOutline});
  ASSERT_EQ(section.GetPoints().size(), 4u);
  EXPECT_EQ(section.GetPoints()[2].x, -4.0f);
  EXPECT_EQ(section.GetPoints()[3].x, 4.0f);
  EXPECT_EQ(section.GetPoints()[3].y, 2.0f);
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
