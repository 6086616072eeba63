// The quantities of the road's own that a section gives beside fill, cut and cut steps: the
// topsoil stripped under the works and the area of each pavement layer.
#pragma once
#include <vector>

#include "model/ProjectFile.h"
#include "model/SectionRecord.h"

namespace pavix {
class CRBSection;
}

namespace quillet::cli {

// The length along the ground line between the offsets `from` and `to` (from <= to), over the
// part of the ground that lies between them.
double groundLengthBetween(const std::vector<CRdVec2d>& ground, double from, double to);

// The topsoil stripped in the section: `depth` times the length along the ground between the two
// catch points, the ends of the earthwork outline (where it meets the ground, or the limits). 0
// without an outline or a ground line.
double topsoilArea(const SectionRecord& record, double depth);

// The road's quantities of the section, in this order: "topsoil" when the road strips topsoil,
// then each pavement layer by its name, with the area the road stored for it (0 where none).
std::vector<SectionQuantity> roadQuantities(const pavix::CRBSection& section, const SectionRecord& record,
                                            const RoadSpec& road);

}  // namespace quillet::cli
