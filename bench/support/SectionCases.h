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

}  // namespace quillet::bench
