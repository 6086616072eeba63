// The cut-step driver: which sections of an array get steps, and how the steps become lines.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/RoadSectionUtils.h"
#include "Quillet/detail/DealSectionsCutStep.h"
#include "builders/SectionBuilder.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::ISectionLine;
using pavix::DigStepHandler::DealSectionsCutStep;
using Line = std::vector<CRdVec2d>;

// Ground y = x / 2 under an embankment at y = 6 from -6 to 6; with width 4 the staircase is
// (-6,-3) (-2,-3) (-2,-1) (2,-1) (2,1) (6,1) (6,3): six lines.
CRBSection slopedSection(double stake) {
  return quillet::builders::buildSection({stake, {{-6, 6}, {6, 6}}, {{-10, -5}, {10, 5}}, {}});
}

pavix::SCutStepInfo settings(double startStake, double endStake) {
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.2;
  info.maxSlope = 1.0;
  info.byWidth = true;
  info.stepWidth = 4.0;
  info.startStake = startStake;
  info.endStake = endStake;
  return info;
}

std::vector<std::pair<pavix::SectionPoint, pavix::SectionPoint>> stepLines(const CRBSection& section) {
  std::vector<std::pair<pavix::SectionPoint, pavix::SectionPoint>> lines;
  for (const auto& line : section.GetLines()) {
    if (line && line->HasCode(ISectionLine::CutStepLine)) lines.emplace_back(line->StartPoint(), line->EndPoint());
  }
  return lines;
}

TEST(DealSectionsCutStep, EmptyArrayDoesNothing) {
  CRBSectionArr sections;
  EXPECT_FALSE(DealSectionsCutStep(settings(100, 120), sections));
  EXPECT_TRUE(sections.empty());
}

TEST(DealSectionsCutStep, StakeRangeInEitherOrderWithBothEnds) {
  struct Case {
    const char* name;
    double start, end;
  };
  const Case cases[] = {{"given forwards", 100, 120}, {"given backwards", 120, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSectionArr sections{slopedSection(99.99), slopedSection(100), slopedSection(120), slopedSection(121)};
    EXPECT_TRUE(DealSectionsCutStep(settings(c.start, c.end), sections));
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(stepLines(sections[0]).size(), 0u);
    EXPECT_EQ(stepLines(sections[1]).size(), 6u);
    EXPECT_EQ(stepLines(sections[2]).size(), 6u);
    EXPECT_EQ(stepLines(sections[3]).size(), 0u);
  }
}

TEST(DealSectionsCutStep, OneLinePerPairOfStaircasePoints) {
  CRBSectionArr sections{slopedSection(100)};
  DealSectionsCutStep(settings(100, 100), sections);
  const Line stairs{{-6, -3}, {-2, -3}, {-2, -1}, {2, -1}, {2, 1}, {6, 1}, {6, 3}};
  const auto lines = stepLines(sections[0]);
  ASSERT_EQ(lines.size(), stairs.size() - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(lines[i].first.x, static_cast<float>(stairs[i].x));
    EXPECT_FLOAT_EQ(lines[i].first.y, static_cast<float>(stairs[i].y));
    EXPECT_FLOAT_EQ(lines[i].second.x, static_cast<float>(stairs[i + 1].x));
    EXPECT_FLOAT_EQ(lines[i].second.y, static_cast<float>(stairs[i + 1].y));
  }
}

TEST(DealSectionsCutStep, HandledSectionsLoseTheirEarlierStepLines) {
  // A section in the stake range gets this run's steps in place of any it had, also when this run
  // makes none; one outside the range, or an empty one, keeps what it has.
  const CRBSection groundAboveTheOutline =
      quillet::builders::buildSection({100, {{-6, -8}, {6, -8}}, {{-10, -5}, {10, 5}}, {}});
  struct Case {
    const char* name;
    CRBSection section;
    double startStake, endStake;
    std::size_t stepLines;
  };
  const Case cases[] = {
      {"in range, with steps", slopedSection(100), 100, 100, 6},
      {"in range, without steps", groundAboveTheOutline, 100, 100, 0},
      {"in range, only the earlier step line", CRBSection(100), 100, 100, 0},
      {"outside the range", slopedSection(100), 110, 120, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSectionArr sections{c.section};
    sections[0].AddLine({-1, -9}, {1, -9}, {ISectionLine::CutStepLine});
    const std::size_t otherLines = sections[0].GetLines().size() - 1;
    EXPECT_TRUE(DealSectionsCutStep(settings(c.startStake, c.endStake), sections));
    EXPECT_EQ(stepLines(sections[0]).size(), c.stepLines);
    EXPECT_EQ(sections[0].GetLines().size(), otherLines + c.stepLines);
  }
}

TEST(DealSectionsCutStep, EmptySectionIsLeftAsItIs) {
  CRBSectionArr sections{CRBSection(100)};
  sections[0].GetLines().push_back(nullptr);
  EXPECT_TRUE(DealSectionsCutStep(settings(100, 100), sections));
  EXPECT_EQ(sections[0].GetLines().size(), 1u);
}

TEST(DealSectionsCutStep, TwoRunsGiveWhatOneRunGives) {
  // The staircase of the sloped section cuts three triangles of 4 x 2 / 2 below the ground: 12.
  CRBSectionArr once{slopedSection(100), slopedSection(120)};
  DealSectionsCutStep(settings(100, 120), once);
  CRBSectionArr twice{slopedSection(100), slopedSection(120)};
  DealSectionsCutStep(settings(100, 120), twice);
  DealSectionsCutStep(settings(100, 120), twice);
  for (std::size_t i = 0; i < once.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(twice[i].GetLines().size(), once[i].GetLines().size());
    const auto expected = stepLines(once[i]);
    const auto actual = stepLines(twice[i]);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
      EXPECT_EQ(actual[k].first.x, expected[k].first.x);
      EXPECT_EQ(actual[k].first.y, expected[k].first.y);
      EXPECT_EQ(actual[k].second.x, expected[k].second.x);
      EXPECT_EQ(actual[k].second.y, expected[k].second.y);
    }
    ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(twice[i], true));
    EXPECT_FLOAT_EQ(*twice[i].GetDigArea(ISectionLine::CutStepLine), 12.0f);
  }
}

TEST(DealSectionsCutStep, StepsDoNotDependOnCollinearGroundVertices) {
  // The ground y = x / 2 with vertices where the samples of width 4 fall (x = -2, 2) gives the
  // staircase and the cut-step area of the plain ground: 12.
  const std::vector<Line> grounds = {
      {{-10, -5}, {10, 5}}, {{-10, -5}, {-2, -1}, {10, 5}}, {{-10, -5}, {-2, -1}, {2, 1}, {10, 5}}};
  for (const Line& ground : grounds) {
    SCOPED_TRACE(ground.size());
    CRBSectionArr sections{quillet::builders::buildSection({100, {{-6, 6}, {6, 6}}, ground, {}})};
    DealSectionsCutStep(settings(100, 100), sections);
    EXPECT_EQ(stepLines(sections[0]).size(), 6u);
    ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(sections[0], true));
    EXPECT_FLOAT_EQ(*sections[0].GetDigArea(ISectionLine::CutStepLine), 12.0f);
  }
}

TEST(DealSectionsCutStep, StepSizeThatLaysNoBenchAddsNoLines) {
  // Width mode with a step width of no use: one riser and one tread over the whole run would cut
  // 12 x 6 / 2 = 36 where a width of 4 cuts 12. No line is added, and no cut-step area stored.
  const double widths[] = {0.0, -4.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  for (const double width : widths) {
    SCOPED_TRACE(width);
    pavix::SCutStepInfo info = settings(100, 100);
    info.stepWidth = width;
    CRBSectionArr sections{slopedSection(100)};
    EXPECT_TRUE(DealSectionsCutStep(info, sections));
    EXPECT_EQ(stepLines(sections[0]).size(), 0u);
    ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(sections[0], true));
    EXPECT_FALSE(sections[0].GetDigArea(ISectionLine::CutStepLine).has_value());
  }
}

}  // namespace
