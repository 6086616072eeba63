// Adds slope subassemblies to a road.
#pragma once
#include <utility>

#include "Pub/Guid.h"
#include "Road/CRBRoadObj.h"
#include "Slope/CRBSlopeSubassemblyObj.h"

namespace quillet::builders {

// What a slope is made of, the side apart (see CRBSlopeSubassemblyObj for the meaning of each).
struct SlopeDescription {
  pavix::CRBSlopeSubassemblyObj::SlopeForm fill{1.5, 0.0, 0.0};
  pavix::CRBSlopeSubassemblyObj::SlopeForm cut{1.0, 0.0, 0.0};
  GUID terrainId = kNullGuid;
  double fallbackHeight = 0.0;
  double reach = 100.0;
};

// A slope on that side, made a QObject child of the road (which owns it). Throws BuildError for
// a negative ratio, berm width or berm interval, a negative fallback height or a reach that is
// not positive.
pavix::CRBSlopeSubassemblyObj* addSlope(pavix::CRBRoadObj& road, pavix::CRBSlopeSubassemblyObj::Side side,
                                        const SlopeDescription& description);

// The same slope on both sides: the left one first, then the right one.
std::pair<pavix::CRBSlopeSubassemblyObj*, pavix::CRBSlopeSubassemblyObj*> addSlopes(
    pavix::CRBRoadObj& road, const SlopeDescription& description);

}  // namespace quillet::builders
