// Vertical and horizontal projection of a point onto the pieces of a section polyline.
#include <gtest/gtest.h>

#include <vector>

#include "Quillet/UniversalTools.h"
#include "Quillet/detail/UniversalToolsDetail.h"
#include "support/PolylineExpectations.h"

namespace {

using pavix::UniversalTools::GetHorProjectivePointOnSurface;
using pavix::UniversalTools::GetVerProjectivePointOnSurface;
using Line = std::vector<CRdVec2d>;

using quillet::test::expectPointsNear;

// One row serves either table, and each projection depends on one coordinate of the point: x for
// the vertical one, y for the horizontal one. The other is filler such as 77. Expected points
// stand in the order of the pieces along the line.
struct ProjectionCase {
  const char* name;
  Line line;
  CRdVec2d point;
  Line expected;  // hand-computed, one point per piece met
};

// A vertex belongs to two pieces, so both find it, yet it is expected once: x = 2 on (0,0) (2,2)
// (4,0) gives (2,2) a single time. Different points at the same x all stay, as with the line that
// turns back.
TEST(GetVerProjectivePointOnSurface, EachPointOfTheLineAtXOnce) {
  const ProjectionCase cases[] = {
      {"inside one piece", {{0, 0}, {2, 2}, {4, 0}}, {1, 77}, {{1, 1}}},
      {"shared vertex of two pieces: one point", {{0, 0}, {2, 2}, {4, 0}}, {2, 0}, {{2, 2}}},
      // (0,0.3) (0.7,1) (2.1,2.4): y = x + 0.3, so at the vertex both pieces give 1 up to rounding
      {"vertex of two collinear pieces: one point", {{0, 0.3}, {0.7, 1}, {2.1, 2.4}}, {0.7, 0}, {{0.7, 1}}},
      {"level piece gives its point", {{0, 0}, {2, 0}, {4, 2}}, {1, 0}, {{1, 0}}},
      {"end of a level piece: one point", {{0, 0}, {2, 0}, {4, 2}}, {2, 0}, {{2, 0}}},
      {"nearly level (1e-6) gives its point", {{0, 0}, {2, 1e-6}}, {1, 0}, {{1, 5e-7}}},
      {"vertical piece yields nothing, its neighbours do", {{0, 0}, {2, 2}, {2, 5}, {4, 7}}, {2, 0}, {{2, 2}, {2, 5}}},
      {"nearly vertical (1e-7) yields nothing", {{0, 0}, {1e-7, 4}}, {0, 0}, {}},
      {"outside the x range", {{0, 0}, {2, 2}, {4, 0}}, {5, 0}, {}},
      // second piece (4,4)-(1,6) at x = 2: 4 + (2 - 4) / (1 - 4) * 2 = 16/3
      {"line turning back", {{0, 0}, {4, 4}, {1, 6}}, {2, 0}, {{2, 2}, {2, 16.0 / 3.0}}},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list must start empty for each row, because the functions append and return the size of
    // the whole list, not the number of points they added.
    Line result;
    EXPECT_EQ(GetVerProjectivePointOnSurface(c.point, c.line, result), static_cast<int>(c.expected.size()));
    // Compared with a tolerance, since values such as 16/3 or the 0.7 vertex carry rounding.
    expectPointsNear(result, c.expected);
  }
}

// Unlike the vertical projection, this one does not merge equal points, so a vertex at the level
// asked for is reported by both of its pieces.
TEST(GetHorProjectivePointOnSurface, OnePointPerPieceMet) {
  const ProjectionCase cases[] = {
      {"two pieces at one level", {{0, 0}, {2, 2}, {4, 0}}, {77, 1}, {{1, 1}, {3, 1}}},
      {"shared vertex of two pieces gives two equal points", {{0, 0}, {2, 2}, {4, 0}}, {0, 2}, {{2, 2}, {2, 2}}},
      {"vertical piece yields nothing even when crossed", {{0, 0}, {0, 4}}, {0, 2}, {}},
      {"nearly vertical (1e-7) yields nothing", {{0, 0}, {1e-7, 4}}, {0, 2}, {}},
      {"horizontal piece yields nothing", {{0, 1}, {4, 1}}, {0, 1}, {}},
      {"outside the y range", {{0, 0}, {2, 2}}, {0, 3}, {}},
      // (1,4)-(5,0) at y = 3: 1 + (3 - 4) / (0 - 4) * 4 = 2
      {"falling piece", {{1, 4}, {5, 0}}, {0, 3}, {{2, 3}}},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Line result;
    EXPECT_EQ(GetHorProjectivePointOnSurface(c.point, c.line, result), static_cast<int>(c.expected.size()));
    expectPointsNear(result, c.expected);
  }
}

using ProjectionFunction = int (*)(const CRdVec2d&, const Line&, Line&);

// With fewer than two points there is no piece, and the return is 0 even though the list holds two
// points. A longer line that is merely missed returns the list's size instead.
TEST(ProjectionOntoPolyline, ShortLineReturnsZeroAndLeavesTheResult) {
  for (ProjectionFunction project : {&GetVerProjectivePointOnSurface, &GetHorProjectivePointOnSurface}) {
    for (const Line& line : {Line{}, Line{{1, 1}}}) {
      Line result{{99, 99}, {98, 98}};
      EXPECT_EQ(project({1, 1}, line, result), 0);
      EXPECT_EQ(result.size(), 2u);
    }
  }
}

TEST(GetVerProjectivePointOnSurface, PointsHeldBeforeTheCallAreNotMerged) {
  // Only the points of this call count once; what the list held stays and is counted.
  Line result{{1, 1}};
  // On y = x the point at x = 1 is (1,1), equal to the one already held. Merging across calls
  // would return 1 here.
  EXPECT_EQ(GetVerProjectivePointOnSurface({1, 0}, {{0, 0}, {2, 2}}, result), 2);
  expectPointsNear(result, {{1, 1}, {1, 1}});
}

// The same list goes through several calls, so each expected value is a running total.
TEST(ProjectionOntoPolyline, ResultCountsEarlierPoints) {
  const Line line{{0, 0}, {2, 2}, {4, 0}};
  Line vertical{{99, 99}};
  EXPECT_EQ(GetVerProjectivePointOnSurface({5, 5}, line, vertical), 1);  // nothing met: the earlier point
  EXPECT_EQ(GetVerProjectivePointOnSurface({1, 1}, line, vertical), 2);  // x = 1 meets one piece
  // x = 3 meets only the falling piece, at (3,1), which brings the total from 2 to 3.
  EXPECT_EQ(GetVerProjectivePointOnSurface({3, 1}, line, vertical), 3);
  Line horizontal{{99, 99}};
  EXPECT_EQ(GetHorProjectivePointOnSurface({5, 5}, line, horizontal), 1);
  // The total rises from 1 to 3 with (1,1) and (3,1).
  EXPECT_EQ(GetHorProjectivePointOnSurface({1, 1}, line, horizontal), 3);  // y = 1 meets both pieces
  EXPECT_EQ(vertical.front(), CRdVec2d(99, 99));
  EXPECT_EQ(horizontal.front(), CRdVec2d(99, 99));
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Lies off every line in the cases below, so it cannot be confused with a projected point.
const CRdVec2d kSentinel(99, 99);

TEST(ProjectionBadInput, NanRepeatedAndInfinitePointsYieldOnlyWhatThePiecesGive) {
  struct Case {
    const char* name;
    Line line;
    CRdVec2d point;
    // Neither list includes the sentinel, which is why the checks add 1 to their sizes.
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
    // Comparing the whole list, sentinel first, also shows that new points go behind the old ones.
    Line expected{kSentinel};
    expected.insert(expected.end(), c.vertical.begin(), c.vertical.end());
    EXPECT_EQ(vertical, expected);

    Line horizontal{kSentinel};
    EXPECT_EQ(pavix::UniversalTools::GetHorProjectivePointOnSurface(c.point, c.line, horizontal),
              static_cast<int>(1 + c.horizontal.size()));
    // Assigning anew drops the vertical points before the horizontal ones are added.
    expected = {kSentinel};
    expected.insert(expected.end(), c.horizontal.begin(), c.horizontal.end());
    EXPECT_EQ(horizontal, expected);
  }
}

}  // namespace
