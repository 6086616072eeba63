// Where the road's axis lies within the band that holds it.
#pragma once

namespace pavix {

struct RoadCenterPos {
  // kLeftEdge / kRightEdge: the axis runs along that edge of the axis band; kInside: within it.
  enum PosType { kLeftEdge = 0, kInside = 1, kRightEdge = 2 };
};

}  // namespace pavix
