// A road's cross-section layout: its bands from the left edge of the road to the right edge.
#pragma once
#include <vector>

#include "Subassembly/CRDBandDef.h"
#include "Subassembly/RoadCenterPos.h"

namespace pavix {

// Bands are numbered 0 (left edge, looking towards increasing stake) to n - 1 (right edge). One
// band holds the axis: its index A, where the axis lies in it, and the axis's distance from the
// band's left edge. Bands with an index below A are on the left, above A on the right.
class CRDBandScheme {
 public:
  CRDBandScheme() = default;
  explicit CRDBandScheme(const std::vector<CRDBandDef>& bands, int axisBand = 0,
                         RoadCenterPos::PosType pos = RoadCenterPos::kLeftEdge, double axisOffset = 0.0);

  // The axis band's index A; `pos` and `offset` (metres from the band's left edge) tell where the
  // axis lies in it.
  int GetAxisPos(RoadCenterPos::PosType& pos, double& offset) const;
  // The definition of band i, or null when there is no band i.
  const CRDBandDef* GetBandDef(int i) const;
  const std::vector<CRDBandDef>& GetBandArray() const { return bands_; }
  // Distance from the axis (metres, not negative) to the outer edge of band i when `outerEdge` is
  // true, else to its inner edge (the edge nearer the axis); for the axis band the outer edge is its
  // farther edge and the inner edge the axis itself. 0 when there is no band i.
  double GetHalfWidth(int i, bool outerEdge) const;
  // Signed offset from the axis (negative to the left) of band i's left edge; 0 when there is none.
  double BandLeftEdge(int i) const;

  std::vector<CRDBandDef>& Bands() { return bands_; }
  void SetAxisPos(int axisBand, RoadCenterPos::PosType pos, double offset);

 private:
  double axisFromLeftEdge() const;

  std::vector<CRDBandDef> bands_;
  int axisBand_ = 0;
  RoadCenterPos::PosType axisPos_ = RoadCenterPos::kLeftEdge;
  double axisOffset_ = 0.0;
};

}  // namespace pavix
