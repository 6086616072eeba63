// Cut steps (benching) under the fill of a cross-section: the fill segments of the ground, the
// runs within the slope band and their staircases.
#pragma once
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Quillet/QuilletExport.h"
#include "Quillet/SCutStepInfo.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace DigStepHandler {

// All polylines are in section coordinates (x offset, y elevation). A slope is |dy/dx|.

// The step polylines of one section, one per run, appended to `steps` (not cleared first). Clears
// the section's cut-step lines (code 48) but adds none. False, with `steps` unchanged, when the
// section is empty (nothing cleared), has no usable outline, no fill segment or no run in the
// slope band, or when the step size of the chosen mode is not a positive finite number (no
// bench can be laid); true otherwise. Coordinates beyond float range throw the numeric overflow (see
// GetAllFillSegments).
QUILLET_EXPORT bool DealStakeCutStep(const SCutStepInfo& info, CRBSection& section,
                                     std::vector<std::vector<CRdVec2d>>& steps);

// The points of the section's earthwork outline (code 19), in the order of the lines sorted by
// their start x, vertical lines (|dx| <= 0.003) left out, joints given once. On success `outline`
// is replaced and the result is true; when no usable point remains it is untouched and false.
QUILLET_EXPORT bool GetAllCubicLines(const CRBSection& section, std::vector<CRdVec2d>& outline);

// Replaces `segments` by the pieces of `ground` that lie below `outline` (both sorted by x, left
// to right), in left-to-right order. Coordinates beyond float range throw the numeric overflow.
QUILLET_EXPORT void GetAllFillSegments(const std::vector<CRdVec2d>& ground,
                                       const std::vector<CRdVec2d>& outline,
                                       std::vector<std::vector<CRdVec2d>>& segments);

// Replaces `stairs` by the staircase of one ground run (at least two points): step points on the
// ground at multiples of `stepWidth` (byWidth) or at levels `stepHeight` apart, joined by
// horizontal treads and vertical risers whose corners lie below the ground, each point once (a
// step point within 0.001 of the one before it is left out; the staircase still ends at the
// run's last point). A step size of the chosen mode that is not a positive finite number gives an
// empty staircase; one too small for the count of steps to fit an int adds no intermediate step
// point. A run of fewer than two points gives a staircase of those points. Always true.
QUILLET_EXPORT bool AutoCaclStepArr(std::vector<CRdVec2d>& stairs, const std::vector<CRdVec2d>& run,
                                    bool byWidth, double stepWidth, double stepHeight);

}  // namespace DigStepHandler
}  // namespace pavix
