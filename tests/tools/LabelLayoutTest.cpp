// Point labels in the drawings: each beside its point, stacked out of a neighbour's way, inside the
// width; or pushed out along a direction until clear.
#include "writers/LabelLayout.h"

#include <gtest/gtest.h>

namespace {

using quillet::cli::LabelArea;
using quillet::cli::placeLabels;
using quillet::cli::PointLabel;

struct Expected {
  double x;
  double baseline;
  const char* anchor;
  bool displaced;
};

TEST(LabelLayout, LabelsKeepClearOfEachOtherAndOfTheEdges) {
  LabelArea area;  // fontSize 10, lineStep 13, gapAbove 8, gapBelow 16, padding 4
  area.left = 0;
  area.right = 1000;
  area.top = 0;
  area.bottom = 500;
  struct Case {
    const char* name;
    std::vector<PointLabel> labels;
    std::vector<Expected> expected;  // by hand from the area's spacing
  } cases[] = {
      {"far apart", {{100, 200, 60, false}, {400, 200, 60, false}},
       {{100, 192, "middle", false}, {400, 192, "middle", false}}},
      // Boxes [50, 150] and [100, 200] overlap: the second goes one line up, 192 - 13.
      {"side by side above", {{100, 200, 100, false}, {150, 200, 100, false}},
       {{100, 192, "middle", false}, {150, 179, "middle", true}}},
      // The first box spans 182..194.5; the second, below a point at 180, would span 186..198.5
      // (baseline 196), so it goes one line further down: 196 + 13.
      {"sag label below a neighbour's", {{100, 200, 100, false}, {150, 180, 100, true}},
       {{100, 192, "middle", false}, {150, 209, "middle", true}}},
      {"at the left edge", {{10, 200, 60, false}}, {{0, 192, "start", false}}},
      {"at the right edge", {{990, 200, 60, false}}, {{1000, 192, "end", false}}},
      // Above a point at 5 the box would reach 5 - 8 - 10 < 0 on every line: below it goes, 5 + 16.
      {"no room above", {{100, 5, 60, false}}, {{100, 21, "middle", true}}},
      // Touching boxes less than the padding apart count as overlapping: [0, 60] and [62, 122].
      {"closer than the padding", {{30, 200, 60, false}, {92, 200, 60, false}},
       {{30, 192, "middle", false}, {92, 179, "middle", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placed = placeLabels(c.labels, area);
    ASSERT_EQ(placed.size(), c.expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(placed[i].x, c.expected[i].x);
      EXPECT_DOUBLE_EQ(placed[i].baseline, c.expected[i].baseline);
      EXPECT_EQ(placed[i].anchor, c.expected[i].anchor);
      EXPECT_EQ(placed[i].displaced, c.expected[i].displaced);
    }
  }
}

TEST(LabelLayout, TextBoxFollowsTheAnchor) {
  struct Case {
    const char* anchor;
    double left, right;  // of a 40 px text at x = 100, by hand
  } cases[] = {{"start", 100, 140}, {"middle", 80, 120}, {"end", 60, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    const auto box = quillet::cli::textBox(100, 50, 40, c.anchor, 12);
    EXPECT_DOUBLE_EQ(box.left, c.left);
    EXPECT_DOUBLE_EQ(box.right, c.right);
    EXPECT_DOUBLE_EQ(box.top, 38);     // 50 - 12
    EXPECT_DOUBLE_EQ(box.bottom, 53);  // 50 + 12 / 4
  }
}

TEST(LabelLayout, OutwardLabelStepsOutUntilClear) {
  using quillet::cli::textBox;
  const quillet::cli::OutwardSteps steps;  // font 9, first 14, step 11, 6 attempts, padding 2, drop 3
  struct Case {
    const char* name;
    double nx, ny;                                  // the direction from the point (100, 100)
    std::vector<quillet::cli::PlacedLabel> placed;  // boxes 9 px text, 94 to 105.25 high
    double distance, x, baseline;                   // by hand
    const char* anchor;
  } cases[] = {
      {"nothing in the way", 1, 0, {}, 14, 114, 103, "start"},
      {"pointing left", -1, 0, {}, 14, 86, 103, "end"},
      {"pointing down", 0, 1, {}, 14, 100, 117, "start"},
      // A box [110, 140]: the 40 px label starts at 114, 125, 136 within 140 + 2, at 47 it is clear.
      {"a box in the way", 1, 0, {textBox(110, 103, 30, "start", 9)}, 47, 147, 103, "start"},
      // Nothing clear: the last attempt, 14 + 5 * 11 = 69 out, where the leader ends too.
      {"no room at all", 1, 0, {textBox(0, 103, 1000, "start", 9)}, 69, 169, 103, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quillet::cli::OutwardLabel label = quillet::cli::placeOutward(100, 100, c.nx, c.ny, 40, steps, c.placed);
    EXPECT_DOUBLE_EQ(label.distance, c.distance);
    EXPECT_DOUBLE_EQ(label.box.x, c.x);
    EXPECT_DOUBLE_EQ(label.box.baseline, c.baseline);
    EXPECT_EQ(label.box.anchor, c.anchor);
  }
}

}  // namespace
