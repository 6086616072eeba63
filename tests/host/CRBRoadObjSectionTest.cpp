// Tests of the stand-in road's own sections and of its road-relative to absolute coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Axis/CRDAxis.h"
#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/StandinSys.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Road/CRBRoadObj.h"
#include "Road/RoadSettings.h"
#include "Road/SectionGap.h"
#include "builders/AlignmentBuilder.h"
#include "builders/ProfileBuilder.h"
#include "builders/RoadBuilder.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::ISectionLine;

// A straight alignment of 500 m from (2000, 1000) along `heading`, a profile rising from 100 at
// stake 0 to 110 at stake 500 (grade 0.02), and a two-lane road on it.
class RoadOnProfile : public ::testing::Test {
 protected:
  void build(double heading, const std::vector<quillet::builders::SuperelevationPoint>& superelevation = {},
             double segmentEnd = 500.0) {
    quillet::builders::AlignmentDesign design;
    design.start = OdGePoint3d(2000.0, 1000.0, 0.0);
    design.end = OdGePoint3d(2000.0 + 500.0 * std::cos(heading), 1000.0 + 500.0 * std::sin(heading), 0.0);
    axis = quillet::builders::buildAlignment(design);
    quillet::builders::registerDesignProfile(axis->ID(), {{0.0, 100.0}, {500.0, 110.0}});
    quillet::builders::RoadBuilder builder(*axis);
    builder.segment(0.0, segmentEnd, quillet::builders::makeTwoLaneScheme());
    if (!superelevation.empty()) builder.superelevation(superelevation);
    road = builder.build();
  }
  // Back to no road and an empty stand-in host, between the cases of a table and after a test.
  void reset() {
    road.reset();
    axis.reset();
    pavix::standin::resetProfileRegistry();
    pavix::standin::ResetHost();
  }
  void TearDown() override { reset(); }

  std::unique_ptr<CRDAxis> axis;
  std::shared_ptr<pavix::CRBRoadObj> road;
};

// The formation points of the section, left to right, following its code-19 lines.
std::vector<CRdVec2d> formation(const CRBSection& section) {
  std::vector<CRdVec2d> points;
  for (const auto& line : section.GetLines()) {
    if (!line->HasCode(ISectionLine::EarthworkOutline)) continue;
    if (points.empty()) points.emplace_back(line->StartPoint().x, line->StartPoint().y);
    points.emplace_back(line->EndPoint().x, line->EndPoint().y);
  }
  return points;
}

TEST_F(RoadOnProfile, SectionIsTheFormationBandByBand) {
  // Two lanes (builder defaults): soft shoulder 0.75 at -4 %, hard shoulder 1.5 at -2 %, the
  // carriageway 7.5 at -2 % with the axis in its middle. By hand, outwards from the axis:
  // -0.02 x 3.75 = -0.075, then -0.03 more, then -0.03 more.
  struct Case {
    std::string name;
    std::vector<quillet::builders::SuperelevationPoint> superelevation;
    std::vector<CRdVec2d> expected;
  };
  const std::vector<Case> cases = {
      {"crown",
       {},
       {{-6.0, -0.135}, {-5.25, -0.105}, {-3.75, -0.075}, {0.0, 0.0}, {3.75, -0.075}, {5.25, -0.105}, {6.0, -0.135}}},
      // The carriageway's left half rising outwards at 4 %, its right half falling at 4 %: +0.15
      // and -0.15 at its edges; the shoulders keep their own slopes.
      {"superelevated carriageway",
       {{0.0, L"", {{2, 4.0}, {2, -4.0}}}, {500.0, L"", {{2, 4.0}, {2, -4.0}}}},
       {{-6.0, 0.09}, {-5.25, 0.12}, {-3.75, 0.15}, {0.0, 0.0}, {3.75, -0.15}, {5.25, -0.18}, {6.0, -0.21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(0.0, c.superelevation);
    CRBSectionArr sections;
    ASSERT_TRUE(road->Section({100.0, 250.0}, sections));
    ASSERT_EQ(sections.size(), 2u);
    const float elevations[] = {102.0f, 105.0f};  // 100 + 0.02 x stake
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(sections[i].Stake());
      EXPECT_FLOAT_EQ(sections[i].CenterElevation(), elevations[i]);
      const std::vector<CRdVec2d> points = formation(sections[i]);
      ASSERT_EQ(points.size(), c.expected.size());
      for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].x, c.expected[k].x, 1e-6);
        EXPECT_NEAR(points[k].y, c.expected[k].y, 1e-6);
      }
      // Connected lines share their joint point.
      const auto& lines = sections[i].GetLines();
      for (std::size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_EQ(lines[k]->EndIndex(), lines[k + 1]->StartIndex());
    }
    reset();
  }
}

TEST_F(RoadOnProfile, SectionRegeneratesAndKeepsTheStakeType) {
  build(0.0);
  CRBSectionArr sections;
  sections.GetSection(100.0, 0.016).SetStakeType(4);
  ASSERT_TRUE(road->Section({100.0}, sections));
  const std::size_t lines = sections[0].GetLines().size();
  ASSERT_TRUE(road->Section({100.0}, sections));
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].GetLines().size(), lines);  // not doubled
  EXPECT_EQ(sections[0].StakeType(), 4);
}

TEST_F(RoadOnProfile, SectionFailsWritingNothingAndNamesTheGap) {
  using Gap = pavix::standin::SectionGap;
  struct Case {
    std::string name;
    std::function<void(pavix::CRBRoadObj&)> breakIt;
    std::vector<double> stakes;
    Gap lastStakeGap;  // what sectionGapAt says of the last stake; the first (100) has none unless set to fail
  };
  // The profile runs from 0 to 500, the one segment from 0 to 400.
  const std::vector<Case> cases = {
      {"set to fail", [](pavix::CRBRoadObj& r) { pavix::standin::setSectionFails(r, true); }, {100.0}, Gap::kSetToFail},
      {"no design profile",
       [](pavix::CRBRoadObj&) { pavix::standin::resetProfileRegistry(); },
       {100.0},
       Gap::kNoDesignProfile},
      {"a stake beyond the profile", [](pavix::CRBRoadObj&) {}, {100.0, 600.0}, Gap::kOutsideProfile},
      {"a stake in no segment", [](pavix::CRBRoadObj&) {}, {100.0, 450.0}, Gap::kOutsideSegments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(0.0, {}, 400.0);
    c.breakIt(*road);
    CRBSectionArr sections;
    EXPECT_FALSE(road->Section(c.stakes, sections));
    EXPECT_TRUE(sections.empty());
    EXPECT_EQ(pavix::standin::sectionGapAt(*road, c.stakes.back()), c.lastStakeGap);
    if (c.stakes.size() > 1) {
      EXPECT_EQ(pavix::standin::sectionGapAt(*road, c.stakes.front()), Gap::kNone);
    }
    reset();
  }
}

TEST_F(RoadOnProfile, AbsoluteCoordinatesLieOffsetToTheRightAtTheProfileElevation) {
  // Heading 0.6 rad: tangent D = (cos 0.6, sin 0.6), right-hand normal (sin 0.6, -cos 0.6); the
  // point at (stake, offset, height) is start + stake D + offset (sin, -cos), z = 100 + 0.02 stake
  // + height.
  const double heading = 0.6;
  build(heading);
  const std::vector<CRdVec3Base<double>> relative = {{100.0, 0.0, 0.0}, {100.0, -5.0, 1.0}, {250.0, 7.5, -2.0}};
  std::vector<CRdVec3Base<double>> absolute = {{-1, -1, -1}};
  ASSERT_TRUE(road->GetAbsoluteCoordinate2(relative, absolute, false, false));
  ASSERT_EQ(absolute.size(), relative.size());
  for (std::size_t i = 0; i < relative.size(); ++i) {
    SCOPED_TRACE(i);
    const double s = relative[i].x, o = relative[i].y;
    EXPECT_NEAR(absolute[i].x, 2000.0 + s * std::cos(heading) + o * std::sin(heading), 1e-6);
    EXPECT_NEAR(absolute[i].y, 1000.0 + s * std::sin(heading) - o * std::cos(heading), 1e-6);
    EXPECT_NEAR(absolute[i].z, 100.0 + 0.02 * s + relative[i].z, 1e-9);
  }
}

TEST_F(RoadOnProfile, AbsoluteCoordinatesFailLeavingTheOutputAsItWas) {
  struct Case {
    std::string name;
    std::function<void(pavix::CRBRoadObj&)> breakIt;
    double stake;
  };
  const std::vector<Case> cases = {
      {"set to fail", [](pavix::CRBRoadObj& r) { pavix::standin::setAbsoluteCoordinateFails(r, true); }, 100.0},
      {"no alignment", [](pavix::CRBRoadObj& r) { pavix::standin::setRoadAxis(r, nullptr); }, 100.0},
      {"no design profile", [](pavix::CRBRoadObj&) { pavix::standin::resetProfileRegistry(); }, 100.0},
      {"stake beyond the alignment", [](pavix::CRBRoadObj&) {}, 600.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(0.0);
    c.breakIt(*road);
    std::vector<CRdVec3Base<double>> absolute = {{-1, -1, -1}};
    EXPECT_FALSE(road->GetAbsoluteCoordinate2({{50.0, 0.0, 0.0}, {c.stake, 0.0, 0.0}}, absolute, false, false));
    ASSERT_EQ(absolute.size(), 1u);
    EXPECT_EQ(absolute[0], CRdVec3Base<double>(-1, -1, -1));
    reset();
  }
}

}  // namespace
