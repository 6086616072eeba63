// Cross-sections of a road with their ground line and cut steps, and their fill and cut areas.
#pragma once
#include <map>

#include "PavixCore/CRBSection.h"
#include "PavixCore/CRBSectionArr.h"
#include "Pub/Guid.h"
#include "Quillet/QuilletExport.h"
#include "Quillet/SCutStepInfo.h"

namespace pavix {

class CRBRoadObj;

namespace RoadSectionUtils {

// Builds the road's sections at the map's stakes (stake -> stake type) into `sections`, with the
// ground line cut from the terrain (none for the null GUID) reaching `extension` beyond each
// section's extent on both sides, and cut steps when `cutStep.enabled`. Returns -1 when the road
// is null or its own section generation fails, else how many sections the array gained.
QUILLET_EXPORT int GetRoadSections(const CRBRoadObj* road, const GUID& terrainId,
                                   const std::map<double, int>& stakes, float extension,
                                   const SCutStepInfo& cutStep, CRBSectionArr& sections);

// Measures the section between its ground line and its earthwork outline (code 19) and stores the
// fill with SetFillArea(19) and the cut with SetDigArea(19), as positive areas. With
// `withCutSteps` the area that the cut-step lines (48) cut below the ground is added to both and
// stored with SetDigArea(48) when the section has cut steps. False, with nothing stored, when the
// section has no ground line or no usable outline, or either holds a point that is not a number.
// A coordinate, or an area, beyond float range throws boost::numeric::positive_overflow or
// negative_overflow, with nothing stored.
QUILLET_EXPORT bool CalcSectionArea(CRBSection& section, bool withCutSteps);

// CalcSectionArea on every section in array order; the number that returned true.
QUILLET_EXPORT int CalcSectionsArea(CRBSectionArr& sections, bool withCutSteps);

}  // namespace RoadSectionUtils
}  // namespace pavix
