// A project written out as a LandXML 1.2 document: the alignment with its design profile, the
// terrain's TIN and the measured cross sections with their areas and volumes.
#pragma once
#include <string>

#include "model/HostProject.h"
#include "model/SectionRun.h"

namespace quillet::cli {

// What the document leaves out; the alignment is always written.
struct LandXmlParts {
  bool profile = true;
  bool terrain = true;   // written only when the project has a terrain
  bool sections = true;  // written only when sections are given
};

// The names of the two lines of each CrossSect, so that a reader can tell them apart: the ground as
// a CrossSectSurf, the earthwork outline as a DesignCrossSectSurf.
inline const char* const kGroundSurfaceName = "Ground";
inline const char* const kOutlineSurfaceName = "Earthwork outline";
// Each cut-step staircase of a section is a further DesignCrossSectSurf of this name, and so is
// each stretch of the road's finished grade over its paved bands.
inline const char* const kCutStepsSurfaceName = "Cut steps";
inline const char* const kFinishedGradeSurfaceName = "Finished grade";
// The Feature that marks a section that is incomplete (inside its CrossSect) or a stake that was
// skipped (inside the CrossSects, with its station): Properties "status" and "problem".
inline const char* const kSectionStatusFeatureName = "section status";

// The document, UTF-8, in the project's unit system: lengths and elevations in metres, US survey
// feet or international feet, areas in their squares, volumes in cubic metres or cubic yards;
// directions in decimal degrees clockwise from north. Plan points are survey coordinates
// (PlanPieces.h), stations the displayed stakes of the alignment's start plus own stakes.
// `sections` may be null; `stamp` is the date and time written on the root ("2026-12-24T16:30:00").
std::string landXmlDocument(HostProject& project, const SectionRun* sections, const LandXmlParts& parts,
                            const std::string& stamp);

}  // namespace quillet::cli
