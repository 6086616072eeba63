// A project drawn as a DXF file for CAD: the plan, the profile and the cross-section sheets, each on
// layers of its own.
#pragma once
#include <string>

#include "model/HostProject.h"
#include "model/SectionRun.h"

namespace quillet::cli {

struct DxfParts {
  bool plan = true;
  bool profile = true;  // drawn only when the project has a design profile or a terrain
  bool sheets = true;   // drawn only when sections are given
};

// Drawing units are the project's length unit (metres or feet). The plan lies in survey coordinates (PlanPieces.h) on
// layers PLAN-*; the profile below it (stake along x, elevations exaggerated as its title says) on PROFILE-*; the
// cross-section sheets below that, one section per frame at true scale, frames in rows, on
// SECTION-*. `sections` may be null.
std::string dxfDocument(HostProject& project, const SectionRun* sections, const DxfParts& parts);

// The vertical exaggeration of the profile.
constexpr double kDxfProfileExaggeration = 10.0;

}  // namespace quillet::cli
