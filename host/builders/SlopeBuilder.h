// Adds slope subassemblies to a road.
#pragma once
#include <utility>
#include <vector>

#include "Pub/Guid.h"
#include "Road/CRBRoadObj.h"
#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Slope/SlopeSettings.h"

namespace quillet::builders {

// A roadside of its own over the stakes [from, to].
struct RoadsideStretch {
  double from = 0.0;
  double to = 0.0;
  pavix::standin::SlopeDesign::Roadside roadside;
};

// What a slope is made of, the side apart (see CRBSlopeSubassemblyObj for the meaning of each):
// the roadside where no stretch holds the stake (its fill and cut slopes, ditch and limit), the
// stretches, and where and how far the ground is looked for.
struct SlopeDescription : pavix::standin::SlopeDesign::Roadside {
  std::vector<RoadsideStretch> stretches{};
  GUID terrainId = kNullGuid;
  double fallbackHeight = 0.0;
  double reach = 100.0;
};

// A slope on that side, made a QObject child of the road (which owns it). Throws BuildError for
// a negative ratio, berm width, berm interval or ditch measure, a slope part by height that is not
// the last and has no positive height, a ditch bottom grade out of stake order, a limit that is not
// positive, a stretch whose end lies before its start, a negative fallback height or a reach that
// is not positive.
pavix::CRBSlopeSubassemblyObj* addSlope(pavix::CRBRoadObj& road, pavix::standin::SlopeDesign::Side side,
                                        const SlopeDescription& description);

// The same slope on both sides: the left one first, then the right one.
std::pair<pavix::CRBSlopeSubassemblyObj*, pavix::CRBSlopeSubassemblyObj*> addSlopes(
    pavix::CRBRoadObj& road, const SlopeDescription& description);

}  // namespace quillet::builders
