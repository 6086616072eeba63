// The stand-in section model: lines and points, the chained ground line, cross range, stored areas
// and the stake lookup of the section array.
#include "PavixCore/CRBSection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/SectionCrossRange.h"
#include "PavixCore/StandinSectionCapacity.h"
#include "PavixCore/StandinSectionLine.h"
#include "builders/SectionBuilder.h"

namespace {

using pavix::CRBSection;
using pavix::CRBSectionArr;
using pavix::ISectionLine;
using pavix::SectionPoint;

// Stakes are listed as they lie in the array, unsorted, so that a wrong insertion place shows in
// the comparison.
std::vector<double> stakesOf(const CRBSectionArr& sections) {
  std::vector<double> stakes;
  for (const CRBSection& s : sections) stakes.push_back(s.Stake());
  return stakes;
}

TEST(CRBSection, AddLineAppendsItsPointsAndRefersToThem) {
  CRBSection section(100.0);
  section.AddLine({-1.0f, 2.0f}, {3.0f, 4.0f}, {ISectionLine::EarthworkOutline});
  const ISectionLine* line = section.AddLine({3.0f, 4.0f}, {5.0f, 0.0f}, {ISectionLine::GroundLine});
  ASSERT_EQ(section.GetPoints().size(), 4u);  // two points per line, none shared
  // The first line took points 0 and 1. The second starts at the same coordinates as the first
  // ends, yet it gets a new point 2, since AddLine doesn't look for an equal point.
  EXPECT_EQ(line->StartIndex(), 2);
  EXPECT_EQ(line->EndIndex(), 3);
  EXPECT_EQ(section.GetPoints()[3].x, 5.0f);
  EXPECT_TRUE(line->HasCode(ISectionLine::GroundLine));
  EXPECT_FALSE(line->HasCode(ISectionLine::EarthworkOutline));
}

// The ground line is put together from separate lines that may be stored in any order and
// direction. In the vertical case both ends lie at x = 0, so x can't tell which comes first: the
// piece stored from (0,5) to (0,0) has to be turned for its ends to meet the neighbours at (0,0)
// and (0,5).
TEST(CRBSection, GroundLineIsChainedLeftToRight) {
  struct Case {
    const char* name;
    std::vector<std::pair<SectionPoint, SectionPoint>> lines;  // added in this order, code 36
    std::vector<CRdVec2d> expected;
  };
  const Case cases[] = {
      {"in order", {{{-2, 1}, {0, 0}}, {{0, 0}, {3, 2}}}, {{-2, 1}, {0, 0}, {3, 2}}},
      {"added right first", {{{0, 0}, {3, 2}}, {{-2, 1}, {0, 0}}}, {{-2, 1}, {0, 0}, {3, 2}}},
      {"one line right to left", {{{3, 2}, {0, 0}}, {{-2, 1}, {0, 0}}}, {{-2, 1}, {0, 0}, {3, 2}}},
      {"order broken only by the last line",
       {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{-1, 0}, {0, 0}}},
       {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      {"vertical piece stored downwards",
       {{{-2, 1}, {0, 0}}, {{0, 5}, {0, 0}}, {{0, 5}, {2, 5}}},
       {{-2, 1}, {0, 0}, {0, 5}, {2, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSection section;
    for (const auto& [a, b] : c.lines) section.AddLine(a, b, {ISectionLine::GroundLine});
    // This line reaches further out on both sides than the ground does, so it would show at the
    // ends of the result if the codes were not respected.
    section.AddLine({-9, 9}, {9, 9}, {ISectionLine::EarthworkOutline});  // not part of the ground
    std::vector<CRdVec2d> ground{{99, 99}};  // sentinel: the output is replaced
    EXPECT_TRUE(section.GetSurfaceLine(ground));
    EXPECT_EQ(ground, c.expected);
  }
}

// A section whose ground line (-2,1) (0,0) (3,2) has been read once, with an outline line between
// its two ground lines.
CRBSection groundReadOnce() {
  // The cases below rely on this layout: ground lines at places 0 and 2 of the list, the outline
  // at place 1, and points 0 to 5, of which 5 is (3,2).
  CRBSection section;
  section.AddLine({-2, 1}, {0, 0}, {ISectionLine::GroundLine});
  section.AddLine({-9, 9}, {9, 9}, {ISectionLine::EarthworkOutline});
  section.AddLine({0, 0}, {3, 2}, {ISectionLine::GroundLine});
  std::vector<CRdVec2d> ground;
  // The result is dropped. The read itself matters: whatever the section keeps from it must not be
  // given out again after a later change of the lines.
  section.GetSurfaceLine(ground);
  return section;
}

// A line that no AddLine made. It carries its own points, and both indexes are -1 because they are
// in no section's point list, so chaining it has to go by the points and not by the indexes.
std::shared_ptr<ISectionLine> groundLineMadeElsewhere(SectionPoint a, SectionPoint b) {
  return std::make_shared<pavix::standin::StandinSectionLine>(a, -1, b, -1,
                                                              pavix::standin::LineCodes{ISectionLine::GroundLine});
}

// Each case changes the lines by another route after the ground was read once: through the
// section's methods, through its writable list, or through both in turn. The next read must give
// the ground of the lines as they are then.
TEST(CRBSection, GroundLineFollowsEveryChangeOfTheLines) {
  using Lines = std::vector<std::shared_ptr<ISectionLine>>;
  struct Case {
    const char* name;
    std::function<void(CRBSection&)> change;
    std::vector<CRdVec2d> expected;
  };
  const Case cases[] = {
      {"nothing changed", [](CRBSection&) {}, {{-2, 1}, {0, 0}, {3, 2}}},
      {"a ground line added at the right",
       [](CRBSection& s) {
         s.AddLine({3, 2}, {5, 2}, {ISectionLine::GroundLine});
       },
       {{-2, 1}, {0, 0}, {3, 2}, {5, 2}}},
      {"a ground line added at the left",
       [](CRBSection& s) {
         s.AddLine({-4, 0}, {-2, 1}, {ISectionLine::GroundLine});
       },
       {{-4, 0}, {-2, 1}, {0, 0}, {3, 2}}},
      {"a ground line joined by index to a new point",
       [](CRBSection& s) {
         // Three lines with two points each fill places 0 to 5, so the new point gets index 6 and
         // the line below runs from (3,2) to it.
         s.GetPoints().push_back({5, 2});
         s.AddLineByIndex(5, 6, {ISectionLine::GroundLine});  // from (3,2), the last ground point
       },
       {{-2, 1}, {0, 0}, {3, 2}, {5, 2}}},
      {"a line made elsewhere pushed on the list",
       [](CRBSection& s) {
         // The list is changed directly, without a method of the section that could take note of
         // the new line.
         s.GetLines().push_back(groundLineMadeElsewhere({3, 2}, {4, 0}));
       },
       {{-2, 1}, {0, 0}, {3, 2}, {4, 0}}},
      {"the first ground line erased from the list",
       [](CRBSection& s) { s.GetLines().erase(s.GetLines().begin()); },
       {{0, 0}, {3, 2}}},
      {"a ground line replaced in the list",
       [](CRBSection& s) {
         // Place 2 is the second ground line. The number of lines stays at three, so a check of
         // the size alone would miss this change.
         s.GetLines()[2] = groundLineMadeElsewhere({0, 0}, {3, -2});
       },
       {{-2, 1}, {0, 0}, {3, -2}}},
      {"the list emptied and a ground line added",
       [](CRBSection& s) {
         s.GetLines().clear();
         s.AddLine({0, 1}, {1, 1}, {ISectionLine::GroundLine});
       },
       {{0, 1}, {1, 1}}},
      {"a ground line added after the list was read writable",
       [](CRBSection& s) {
         // Nothing is changed through this reference. Asking for the writable list is itself the
         // step under test, and AddLine must still have its effect afterwards.
         [[maybe_unused]] const Lines& lines = s.GetLines();
         s.AddLine({3, 2}, {5, 2}, {ISectionLine::GroundLine});
       },
       {{-2, 1}, {0, 0}, {3, 2}, {5, 2}}},
      {"cut-step lines cleared, one of them also ground",
       [](CRBSection& s) {
         // This line carries both codes, so it extends the ground to (6,0) for as long as it
         // exists. The next one has only the cut-step code and must not enter the ground at all.
         s.AddLine({3, 2}, {6, 0}, {ISectionLine::GroundLine, ISectionLine::CutStepLine});
         s.AddLine({-1, 0}, {1, 0}, {ISectionLine::CutStepLine});
         std::vector<CRdVec2d> withStep;
         // Reading here makes the longer ground line the latest answer, so the clearing that
         // follows has something outdated to get rid of.
         s.GetSurfaceLine(withStep);
         s.ClearDigStepLine();
       },
       {{-2, 1}, {0, 0}, {3, 2}}},
      {"a ground cut-step line cleared after the list was read writable",
       [](CRBSection& s) {
         s.AddLine({3, 2}, {6, 0}, {ISectionLine::GroundLine, ISectionLine::CutStepLine});
         [[maybe_unused]] const Lines& lines = s.GetLines();
         s.ClearDigStepLine();
         // The new line starts at (3,2), where the removed one also began. If the removed line
         // were still in the chain, the result would contain (6,0).
         s.AddLine({3, 2}, {5, 2}, {ISectionLine::GroundLine});
       },
       {{-2, 1}, {0, 0}, {3, 2}, {5, 2}}},
      {"plain cut-step lines cleared, then a ground line added",
       [](CRBSection& s) {
         // Removing lines that aren't ground leaves the ground as it was, and the line added
         // afterwards must still be joined to its end.
         s.AddLine({-1, 0}, {1, 0}, {ISectionLine::CutStepLine});
         s.ClearDigStepLine();
         s.AddLine({3, 2}, {5, 2}, {ISectionLine::GroundLine});
       },
       {{-2, 1}, {0, 0}, {3, 2}, {5, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh section that has been read once, so no change carries over to the
    // next one.
    CRBSection section = groundReadOnce();
    c.change(section);
    std::vector<CRdVec2d> ground;
    EXPECT_TRUE(section.GetSurfaceLine(ground));
    EXPECT_EQ(ground, c.expected);
  }
}

// The caller keeps the reference and writes through it after a read. The section gets no call at
// that moment, so it can only find the change by looking at its list on the next read.
TEST(CRBSection, GroundLineFollowsAListChangedThroughAKeptReference) {
  CRBSection section = groundReadOnce();
  std::vector<std::shared_ptr<ISectionLine>>& lines = section.GetLines();
  std::vector<CRdVec2d> ground;
  section.GetSurfaceLine(ground);
  lines.front() = groundLineMadeElsewhere({-2, 5}, {0, 0});
  section.GetSurfaceLine(ground);
  EXPECT_EQ(ground, (std::vector<CRdVec2d>{{-2, 5}, {0, 0}, {3, 2}}));
  // One line goes and another comes, so the list is back at three entries by the next read. The
  // count is the same as before although the last ground line now ends at (1,1).
  lines.pop_back();
  section.AddLine({0, 0}, {1, 1}, {ISectionLine::GroundLine});
  section.GetSurfaceLine(ground);
  EXPECT_EQ(ground, (std::vector<CRdVec2d>{{-2, 5}, {0, 0}, {1, 1}}));
}

// Assignment replaces the contents of the section but not the object, so the reference taken
// before it still names the section's list. The line pushed through it must join the ground of the
// newly assigned lines.
TEST(CRBSection, ASectionAssignedOverStillFollowsAListHandedOutBefore) {
  CRBSection section = groundReadOnce();
  std::vector<std::shared_ptr<ISectionLine>>& lines = section.GetLines();
  section = groundReadOnce();
  lines.push_back(groundLineMadeElsewhere({3, 2}, {4, 0}));
  std::vector<CRdVec2d> ground;
  section.GetSurfaceLine(ground);
  EXPECT_EQ(ground, (std::vector<CRdVec2d>{{-2, 1}, {0, 0}, {3, 2}, {4, 0}}));
}

TEST(CRBSection, CopiesChainTheirOwnGroundLines) {
  // The original was read before it was copied, so the copies start from a section in that state.
  // Each must then follow its own lines only.
  const CRBSection original = groundReadOnce();
  CRBSection copy = original;
  copy.AddLine({3, 2}, {5, 2}, {ISectionLine::GroundLine});
  CRBSection cleared = original;
  cleared.GetLines().clear();
  std::vector<CRdVec2d> ground;
  EXPECT_TRUE(copy.GetSurfaceLine(ground));
  EXPECT_EQ(ground, (std::vector<CRdVec2d>{{-2, 1}, {0, 0}, {3, 2}, {5, 2}}));
  EXPECT_FALSE(cleared.GetSurfaceLine(ground));
  // The original is read last, after one copy grew and the other was emptied, so an effect of
  // either on it would show here.
  EXPECT_TRUE(original.GetSurfaceLine(ground));
  EXPECT_EQ(ground, (std::vector<CRdVec2d>{{-2, 1}, {0, 0}, {3, 2}}));
}

TEST(CRBSection, NoGroundLineGivesFalseAndEmptyOutput) {
  CRBSection section;
  section.AddLine({-1, 0}, {1, 0}, {ISectionLine::EarthworkOutline});
  // The list may hold null entries, and reading the ground has to pass over them.
  section.GetLines().push_back(nullptr);
  std::vector<CRdVec2d> ground{{99, 99}};
  EXPECT_FALSE(section.GetSurfaceLine(ground));
  EXPECT_TRUE(ground.empty());
}

// Only the outline counts for the range. In the first case the ground reaches 20 and the cut step
// reaches 9, yet the right side is 5, where the outline ends. With ground alone both sides are 0.
TEST(CRBSection, CrossRangeSpansTheDesignOnly) {
  struct Case {
    const char* name;
    quillet::builders::SectionDescription description;
    float left, right;
  };
  const Case cases[] = {
      {"outline inside a wider ground",
       {0, {{-6, 1}, {-4, 3}, {5, 3}}, {{-20, 0}, {20, 0}}, {{{-3, -1}, {9, -1}}}}, -6, 5},
      {"right side only", {0, {{0, 3}, {7, 1}}, {{-20, 0}, {20, 0}}, {}}, 0, 7},
      {"ground only", {0, {}, {{-20, 0}, {20, 0}}, {}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRBSection section = quillet::builders::buildSection(c.description);
    float left = 99, right = 99;
    section.CrossRange(left, right);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
}

// The outline would give -6 and 6. Fixing the range at 0 and 0 shows that zeros are a real answer
// and are not taken to mean that nothing was set.
TEST(CRBSection, SetCrossRangeFixesTheAnswer) {
  CRBSection section = quillet::builders::buildSection({0, {{-6, 1}, {6, 1}}, {}, {}});
  pavix::standin::setCrossRange(section, 0.0f, 0.0f);
  float left = 99, right = 99;
  section.CrossRange(left, right);
  EXPECT_EQ(left, 0.0f);
  EXPECT_EQ(right, 0.0f);
}

// Fill and dig areas are kept apart, each by line code. A code that was never set gives no value,
// not 0, and setting the dig area of a code doesn't create a fill area for it.
TEST(CRBSection, AreasAreStoredPerCode) {
  CRBSection section;
  EXPECT_EQ(section.GetFillArea(ISectionLine::EarthworkOutline), std::nullopt);
  section.SetFillArea(ISectionLine::EarthworkOutline, 12.5f);
  section.SetDigArea(ISectionLine::EarthworkOutline, 3.0f);
  section.SetDigArea(ISectionLine::CutStepLine, 1.5f);
  EXPECT_EQ(section.GetFillArea(ISectionLine::EarthworkOutline), 12.5f);
  EXPECT_EQ(section.GetDigArea(ISectionLine::EarthworkOutline), 3.0f);
  EXPECT_EQ(section.GetDigArea(ISectionLine::CutStepLine), 1.5f);
  EXPECT_EQ(section.GetFillArea(ISectionLine::CutStepLine), std::nullopt);
}

TEST(CRBSection, ClearDigStepLineRemovesOnlyCutStepLines) {
  CRBSection section =
      quillet::builders::buildSection({0, {{-6, 1}, {6, 1}}, {{-9, 0}, {9, 0}}, {{{-2, -1}, {2, -1}}}});
  section.GetLines().push_back(nullptr);
  // Made without points and given its codes directly, because only the codes decide whether the
  // clearing removes a line. Carrying the cut-step code is enough, whatever other codes are there.
  auto both = std::make_shared<pavix::standin::StandinSectionLine>();
  both->codes = {ISectionLine::EarthworkOutline, ISectionLine::CutStepLine};
  section.GetLines().push_back(both);
  // Points stay when their lines go. The remaining lines refer to points by index, and taking some
  // out of the list would shift those behind them.
  const std::size_t points = section.GetPoints().size();
  section.ClearDigStepLine();
  // outline 1 + ground 1 + null remain; the step line and the line that also carries 48 go
  EXPECT_EQ(section.GetLines().size(), 3u);
  for (const auto& line : section.GetLines()) {
    if (line) {
      EXPECT_FALSE(line->HasCode(ISectionLine::CutStepLine));
    }
  }
  EXPECT_EQ(section.GetPoints().size(), points);
}

TEST(CRBSection, EmptyMeansNoLine) {
  CRBSection section;
  EXPECT_TRUE(section.isEmpty());
  // A null entry makes the list longer but is not a line, so the size of the list can't decide
  // this question.
  section.GetLines().push_back(nullptr);
  EXPECT_TRUE(section.isEmpty());
  section.AddLine({0, 0}, {1, 0}, {ISectionLine::GroundLine});
  EXPECT_FALSE(section.isEmpty());
}

// The copy loses its cut-step line and gains a ground line. The original must keep its outline and
// its step line, two lines with two points each.
TEST(CRBSection, CopyKeepsItsOwnLineList) {
  CRBSection original = quillet::builders::buildSection({0, {{-6, 1}, {6, 1}}, {}, {{{-2, -1}, {2, -1}}}});
  CRBSection copy = original;
  copy.ClearDigStepLine();
  copy.AddLine({0, 0}, {1, 1}, {ISectionLine::GroundLine});
  EXPECT_EQ(original.GetLines().size(), 2u);
  EXPECT_EQ(original.GetPoints().size(), 4u);
}

TEST(CRBSection, LinesOutliveTheSectionThatMadeThem) {
  std::vector<std::shared_ptr<ISectionLine>> lines;
  {
    // Both sections end with this block, while the list outside holds on to the lines. Their
    // points and codes must remain readable after that, for lines made by the original as well as
    // for the one added to the copy.
    CRBSection section;
    for (int i = 0; i < 40; ++i) section.AddLine({float(i), 0}, {float(i + 1), 1}, {ISectionLine::GroundLine});
    CRBSection copy = section;
    copy.AddLine({0, 5}, {1, 5}, {ISectionLine::EarthworkOutline});
    lines = copy.GetLines();
  }
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[39]->EndPoint().x, 40.0f);
  EXPECT_TRUE(lines[40]->HasCode(ISectionLine::EarthworkOutline));
}

// Room made ahead (none, more than comes, less than comes, or after a part filled block) changes
// no answer, neither of the section nor of a copy made while it fills.
TEST(CRBSection, RoomMadeAheadChangesNoAnswer) {
  struct Case {
    int before;   // lines added before the room is made
    int reserve;  // lines room is made for
  };
  for (const Case c : {Case{0, 0}, Case{0, 30}, Case{0, 4}, Case{5, 10}, Case{3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.before << " lines, then room for " << c.reserve);
    CRBSection section;
    const auto addGround = [](CRBSection& s, int i) {
      // Each line ends where the next begins, so the ground forms one chain, and the heights run
      // 0, 1, 2, 0 and so on, which lets a misplaced line be noticed.
      s.AddLine({float(i), float(i % 3)}, {float(i + 1), float((i + 1) % 3)}, {ISectionLine::GroundLine});
    };
    for (int i = 0; i < c.before; ++i) addGround(section, i);
    pavix::standin::reserveLines(section, static_cast<std::size_t>(c.reserve));
    for (int i = c.before; i < 10; ++i) addGround(section, i);
    // The copy is taken at ten lines. Then both sections add an eleventh of their own, so neither
    // may write into room that the other also uses.
    CRBSection copy = section;
    for (int i = 10; i < 15; ++i) addGround(section, i);
    copy.AddLine({10, 9}, {11, 9}, {ISectionLine::EarthworkOutline});

    ASSERT_EQ(section.GetLines().size(), 15u);
    std::vector<CRdVec2d> ground;
    EXPECT_TRUE(section.GetSurfaceLine(ground));
    // Fifteen connected lines have sixteen points, because every inner joint is given once.
    ASSERT_EQ(ground.size(), 16u);
    for (int i = 0; i < 15; ++i) {
      const ISectionLine& line = *section.GetLines()[static_cast<std::size_t>(i)];
      EXPECT_EQ(line.StartPoint().x, float(i));
      EXPECT_EQ(line.EndPoint().y, float((i + 1) % 3));
      EXPECT_EQ(line.StartIndex(), 2 * i);
      EXPECT_TRUE(line.HasCode(ISectionLine::GroundLine));
      EXPECT_EQ(ground[static_cast<std::size_t>(i)], CRdVec2d(i, i % 3));
    }
    ASSERT_EQ(copy.GetLines().size(), 11u);
    // Lines that existed when the copy was made are the same objects in both sections: copying a
    // section copies its list of pointers and not the lines.
    EXPECT_EQ(copy.GetLines()[9].get(), section.GetLines()[9].get());
    EXPECT_TRUE(copy.GetLines()[10]->HasCode(ISectionLine::EarthworkOutline));
    EXPECT_EQ(copy.GetLines()[10]->StartPoint().y, 9.0f);
    EXPECT_TRUE(copy.GetSurfaceLine(ground));
    // Ten ground lines make eleven points. The copy's own last line is an outline and adds none,
    // and the five lines added later to the original must not appear.
    EXPECT_EQ(ground.size(), 11u);
  }
}

TEST(CRBSection, ALineCarriesAtMostSevenDifferentCodes) {
  using Code = ISectionLine::ECode;
  CRBSection section;
  // Eight codes are listed, but 1 appears twice, so there are seven different ones and the line is
  // accepted.
  const ISectionLine* line = section.AddLine({0, 0}, {1, 0}, {Code(1), Code(2), Code(3), Code(4), Code(5), Code(6),
                                                              Code(255), Code(1)});
  for (int c : {1, 2, 3, 4, 5, 6, 255}) EXPECT_TRUE(line->HasCode(Code(c))) << c;
  EXPECT_FALSE(line->HasCode(Code(0)));
  EXPECT_THROW(section.AddLine({0, 0}, {1, 0}, {Code(1), Code(2), Code(3), Code(4), Code(5), Code(6), Code(7), Code(8)}),
               std::length_error);
  // Points 0 and 1 exist, so the number of codes is the only reason for this call to throw.
  EXPECT_THROW(section.AddLineByIndex(0, 1, {Code(1), Code(2), Code(3), Code(4), Code(5), Code(6), Code(7), Code(8)}),
               std::length_error);
  // A refused line leaves nothing behind. The codes have to be checked before points or a line are
  // added, or the section would keep two points that no line uses.
  EXPECT_EQ(section.GetLines().size(), 1u);
  EXPECT_EQ(section.GetPoints().size(), 2u);
}

// The builder joins lines by index, so three outline points make two lines on three points. Adding
// the same lines with AddLine would make four.
TEST(SectionBuilder, ConnectedLinesShareTheirJointPoint) {
  const CRBSection section = quillet::builders::buildSection({5, {{-6, 1}, {-4, 3}, {5, 3}}, {}, {}});
  ASSERT_EQ(section.GetLines().size(), 2u);
  EXPECT_EQ(section.GetPoints().size(), 3u);
  EXPECT_EQ(section.GetLines()[0]->EndIndex(), section.GetLines()[1]->StartIndex());
  EXPECT_EQ(section.Stake(), 5.0);
}

// Of several sections within the tolerance the nearest is taken, not the first. For 120.012 both
// 120 and 120.02 are within 0.016, at 0.012 and 0.008, so the second one is returned.
TEST(CRBSectionArr, GetSectionFindsTheNearestWithinTolerance) {
  struct Case {
    const char* name;
    double stake;
    double tolerance;
    double expectedStake;  // the section returned
  };
  const Case cases[] = {
      {"exact", 120.0, 0.016, 120.0},
      {"within, below", 119.99, 0.016, 120.0},
      // |diff| == tolerance counts as equal; 0.25 is exact in binary, so the bound is hit exactly
      {"at the bound", 119.75, 0.25, 120.0},
      {"nearest of two", 120.012, 0.016, 120.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRBSectionArr sections{CRBSection(100.0), CRBSection(120.0), CRBSection(120.02)};
    const CRBSection& found = sections.GetSection(c.stake, c.tolerance);
    EXPECT_EQ(found.Stake(), c.expectedStake);
    // GetSection adds a section when it finds none, so the unchanged size proves that the one
    // returned was already there.
    EXPECT_EQ(sections.size(), 3u);
  }
}

// The three new stakes fall between two sections, behind the last and before the first, so each
// kind of insertion place is used once.
TEST(CRBSectionArr, GetSectionCreatesAMissingSectionInStakeOrder) {
  CRBSectionArr sections{CRBSection(100.0), CRBSection(140.0)};
  // The returned reference is to the section inside the array, so the type set here is still there
  // when the stake is looked up again.
  sections.GetSection(120.0, 0.016).SetStakeType(7);
  sections.GetSection(160.0, 0.016);
  sections.GetSection(80.0, 0.016);
  EXPECT_EQ(stakesOf(sections), (std::vector<double>{80.0, 100.0, 120.0, 140.0, 160.0}));
  EXPECT_EQ(sections.GetSection(120.0, 0.016).StakeType(), 7);  // the created section is the one found later
  EXPECT_EQ(sections.size(), 5u);
}

// An array out of stake order where the stake is looked for: the whole array is searched, and a
// missing section goes before the first one with a larger stake.
TEST(CRBSectionArr, GetSectionSearchesAnArrayOutOfOrder) {
  CRBSectionArr sections{CRBSection(140.0), CRBSection(100.0)};
  // Stake 100 lies behind a larger one. A search that stopped at 140 would miss it and insert a
  // second section for the same stake.
  sections.GetSection(100.0, 0.016).SetStakeType(3);
  sections.GetSection(120.0, 0.016);
  // 120 goes before 140, the first larger stake, although 100 stands at the end. The array isn't
  // sorted on this occasion, and the type set above moves along with its section to place 2.
  EXPECT_EQ(stakesOf(sections), (std::vector<double>{120.0, 140.0, 100.0}));
  EXPECT_EQ(sections[2].StakeType(), 3);
}

// AddLine appends its two points to the point list one after the other; when they are references
// into that same list (a host copying a line of the section), the first append may move the list,
// so both must be taken before it (else AddressSanitizer reports a heap-use-after-free).
TEST(CRBSectionBadInput, AddLineWithPointsOfItsOwnList) {
  pavix::CRBSection section;
  section.GetPoints() = {{-4.0f, 1.0f}, {4.0f, 2.0f}};
  section.GetPoints().shrink_to_fit();  // full: the next append moves the list
  const auto& points = section.GetPoints();
  // Both arguments refer to elements of the list that this call makes longer, so the second one
  // may be read only before the list moves.
  section.AddLine(points[0], points[1], {ISectionLine::EarthworkOutline});
  ASSERT_EQ(section.GetPoints().size(), 4u);
  EXPECT_EQ(section.GetPoints()[2].x, -4.0f);
  EXPECT_EQ(section.GetPoints()[3].x, 4.0f);
  EXPECT_EQ(section.GetPoints()[3].y, 2.0f);
}

}  // namespace
