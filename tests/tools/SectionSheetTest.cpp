// What a cross-section sheet shows: absolute points, break and catch points, slopes, the datum.
#include "writers/SectionSheet.h"

#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "writers/SectionSheetSvg.h"

namespace {

using quillet::cli::SectionRecord;
using quillet::cli::SheetLabel;

// A section at centre elevation 101 whose earthwork outline runs through `outline` (code 19) over
// level ground 1 m below the centre.
SectionRecord sectionOf(const std::vector<CRdVec2d>& outline) {
  SectionRecord r;
  r.stake = 120.0;
  r.centerElevation = 101.0;
  r.fill = 13.5f;
  r.points = outline;
  for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) r.lines.push_back({i, i + 1, {19}});
  r.ground = {{-20.0, -1.0}, {20.0, -1.0}};
  return r;
}

TEST(SectionSheet, BreakAndCatchPointsSlopesAndDatum) {
  struct Case {
    const char* name;
    std::vector<CRdVec2d> outline;
    std::vector<std::string> points;  // break and catch point labels, left to right
    std::vector<std::string> slopes;
  };
  const Case cases[] = {
      // A level top 12 m wide and 1:1.5 fill slopes down to the ground 1 m below: the catch points
      // 7.5 m out at 100 m; the top's middle is no break point.
      {"level top",
       {{-7.5, -1.0}, {-6.0, 0.0}, {0.0, 0.0}, {6.0, 0.0}, {7.5, -1.0}},
       {"-7.50 / 100.00", "-6.00 / 101.00", "6.00 / 101.00", "7.50 / 100.00"},
       {"1:1.50", "0.0%", "0.0%", "1:1.50"}},
      // A crown falling 2 % to both sides: 0.12 m over 6 m; the crown is a break point.
      {"crowned top",
       {{-7.32, -1.12}, {-6.0, -0.12}, {0.0, 0.0}, {6.0, -0.12}, {7.32, -1.12}},
       {"-7.32 / 99.88", "-6.00 / 100.88", "0.00 / 101.00", "6.00 / 100.88", "7.32 / 99.88"},
       {"1:1.32", "-2.0%", "-2.0%", "1:1.32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sheet = quillet::cli::sectionSheet(sectionOf(c.outline), "K0+120.000", quillet::cli::UnitSystem::Metric);
    std::vector<std::string> points, slopes;
    for (const SheetLabel& l : sheet.points) points.push_back(l.text);
    for (const SheetLabel& l : sheet.slopes) slopes.push_back(l.text);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(slopes, c.slopes);
    EXPECT_EQ(sheet.points.front().kind, SheetLabel::Kind::CatchPoint);
    EXPECT_EQ(sheet.points.back().kind, SheetLabel::Kind::CatchPoint);
    EXPECT_EQ(sheet.points[1].kind, SheetLabel::Kind::BreakPoint);
    // Everything lies between 99.88 and 101 m: a 0.5 m grid from 99.5 to 101.5 m.
    EXPECT_EQ(sheet.gridStep, 0.5);
    EXPECT_EQ(sheet.datum, 99.5);
    EXPECT_EQ(sheet.top, 101.5);
    EXPECT_EQ(sheet.ground.front().y, 100.0);
    EXPECT_EQ(sheet.areasText(), "fill 13.50 m\u00b2  cut 0.00 m\u00b2");
    const std::string svg = quillet::cli::sectionSheetSvg({sheet}, "sheet");
    EXPECT_TRUE(quillet::test::wellFormedXml(svg));
    for (const std::string& p : c.points) EXPECT_NE(svg.find(">" + p + "</text>"), std::string::npos) << p;
    EXPECT_NE(svg.find(">datum 99.50 m</text>"), std::string::npos);
  }
}

TEST(SectionSheet, DitchesAndPavementWhereTheRoadHasThem) {
  SectionRecord r = sectionOf({{-8.0, -1.0}, {-7.0, -1.5}, {-6.0, 0.0}, {6.0, 0.0}});
  r.lines[0].codes = {19, 23};  // the ditch's lines are outline lines too
  r.lines[1].codes = {19, 23};
  r.points.push_back({-6.0, 0.3});  // the finished grade 0.3 m over the outline's top
  r.points.push_back({6.0, 0.3});
  r.lines.push_back({4, 5, {21}});
  const auto sheet = quillet::cli::sectionSheet(r, "K0+120.000", quillet::cli::UnitSystem::Metric);
  ASSERT_EQ(sheet.ditches.size(), 1u);
  EXPECT_EQ(sheet.ditches[0], (std::vector<CRdVec2d>{{-8.0, 100.0}, {-7.0, 99.5}, {-6.0, 101.0}}));
  ASSERT_EQ(sheet.finishedGrade.size(), 1u);
  EXPECT_EQ(sheet.finishedGrade[0], (std::vector<CRdVec2d>{{-6.0, 101.3}, {6.0, 101.3}}));
  EXPECT_TRUE(sheet.layerBoundaries.empty());
}

}  // namespace
