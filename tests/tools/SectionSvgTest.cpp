// The section drawing of a typical section: the pavement filled between its finished grade and
// the subgrade, layer boundaries, ditches and the finished grade drawn, and a key to them.
#include "writers/SectionSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PavixCore/StandinSectionCodes.h"
#include "ToolTestSupport.h"

namespace {

using quillet::cli::SectionRecord;

// A 4 m pavement box 0.5 m deep with one layer boundary 0.2 m down, soft shoulders of 1 m at the
// finished grade, and a ditch on the right; the ground level with the finished grade.
SectionRecord pavedSection() {
  SectionRecord s;
  s.points = {{-3, 0},     {-2, 0},   {2, 0},  {3, 0},  // 0-3 shoulders and pavement top
              {-2, -0.5},  {2, -0.5},                   // 4-5 subgrade
              {-2, -0.2},  {2, -0.2},                   // 6-7 layer boundary
              {5.4, -0.6}, {6, -0.6}, {6.6, 0}};        // 8-10 ditch
  const int fg = pavix::standin::kFinishedGradeCode;
  const int ditch = pavix::standin::kDitchCode;
  s.lines = {{0, 1, {19, fg}},
             {1, 2, {fg}},
             {2, 3, {19, fg}},
             {1, 4, {19}},
             {4, 5, {19}},
             {5, 2, {19}},
             {6, 7, {pavix::standin::kLayerBoundaryCode}},
             {3, 8, {19, ditch}},
             {8, 9, {19, ditch}},
             {9, 10, {19, ditch}}};
  s.ground = {{-10, 0}, {10, 0}};
  s.measured = true;
  return s;
}

TEST(SectionSvg, PavementLayersDitchesAndTheirKey) {
  const std::string svg = quillet::cli::sectionSvg(pavedSection(), "K0+100.000", "m");
  EXPECT_TRUE(quillet::test::wellFormedXml(svg));
  // One pavement region: its top (-2, 0) to (2, 0), then back along the subgrade with the edges:
  // (2, 0), (2, -0.5), (-2, -0.5), (-2, 0) from the outline, six points in all.
  const std::string fill = "fill:#8c8c8c;fill-opacity:0.75";
  ASSERT_NE(svg.find(fill), std::string::npos);
  const std::size_t polygon = svg.rfind("<polygon", svg.find(fill));
  const std::string points = svg.substr(polygon, svg.find(fill) - polygon);
  const std::size_t commas = static_cast<std::size_t>(std::count(points.begin(), points.end(), ','));
  EXPECT_EQ(commas, 6u) << points;
  EXPECT_NE(svg.find("stroke:#0a8f8f"), std::string::npos);  // the ditch
  EXPECT_NE(svg.find("stroke:#3c3c3c"), std::string::npos);  // the layer boundary
  for (const char* key : {">pavement<", ">finished grade<", ">ditch<", ">outline<", ">ground<", ">cut steps<"})
    EXPECT_NE(svg.find(key), std::string::npos) << key;
}

}  // namespace
