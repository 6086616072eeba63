// The band scheme in force on a road at a stake.
#pragma once

namespace pavix {

class CRBRoadObj;
class CRDBandScheme;

// The band scheme of the first non-null segment of `road` (in its order) whose closed stake range
// holds `stake`; null for a null road, no such segment or a segment without band scheme.
CRDBandScheme* GetBandScheme(const CRBRoadObj* road, double stake);

}  // namespace pavix
