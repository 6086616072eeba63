// The terrain step of section extraction: the ground line of every section, cut from the terrain.
#pragma once

#include "PavixCore/CRBSectionArr.h"
#include "Pub/Guid.h"

namespace pavix {

class CRBRoadObj;

namespace detail {

// Cuts the terrain's surface along every section of the array that has an extent, from
// `extension` beyond its left end to `extension` beyond its right end, and adds the first cut
// polyline as code-36 lines in section coordinates, storing the centre-line elevation on the
// section. Returns 0 when done or with nothing to do (null terrain GUID, empty array), -1 after a
// failure that it has reported to the debug message service (sections already cut keep their
// ground lines).
int GetTargetSurfaceLine(const CRBRoadObj* road, const GUID& terrainId, CRBSectionArr& sections, float extension);

}  // namespace detail
}  // namespace pavix
