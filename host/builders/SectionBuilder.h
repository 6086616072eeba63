// Makes a cross-section from polylines: the earthwork outline, the ground line and cut steps.
#pragma once
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Zorit/CRdVec2d.h"

namespace quillet::builders {

// A section described by its polylines in section coordinates (x offset, y elevation), each given
// in the order its lines are to be added.
struct SectionDescription {
  double stake = 0.0;
  std::vector<CRdVec2d> outline;                 // lines with code 19
  std::vector<CRdVec2d> ground;                  // lines with code 36
  std::vector<std::vector<CRdVec2d>> steps;      // lines with code 48, one polyline per staircase
};

// The section: every polyline's points appended to the point list once, and one line per pair of
// consecutive points referring to them by index, so that connected lines share their joint point.
// Coordinates become floats; a value beyond float range becomes the infinity of its sign.
pavix::CRBSection buildSection(const SectionDescription& description);

// Adds `line` to `section` as connected lines carrying `code`, as buildSection does.
void addPolyline(pavix::CRBSection& section, const std::vector<CRdVec2d>& line, pavix::ISectionLine::ECode code);

}  // namespace quillet::builders
