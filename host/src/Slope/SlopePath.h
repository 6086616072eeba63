// The path of one side of a section in section coordinates, from the formation edge to the ground:
// ditch, fill or cut slope by height with berms, and the limit.
#pragma once
#include <optional>
#include <vector>

#include "Slope/SlopeSettings.h"
#include "Zorit/CRdVec2d.h"

namespace pavix::detail {

// The ground in section coordinates (x offset, y height relative to the axis point), as pieces
// each running outwards from the formation edge; the first starts under the edge.
using GroundPieces = std::vector<std::vector<CRdVec2d>>;

// A side's path from the edge outwards; inDitch[k] tells whether the stretch from points[k] to
// points[k + 1] is part of a ditch.
struct SidePath {
  std::vector<CRdVec2d> points;
  std::vector<bool> inDitch;
};

// The side from `edge` outwards (`outwards` +1: to the right, -1: to the left) to the first point
// where it meets the ground: a fill slope down when the edge lies above the ground under it, a cut
// slope up when below, with the ditch where the roadside has one for that case and the limit
// closing the path vertically to the ground. `gradeBottom` is the height of the ditch's own bottom
// grade at this stake (nothing where the grade does not reach). The path starts with the edge; it
// is empty when the edge lies on the ground (within 1e-6) and no ditch is dug there, or the side
// meets no ground piece.
SidePath sideToGround(const CRdVec2d& edge, int outwards, const standin::SlopeDesign::Roadside& side,
                      const GroundPieces& ground, std::optional<double> gradeBottom);

// Where the terrain ends before the side meets it (the ground reaches less than `reach` out from
// the edge): the side that sideToGround looks for, run on past the ground until its slope lies 1 m
// beyond the height of every ground point, cut at `reach` (or ended at the limit), so that the
// section shows the ground stopping short of its outline. Empty when the ground reaches `reach`
// (the side is then out of reach) or sideToGround would give nothing for the edge on the ground.
SidePath sidePastGround(const CRdVec2d& edge, int outwards, const standin::SlopeDesign::Roadside& side,
                        const GroundPieces& ground, std::optional<double> gradeBottom, double reach);

// A fill slope of `height` from `edge` outwards, by the roadside's fill form (berms and slope
// parts, none after the last part), stopping at the limit; just the edge when the height is not
// positive.
std::vector<CRdVec2d> slopeOfHeight(const CRdVec2d& edge, int outwards, const standin::SlopeDesign::Roadside& side,
                                    double height);

}  // namespace pavix::detail
