// The cut-step driver: which sections of an array get steps, and how the steps become lines.
#include <gtest/gtest.h>

#include <vector>

#include "PavixCore/CRBSectionArr.h"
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

TEST(DealSectionsCutStep, EarlierStepLinesOfTheArraySectionStay) {
  CRBSectionArr sections{slopedSection(100)};
  sections[0].AddLine({-1, -9}, {1, -9}, {ISectionLine::CutStepLine});
  const std::size_t otherLines = sections[0].GetLines().size() - 1;
  DealSectionsCutStep(settings(100, 100), sections);
  EXPECT_EQ(stepLines(sections[0]).size(), 7u);  // the earlier one and the six new ones
  EXPECT_EQ(sections[0].GetLines().size(), otherLines + 7);
}

TEST(DealSectionsCutStep, SectionWithoutStepsIsUnchanged) {
  CRBSectionArr sections{quillet::builders::buildSection({100, {{-6, -8}, {6, -8}}, {{-10, -5}, {10, 5}}, {}})};
  sections[0].AddLine({-1, -9}, {1, -9}, {ISectionLine::CutStepLine});
  const std::size_t lines = sections[0].GetLines().size();
  EXPECT_TRUE(DealSectionsCutStep(settings(100, 100), sections));
  EXPECT_EQ(sections[0].GetLines().size(), lines);
}

}  // namespace
