// Tests of section extraction: the road's sections, its slopes, the ground line and the failure reports.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <limits>
#include "Axis/AxisSettings.h"
#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/IqTerrainObjs.h"
#include "PavixCore/SectionCrossRange.h"
#include "PavixCore/StandinSys.h"
#include "Quillet/RoadSectionUtils.h"
#include "Quillet/detail/GetTargetSurfaceLine.h"
#include "Road/RoadSettings.h"
#include "Terrain/StandinTin.h"
#include "Zorit/DebugWarnLog.h"
#include "builders/SectionBuilder.h"
#include "builders/TerrainBuilder.h"
#include "sections/RoadScene.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::ISectionLine;
using pavix::RoadSectionUtils::GetRoadSections;
using quillet::test::RoadScene;

// The empty braces initialise each field, so no setting is indeterminate. The tests that pass this
// look at sections and ground lines, not at steps.
const pavix::SCutStepInfo kNoCutSteps{};
// Stake mapped to stake type. The types differ between neighbours, so a type stored on the wrong
// section shows up. The map also hands the stakes over in ascending order.
const std::map<double, int> kThreeStakes = {{100.0, 1}, {120.0, 2}, {140.0, 3}};

// Counts the lines carrying the code and skips null entries, which a section's line list may hold.
// The conditional binds more loosely than &&, so a null line adds 0 and is not dereferenced.
int linesWithCode(const CRBSection& section, ISectionLine::ECode code) {
  int count = 0;
  for (const auto& line : section.GetLines()) count += line && line->HasCode(code) ? 1 : 0;
  return count;
}

// Returns the first section within 1e-9 of the stake, or null if there is none. The pointer refers
// into the array, so it must not be used after the array has been changed.
const CRBSection* sectionAt(const CRBSectionArr& sections, double stake) {
  for (const CRBSection& s : sections)
    if (std::fabs(s.Stake() - stake) <= 1e-9) return &s;
  return nullptr;
}

// The ground line's points in section coordinates: x is the offset from the axis, y the height
// relative to the road. The result of GetSurfaceLine is not looked at; callers take an empty
// vector as "no ground line".
std::vector<CRdVec2d> groundOf(const CRBSection& section) {
  std::vector<CRdVec2d> ground;
  section.GetSurfaceLine(ground);
  return ground;
}

// Flat ground 3 m below the road.
double flatGround(double, double) { return RoadScene::kRoadElevation - 3.0; }

// Compares function, message and date exactly, but asks only that the author is filled in and the
// line is positive. Edits that move a report within its source therefore do not break the tests.
void expectReport(const zorit::standin::DebugWarning& w, const std::string& function, const std::wstring& message) {
  EXPECT_EQ(w.function, function);
  EXPECT_EQ(w.message, message);
  EXPECT_EQ(w.date, L"2021-08-08");
  EXPECT_FALSE(w.author.empty());
  EXPECT_GT(w.line, 0);
  // The full path of the reporting source, which exists.
  const std::filesystem::path file(w.file);
  // The path is checked by its last three components, so the source tree may lie anywhere. The
  // existence check further down needs the tests to run where the sources are still found under
  // the recorded path.
  EXPECT_TRUE(file.is_absolute()) << w.file;
  EXPECT_EQ(file.filename(), "RoadSectionUtils.cpp");
  EXPECT_EQ(file.parent_path().filename(), "Quillet");
  EXPECT_EQ(file.parent_path().parent_path().filename(), "PavixModel");
  EXPECT_TRUE(std::filesystem::exists(file)) << w.file;
}

// The null road is rejected before the array is touched. The section at 50 is there to prove it:
// afterwards it is still the sole element and has no lines, although three stakes were asked for.
TEST(GetRoadSections, NullRoadIsReportedAndChangesNothing) {
  RoadScene scene;
  CRBSectionArr sections;
  sections.push_back(CRBSection(50.0));
  EXPECT_EQ(GetRoadSections(nullptr, scene.terrainId, kThreeStakes, 5.0f, kNoCutSteps, sections), -1);
  EXPECT_EQ(sections.size(), 1u);
  EXPECT_TRUE(sections[0].GetLines().empty());
  const auto& warnings = zorit::standin::RecordedDebugWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  expectReport(warnings[0], "pavix::RoadSectionUtils::GetRoadSections", L"GetRoadSections::pRoad不能为空");
}

// A failure while cutting the terrain is not a failure of the extraction. The three sections are
// still made and counted, exactly one warning is recorded, and no section gets a ground line.
TEST(GetRoadSections, EachTerrainFailureIsReportedAndOnlyWarns) {
  struct Case {
    std::string name;
    // Called after the scene is complete and before the extraction. It gets references so that a
    // case can alter the scene, the id that will be requested, or the array as it stands on entry.
    std::function<void(RoadScene&, GUID&, CRBSectionArr&)> breakIt;
    std::wstring message;
  };
  const std::vector<Case> cases = {
      {"no system object",
       [](RoadScene&, GUID&, CRBSectionArr&) { pavix::standin::StandinSys::Instance().SetAvailable(false); },
       L"GetRoadSections::getTerrainObjs失败"},
      {"terrain interface not available",
       [](RoadScene&, GUID&, CRBSectionArr&) {
         // The system object stays available here and just the lookup of this interface yields
         // null. The message is the same as without a system object, so the two cases cannot be
         // told apart by the report.
         pavix::standin::StandinSys::Instance().SetInterface(pavix::IqTerrainObjs::kInterfaceId, nullptr);
       },
       L"GetRoadSections::getTerrainObjs失败"},
      {"terrain object not found", [](RoadScene&, GUID& id, CRBSectionArr&) { id.Data1 ^= 0xFFu; },
       L"GetRoadSections::获取地形数据库对象CRBTerrainObj失败"},
      {"terrain has no surface",
       [](RoadScene& scene, GUID&, CRBSectionArr&) { quillet::builders::registerTerrain(scene.terrainId, nullptr); },
       L"GetRoadSections::获取地形对象Tin失败"},
      {"road has no alignment",
       [](RoadScene& scene, GUID&, CRBSectionArr&) { pavix::standin::setRoadAxis(*scene.road, nullptr); },
       L"GetRoadSections::获取路线对象失败"},
      {"alignment points at the stakes failed",
       [](RoadScene&, GUID&, CRBSectionArr& sections) {
         // A section held on entry, beyond the 500 m alignment, with an extent to cut.
         CRBSection beyond(900.0);
         // The extent is needed because a section of extent (0, 0) is not cut. Without it the
         // stake 900 would give no reason to ask the alignment for a point beyond its end.
         pavix::standin::setCrossRange(beyond, -5.0f, 5.0f);
         sections.push_back(beyond);
       },
       L"GetRoadSections::从路线获取指定桩号点错误"},
      {"relative to absolute conversion failed",
       [](RoadScene& scene, GUID&, CRBSectionArr&) { pavix::standin::setAbsoluteCoordinateFails(*scene.road, true); },
       L"GetRoadSections::从道路相对坐标转绝对坐标错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is built anew for each case. Each pass expects exactly one warning and one broken
    // part, so neither an earlier warning nor a switched-off system object may carry over.
    RoadScene scene;
    scene.setTerrain(flatGround);
    // A copy, so that a case can request an id nobody registered while the scene's own terrain
    // stays registered under the original id.
    GUID requested = scene.terrainId;
    CRBSectionArr sections;
    c.breakIt(scene, requested, sections);
    // Taken after breakIt, which may itself add a section. For the alignment-point case this is 1
    // and the final size 1 + 3 = 4; for the others it is 0 and the final size 3.
    const std::size_t onEntry = sections.size();
    EXPECT_EQ(GetRoadSections(scene.road.get(), requested, kThreeStakes, 5.0f, kNoCutSteps, sections), 3);
    EXPECT_EQ(sections.size(), onEntry + 3);
    for (const CRBSection& s : sections) {
      // This holds for all the sections, also when a single stake caused the failure: with the
      // section at 900 in the array, those at 100, 120 and 140 stay without ground too.
      EXPECT_EQ(linesWithCode(s, ISectionLine::GroundLine), 0) << s.Stake();
      // The section at 900 was put in by hand with an extent but no lines, so an outline can be
      // expected just for the generated sections, which lie below 500.
      if (s.Stake() < 500.0) {
        EXPECT_GT(linesWithCode(s, ISectionLine::EarthworkOutline), 0) << s.Stake();
      }
    }
    const auto& warnings = zorit::standin::RecordedDebugWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The reported function is the inner one that cuts the terrain, without a namespace. The null
    // road is reported under the qualified name of GetRoadSections instead.
    expectReport(warnings[0], "GetTargetSurfaceLine", c.message);
  }
}

// The result is the growth of the array, not the number of stakes in the map. Against the map
// stake 120, a held 119.99 is 0.01 away and is reused, giving 2 new sections; a held 119.98 is
// 0.02 away, beyond 0.016, so all 3 are new.
TEST(GetRoadSections, CountsTheSectionsTheArrayGained) {
  struct Case {
    std::string name;
    std::vector<double> onEntry;
    std::map<double, int> stakes;
    int expected;  // new sections: map stakes without a section within 0.016 on entry
  };
  const std::vector<Case> cases = {
      {"empty array", {}, kThreeStakes, 3},
      {"one stake already held", {120.0}, kThreeStakes, 2},
      {"a stake within 0.016 of one held", {119.99}, kThreeStakes, 2},
      {"a stake just beyond 0.016", {119.98}, kThreeStakes, 3},
      {"empty map", {80.0}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    scene.setTerrain(flatGround);
    CRBSectionArr sections;
    for (double stake : c.onEntry) sections.push_back(CRBSection(stake));
    EXPECT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, c.stakes, 5.0f, kNoCutSteps, sections), c.expected);
    // Checks the count against the array itself: a held section that matches a map stake must be
    // neither removed nor duplicated. With 120 held this is 1 + 2 = 3.
    EXPECT_EQ(sections.size(), c.onEntry.size() + static_cast<std::size_t>(c.expected));
    EXPECT_TRUE(zorit::standin::RecordedDebugWarnings().empty());
  }
}

// The held section at 120 goes in first, so plain appending would leave the order 120, 100, 140.
// The expected 100, 120, 140 shows that the array ends up sorted by stake.
TEST(GetRoadSections, KeepsTheStakeTypesAndSectionsInStakeOrder) {
  RoadScene scene;
  scene.setTerrain(flatGround);
  CRBSectionArr sections;
  CRBSection held(120.0);
  // A type that does not occur in the map, so it is visible whether the reused section takes the
  // map's type 2 or keeps its old one.
  held.SetStakeType(99);
  sections.push_back(held);
  ASSERT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 5.0f, kNoCutSteps, sections), 2);
  ASSERT_EQ(sections.size(), 3u);
  const double stakes[] = {100.0, 120.0, 140.0};
  const int types[] = {1, 2, 3};  // from the map, replacing 99
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(sections[i].Stake(), stakes[i]);
    EXPECT_EQ(sections[i].StakeType(), types[i]);
  }
}

// Here -1 does not mean that nothing changed, unlike for a null road: the array has already grown
// by three sections. A caller that needs the former array after a failure must keep a copy.
TEST(GetRoadSections, FailingRoadSectionGivesMinusOneWithoutReport) {
  RoadScene scene;
  scene.setTerrain(flatGround);
  pavix::standin::setSectionFails(*scene.road, true);
  CRBSectionArr sections;
  EXPECT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 5.0f, kNoCutSteps, sections), -1);
  EXPECT_TRUE(zorit::standin::RecordedDebugWarnings().empty());
  // What was done stays: the sections asked for, with their stake types, and nothing in them.
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[2].StakeType(), 3);
  for (const CRBSection& s : sections) EXPECT_TRUE(s.GetLines().empty());
}

// The null id means that no terrain is wanted, which is a normal request. An id that is set but
// not found is reported instead, though both give 3 sections without ground.
TEST(GetRoadSections, NullTerrainGivesSectionsWithoutGroundAndNoReport) {
  RoadScene scene;
  scene.setTerrain(flatGround);
  CRBSectionArr sections;
  EXPECT_EQ(GetRoadSections(scene.road.get(), kNullGuid, kThreeStakes, 5.0f, kNoCutSteps, sections), 3);
  for (const CRBSection& s : sections) {
    EXPECT_EQ(linesWithCode(s, ISectionLine::GroundLine), 0);
    EXPECT_GT(linesWithCode(s, ISectionLine::EarthworkOutline), 0);
  }
  EXPECT_TRUE(zorit::standin::RecordedDebugWarnings().empty());
}

// The headings turn the cut in plan while the expected line stays the same, so swapped axes or
// sides show up. With slope 0.1 the point at x = 10 must have y = -2; with left and right
// exchanged it would be -4.
TEST(GetRoadSections, GroundLineFollowsTheTerrainAcrossTheAlignment) {
  // Ground 3 m below the road at the axis, rising by `slope` per metre to the right: in section
  // coordinates y = -3 + slope * x, whatever the alignment's heading.
  // The alignment's tangents are a direction only: ones of another length than 1 give the same cut.
  struct Case {
    std::string name;
    double heading;
    double slope;
    double tangentLength;
  };
  const std::vector<Case> cases = {{"heading east, rising right", 0.0, 0.1, 1.0},
                                   {"heading east, rising left", 0.0, -0.1, 1.0},
                                   {"heading north-west", 2.0, 0.1, 1.0},
                                   {"heading south", -1.5707963267948966, -0.05, 1.0},
                                   {"heading north-west, tangents 40 long", 2.0, 0.1, 40.0},
                                   {"heading south, tangents a quarter long", -1.5707963267948966, -0.05, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene::Options options;
    options.heading = c.heading;
    RoadScene scene(options);
    // Has to be set before the extraction. If the tangent were used without being normalised, a
    // length of 40 would turn the 5 m extension into 200 m, which the checks of both ends would
    // catch.
    axis::standin::tangentLength(*scene.axis) = c.tangentLength;
    // The function gets stake and offset, not plan coordinates, so the same formula serves every
    // heading. It captures the loop's case by reference, which is valid because the scene lives no
    // longer than that case.
    scene.setTerrain([&](double, double offset) { return RoadScene::kRoadElevation - 3.0 + c.slope * offset; });
    CRBSectionArr sections;
    ASSERT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 5.0f, kNoCutSteps, sections), 3);
    for (const CRBSection& s : sections) {
      SCOPED_TRACE(s.Stake());
      EXPECT_FLOAT_EQ(s.CenterElevation(), 100.0f);
      const std::vector<CRdVec2d> ground = groundOf(s);
      // Must stop the test on failure, since front() and back() below are undefined for an empty
      // vector.
      ASSERT_GE(ground.size(), 2u);
      for (const CRdVec2d& p : ground) EXPECT_NEAR(p.y, -3.0 + c.slope * p.x, 1e-4);
      // The cut spans the extent widened by the extension on both sides.
      float left = 0.0f, right = 0.0f;
      s.CrossRange(left, right);
      // The first point is the left end and the last one the right end, so this also fixes the
      // order of the ground line. The tolerance leaves room for coordinates stored as float.
      EXPECT_NEAR(ground.front().x, left - 5.0, 1e-4);
      EXPECT_NEAR(ground.back().x, right + 5.0, 1e-4);
    }
  }
}

// The extension widens both sides, also one whose own extent is 0: left -7.5, right 0 and
// extension 2.5 give a line from -10 to 2.5. An extent of (0, 0) gets no line even with an
// extension of 5.
TEST(GetRoadSections, CutsEverySectionWithAnExtentByItsExtension) {
  // Sections held on entry, not in the map, with fixed extents; the ground line spans
  // [left - extension, right + extension] and a section of extent (0, 0) is not cut.
  struct Case {
    std::string name;
    float left, right, extension;
    bool cut;
  };
  const std::vector<Case> cases = {{"no extent", 0.0f, 0.0f, 5.0f, false},
                                   {"right side only, no extension", 0.0f, 8.0f, 0.0f, true},
                                   {"right side only", 0.0f, 8.0f, 5.0f, true},
                                   {"left side only", -7.5f, 0.0f, 2.5f, true},
                                   {"both sides, no extension", -7.5f, 4.0f, 0.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    scene.setTerrain(flatGround);
    CRBSectionArr sections;
    CRBSection held(200.0);
    pavix::standin::setCrossRange(held, c.left, c.right);
    sections.push_back(held);
    // With an empty map no section is gained, so the result is 0 although the held section is cut.
    // The return value says nothing about how many ground lines were made.
    EXPECT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, {}, c.extension, kNoCutSteps, sections), 0);
    const std::vector<CRdVec2d> ground = groundOf(sections[0]);
    if (!c.cut) {
      EXPECT_TRUE(ground.empty());
      // Without a ground line there are no ends to compare, and reading them from the empty vector
      // would be undefined.
      continue;
    }
    ASSERT_GE(ground.size(), 2u);
    EXPECT_NEAR(ground.front().x, c.left - c.extension, 1e-4);
    EXPECT_NEAR(ground.back().x, c.right + c.extension, 1e-4);
    for (const CRdVec2d& p : ground) EXPECT_NEAR(p.y, -3.0, 1e-4);
  }
}

TEST(GetRoadSections, GroundAndStepsLandOnTheSectionOfTheirStake) {
  // A section of extent (0, 0) held on entry ahead of the generated ones is not cut, so the cut
  // sections are not the first ones of the array. The ground falls by 1 m per 100 m of stake and
  // rises 1 : 4 to the right, so each section's ground line and staircase show its own stake.
  RoadScene scene;
  // Gives -4.0, -4.2 and -4.4 at the stakes 100, 120 and 140. The difference of 0.2 is far above
  // the tolerance of 1e-4, so a line assigned to a neighbouring section is noticed.
  const auto depthAt = [](double stake) { return -3.0 - stake / 100.0; };
  scene.setTerrain([&](double stake, double x) { return RoadScene::kRoadElevation + depthAt(stake) + 0.25 * x; });
  // Steps for slopes 0.2 to 0.5, 2 m wide, at every stake of the road.
  const pavix::SCutStepInfo steps{true, 0.2, 0.5, true, 2.0, 0.0, 0.0, 500.0};
  CRBSectionArr sections;
  // Shifts the positions: the first cut belongs to the second section of the array. Code that
  // matched cuts to sections by a running index would put each one a section too early.
  sections.push_back(CRBSection(50.0));
  ASSERT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 5.0f, steps, sections), 3);
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_DOUBLE_EQ(sections[0].Stake(), 50.0);
  EXPECT_EQ(linesWithCode(sections[0], ISectionLine::GroundLine), 0);
  // The stake range of the steps includes 50, so it is not the range that keeps this section free
  // of steps; it has neither an outline nor ground to make them from.
  EXPECT_EQ(linesWithCode(sections[0], ISectionLine::CutStepLine), 0);
  for (const double stake : {100.0, 120.0, 140.0}) {
    SCOPED_TRACE(stake);
    const CRBSection* s = sectionAt(sections, stake);
    ASSERT_NE(s, nullptr);
    const std::vector<CRdVec2d> ground = groundOf(*s);
    ASSERT_GE(ground.size(), 2u);
    for (const CRdVec2d& p : ground) EXPECT_NEAR(p.y, depthAt(stake) + 0.25 * p.x, 1e-4);
    // The staircase starts on this section's ground, not on that of another stake.
    std::vector<pavix::SectionPoint> ends;
    // Collects the start points in stored order. The first of them is the start of the first
    // staircase, and that point lies on the ground, whereas later corners may lie below it.
    for (const auto& line : s->GetLines()) {
      if (line && line->HasCode(ISectionLine::CutStepLine)) ends.push_back(line->StartPoint());
    }
    ASSERT_FALSE(ends.empty());
    EXPECT_NEAR(ends.front().y, depthAt(stake) + 0.25 * ends.front().x, 1e-4);
  }
}

// A new cut is appended to the ground lines a section already has and does not replace them.
// Running the extraction again on the same array therefore adds ground lines, unlike cut steps,
// which are renewed.
TEST(GetRoadSections, SectionsHeldOnEntryGetAnotherGroundLine) {
  RoadScene scene;
  scene.setTerrain(flatGround);
  CRBSectionArr sections;
  quillet::builders::SectionDescription held;
  held.stake = 200.0;
  // Gives the held section its extent of -6 to 6. With the extension of 2 the cut runs from -8 to
  // 8, the same span as the old ground, so the two are told apart by their heights -2 and -3.
  held.outline = {{-6.0, 0.0}, {6.0, 0.0}};
  held.ground = {{-8.0, -2.0}, {0.0, -2.5}, {8.0, -2.0}};
  sections.push_back(quillet::builders::buildSection(held));
  EXPECT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 2.0f, kNoCutSteps, sections), 3);
  const CRBSection* s = sectionAt(sections, 200.0);
  ASSERT_NE(s, nullptr);
  // The two lines it had, followed by the new cut from -8 to 8 at -3.
  const auto& lines = s->GetLines();
  // More than two ground lines plus the one outline line make at least four entries, so the index
  // 3 below is valid. Index 0 is the outline, 1 and 2 are the old ground, and the new cut starts
  // at 3.
  ASSERT_GT(linesWithCode(*s, ISectionLine::GroundLine), 2);
  EXPECT_FLOAT_EQ(lines[1]->StartPoint().y, -2.0f);
  EXPECT_FLOAT_EQ(lines[2]->EndPoint().y, -2.0f);
  EXPECT_FLOAT_EQ(lines[3]->StartPoint().x, -8.0f);
  EXPECT_FLOAT_EQ(lines[3]->StartPoint().y, -3.0f);
  EXPECT_FLOAT_EQ(lines.back()->EndPoint().x, 8.0f);
  EXPECT_FLOAT_EQ(lines.back()->EndPoint().y, -3.0f);
}

// A ground line needs two points. A cut with fewer is no failure: its section stays in the count,
// nothing is reported, and the other sections are still cut.
TEST(GetRoadSections, ACutWithoutTwoPointsLeavesOnlyThatSectionBare) {
  RoadScene scene;
  const std::shared_ptr<pavix::CRBTin> surface = scene.setTerrain(flatGround);
  // Stake 120: a cut of one point; stake 140: no polyline; stake 100: the surface's own cut.
  const pavix::CRBTin real = *surface;
  // The script calls the copy taken before it was installed, not the surface, which would lead
  // back into the script. It holds references to the copy and the scene's names, so it must not
  // outlive this test.
  pavix::standin::setScriptedCut(*surface, [&](const std::vector<CRdVec2d>& line) {
    // The stake is read off the plan x, which works because this scene's alignment runs along x
    // and the cut is perpendicular to it. Rounding removes the arithmetic noise, so the
    // comparisons with == below are exact.
    const double stake = std::round(line[0].x - RoadScene::kStartX);
    std::vector<pavix::CRBTin::Polyline> polylines;
    if (stake == 120.0) polylines.push_back({{line[0].x, line[0].y, 97.0}});
    // Stake 120 leaves here with its one-point polyline and stake 140 with an empty list; stake
    // 100 goes on to the real cut.
    if (stake == 140.0 || stake == 120.0) return polylines;
    pavix::CRBSetOfPolylinesIterator it;
    real.Section2(line, it);
    // Two nested advances: NextPolyline moves to the next line and NextPoint then reads its points
    // until it returns false. NextPolyline has to come first, also for the first line.
    while (it.NextPolyline()) {
      pavix::CRBTin::Polyline polyline;
      CRdVec3Base<double> p;
      while (it.NextPoint(p)) polyline.push_back(p);
      polylines.push_back(polyline);
    }
    return polylines;
  });
  CRBSectionArr sections;
  EXPECT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, kThreeStakes, 5.0f, kNoCutSteps, sections), 3);
  EXPECT_GT(linesWithCode(*sectionAt(sections, 100.0), ISectionLine::GroundLine), 0);
  EXPECT_EQ(linesWithCode(*sectionAt(sections, 120.0), ISectionLine::GroundLine), 0);
  EXPECT_EQ(linesWithCode(*sectionAt(sections, 140.0), ISectionLine::GroundLine), 0);
  EXPECT_TRUE(zorit::standin::RecordedDebugWarnings().empty());
}

TEST(GetRoadSections, OnlyTheFirstCutPolylineBecomesTheGroundLine) {
  RoadScene scene;
  const std::shared_ptr<pavix::CRBTin> surface = scene.setTerrain(flatGround);
  // Two polylines for every cut: a point exactly at the centre-line point C (stake, 0) in the
  // first, then a second one that must be ignored.
  pavix::standin::setScriptedCut(*surface, [&](const std::vector<CRdVec2d>& line) {
    // The same reading of the stake from the plan x as above, valid for an alignment running along
    // x. It is needed to place a vertex exactly on the axis.
    const double stake = std::round(line[0].x - RoadScene::kStartX);
    const CRdVec2d c = scene.planPoint(stake, 0.0);
    return std::vector<pavix::CRBTin::Polyline>{
        {{line[0].x, line[0].y, 97.0}, {c.x, c.y, 98.0}, {line[1].x, line[1].y, 99.0}},
        {{line[1].x, line[1].y, 50.0}, {line[1].x + 1.0, line[1].y, 50.0}}};
  });
  CRBSectionArr sections;
  ASSERT_EQ(GetRoadSections(scene.road.get(), scene.terrainId, {{120.0, 0}}, 5.0f, kNoCutSteps, sections), 1);
  const auto& lines = sections[0].GetLines();
  std::vector<std::shared_ptr<ISectionLine>> ground;
  for (const auto& line : lines)
    if (line->HasCode(ISectionLine::GroundLine)) ground.push_back(line);
  // The three points of the first polyline give two lines. Had the second polyline been used as
  // well, or joined on, there would be more.
  ASSERT_EQ(ground.size(), 2u);
  // The centre point: offset exactly 0 (not -0), elevation 98 - 100.
  EXPECT_EQ(ground[0]->EndPoint().x, 0.0f);
  // The comparison with 0 above also accepts -0, since the two are equal in floating point. The
  // sign bit alone tells them apart.
  EXPECT_FALSE(std::signbit(ground[0]->EndPoint().x));
  EXPECT_FLOAT_EQ(ground[0]->EndPoint().y, -2.0f);
  EXPECT_FLOAT_EQ(ground[0]->StartPoint().y, -3.0f);
  // Elevations become heights relative to the road at 100: 97, 98 and 99 give -3, -2 and -1 from
  // left to right, which also shows that the points keep their order.
  EXPECT_FLOAT_EQ(ground[1]->EndPoint().y, -1.0f);
  // The left end lies to the left (negative), the right end to the right.
  EXPECT_LT(ground[0]->StartPoint().x, 0.0f);
  EXPECT_GT(ground[1]->EndPoint().x, 0.0f);
}

// The result 0 covers an empty array, a null terrain id and a completed cut alike, so it does not
// prove that a ground line exists. A reported failure gives -1, which GetRoadSections does not
// pass on.
TEST(GetTargetSurfaceLine, ReturnsZeroWithNothingToDoAndMinusOneAfterAReport) {
  RoadScene scene;
  scene.setTerrain(flatGround);
  CRBSectionArr empty;
  EXPECT_EQ(pavix::detail::GetTargetSurfaceLine(scene.road.get(), scene.terrainId, empty, 5.0f), 0);
  CRBSectionArr sections;
  CRBSection held(100.0);
  pavix::standin::setCrossRange(held, -6.0f, 6.0f);
  sections.push_back(held);
  EXPECT_EQ(pavix::detail::GetTargetSurfaceLine(scene.road.get(), kNullGuid, sections, 5.0f), 0);
  EXPECT_TRUE(zorit::standin::RecordedDebugWarnings().empty());
  EXPECT_EQ(pavix::detail::GetTargetSurfaceLine(scene.road.get(), scene.terrainId, sections, 5.0f), 0);
  EXPECT_GT(linesWithCode(sections[0], ISectionLine::GroundLine), 0);
  // The section was built by hand and not by the road, so this checks the centre elevation stored
  // by the terrain cut itself.
  EXPECT_FLOAT_EQ(sections[0].CenterElevation(), 100.0f);
  // Comes last because the failure stays switched on for the road. The calls before it must have
  // recorded nothing, so the one warning counted below belongs to the final call.
  pavix::standin::setAbsoluteCoordinateFails(*scene.road, true);
  EXPECT_EQ(pavix::detail::GetTargetSurfaceLine(scene.road.get(), scene.terrainId, sections, 5.0f), -1);
  EXPECT_EQ(zorit::standin::RecordedDebugWarnings().size(), 1u);
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The rows start from valid settings (extension 5, width 2, height 1, band 0.2 to 0.4, start 0)
// and spoil one of them. What is required is that the call returns and still counts three
// sections; which lines arise is left open.
TEST(GetRoadSectionsBadInput, OddExtensionsAndCutStepSettingsStillCountTheNewSections) {
  // Three stakes on a side-long slope (the ground falls 1 : 4 to the left, 5 m below the road at
  // the axis): fill with ground slopes inside the band 0.2 to 0.4, where cut steps go.
  struct Case {
    const char* name;
    // An extension of -1000 moves the left end 1000 to the right and the right end 1000 to the
    // left, so the ends of the cut change places. With NaN neither end is a number.
    float extension;
    double stepWidth;
    double stepHeight;
    // The row with the negative step height also switches to height mode, because in width mode
    // the height plays no part and the bad value would go untested.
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
    // The slope 0.25 lies inside the valid band 0.2 to 0.4, so the bad step sizes are met by
    // ground that qualifies for steps. No slope lies in the band from 0.4 to 0.2.
    scene.setTerrain([](double, double offset) { return 95.0 + 0.25 * offset; });
    pavix::SCutStepInfo info;
    info.enabled = true;
    info.minSlope = c.minSlope;
    info.maxSlope = c.maxSlope;
    info.byWidth = c.byWidth;
    info.stepWidth = c.stepWidth;
    info.stepHeight = c.stepHeight;
    info.startStake = c.startStake;
    // Together with a start of 0 this covers all three stakes, so the step settings apply to each
    // section; just the row with the NaN start changes that.
    info.endStake = 500.0;
    pavix::CRBSectionArr sections;
    EXPECT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, stakes, c.extension, info,
                                                       sections),
              3);
    EXPECT_EQ(sections.size(), 3u);
  }
}

// Stops at the first cut-step line and skips null entries. It answers whether there are steps, not
// how many.
bool hasCutStepLine(const CRBSection& section) {
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(ISectionLine::CutStepLine)) return true;
  }
  return false;
}

// Both cases use the same scene and settings apart from the switch, so a difference can come from
// nothing else. Stake 100 is outside the range 110 to 130 and must stay without steps even when
// they are enabled.
TEST(GetRoadSections, CutStepsOnlyWhenEnabled) {
  struct Case {
    const char* name;
    bool enabled;
    bool stepsAt120;  // the fill of 3 m on ground of slope 0.25, inside the band and the range
  };
  const Case cases[] = {{"enabled", true, true}, {"disabled", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadScene scene;
    scene.setTerrain([](double, double x) { return RoadScene::kRoadElevation - 3.0 + 0.25 * x; });
    pavix::SCutStepInfo steps;
    steps.enabled = c.enabled;
    steps.minSlope = 0.2;
    steps.maxSlope = 0.5;
    steps.byWidth = true;
    steps.stepWidth = 2.0;
    steps.startStake = 110.0;
    steps.endStake = 130.0;
    pavix::CRBSectionArr sections;
    // The count must be 2 in both cases, since making steps adds lines to sections but no
    // sections. Stopping here on failure avoids judging an array that was not filled as expected.
    ASSERT_EQ(pavix::RoadSectionUtils::GetRoadSections(scene.road.get(), scene.terrainId, {{100.0, 0}, {120.0, 0}},
                                                       5.0f, steps, sections),
              2);
    for (const CRBSection& s : sections) {
      SCOPED_TRACE(s.Stake());
      // True for the single combination of enabled and stake 120. The exact comparison is possible
      // because the stake comes unchanged from the map's key.
      EXPECT_EQ(hasCutStepLine(s), c.stepsAt120 && s.Stake() == 120.0);
    }
  }
}

}  // namespace
