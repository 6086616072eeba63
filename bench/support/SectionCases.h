// Generated cross-section shapes for the benchmarks: an earthwork outline and a ground line that
// crosses it a chosen number of times, both x-monotone, the ground wider than the outline.
#pragma once
#include <cstdint>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::bench {

struct SectionShape {
  std::vector<CRdVec2d> outline;  // left to right, the design's earthwork outline
  std::vector<CRdVec2d> ground;   // left to right, reaching beyond the outline on both sides
};

// An embankment (crossings 0: ground entirely below) or a mixed section whose ground crosses the
// outline exactly `crossings` times, with `groundPoints` ground vertices. `seed` varies the
// formation width, height and the ground's phase so that no two sections are alike.
SectionShape makeSectionShape(int groundPoints, int crossings, std::uint32_t seed);

// A road cross-section on rough sloping ground: a cross fall of 0.15 to 0.45 to either side with
// two waves and some scatter; even seeds an embankment 1 to 6 m above the ground at the axis, odd
// seeds a cutting as deep; a formation of 5 to 12 m half width with a 2 % crown; side slopes of
// 1 : 1.5 in fill and 1 : 1 in cut that end where they meet the ground line. The ground line holds
// `groundPoints` vertices and reaches 5 to 15 m beyond both toes.
SectionShape makeRoadSection(int groundPoints, std::uint32_t seed);

}  // namespace quillet::bench
