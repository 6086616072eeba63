// The path of a fill or cut slope in section coordinates, from the formation edge to the ground.
#pragma once
#include <vector>

#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Zorit/CRdVec2d.h"

namespace pavix::detail {

// The ground in section coordinates (x offset, y height relative to the axis point), as pieces
// each running outwards from the formation edge; the first starts under the edge.
using GroundPieces = std::vector<std::vector<CRdVec2d>>;

// From `edge` outwards (`outwards` +1: to the right, -1: to the left) to the first point where it
// meets the ground: a fill slope down when the edge lies above the ground under it, a cut slope up
// when below. Slope parts and berms alternate as the form says. The path starts with the edge; it
// is empty when the edge lies on the ground (within 1e-6) or the slope meets no ground piece.
std::vector<CRdVec2d> slopeToGround(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                    const CRBSlopeSubassemblyObj::SlopeForm& cut, const GroundPieces& ground);

// Where the terrain ends before the slope meets it (the ground reaches less than `reach` out from
// the edge): the slope that slopeToGround looks for, run on past the ground until it lies 1 m
// beyond the height of every ground point, cut at `reach`, so that the section shows the ground
// stopping short of its outline. Empty when the ground reaches `reach` (the slope is then out of
// reach) or the edge lies on the ground.
std::vector<CRdVec2d> slopePastGround(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                      const CRBSlopeSubassemblyObj::SlopeForm& cut, const GroundPieces& ground,
                                      double reach);

// A fill slope of `height` from `edge` outwards, berms as the form says (none after the last
// slope part); just the edge when the height is not positive.
std::vector<CRdVec2d> slopeOfHeight(const CRdVec2d& edge, int outwards, const CRBSlopeSubassemblyObj::SlopeForm& fill,
                                    double height);

}  // namespace pavix::detail
