// Band positions across a road: the axis band, half widths and band edges measured from the axis.
#include "Subassembly/CRDBandScheme.h"

#include <algorithm>

#include "PavixCore/HostCallLog.h"

namespace pavix {

CRDBandScheme::CRDBandScheme(const std::vector<CRDBandDef>& bands, int axisBand, RoadCenterPos::PosType pos,
                             double axisOffset)
    : bands_(bands), axisBand_(axisBand), axisPos_(pos), axisOffset_(axisOffset) {}

int CRDBandScheme::GetAxisPos(RoadCenterPos::PosType& pos, double& offset) const {
  const standin::HostCall call("CRDBandScheme::GetAxisPos");
  pos = axisPos_;
  offset = axisOffset_;
  return axisBand_;
}

const CRDBandDef* CRDBandScheme::GetBandDef(int i) const {
  if (i < 0 || i >= static_cast<int>(bands_.size())) return nullptr;
  return &bands_[static_cast<std::size_t>(i)];
}

void CRDBandScheme::SetAxisPos(int axisBand, RoadCenterPos::PosType pos, double offset) {
  axisBand_ = axisBand;
  axisPos_ = pos;
  axisOffset_ = offset;
}

// Distance from the road's left edge to the axis: on the axis band's left edge, on its right edge,
// or `axisOffset_` into it when the axis lies inside.
double CRDBandScheme::axisFromLeftEdge() const {
  const CRDBandDef* axisBand = GetBandDef(axisBand_);
  double x = axisPos_ == RoadCenterPos::kInside ? axisOffset_ : 0.0;
  if (axisPos_ == RoadCenterPos::kRightEdge && axisBand) x = axisBand->GetWidth();
  const int before = std::min(std::max(axisBand_, 0), static_cast<int>(bands_.size()));
  for (int i = 0; i < before; ++i) x += bands_[static_cast<std::size_t>(i)].GetWidth();
  return x;
}

double CRDBandScheme::BandLeftEdge(int i) const {
  if (!GetBandDef(i)) return 0.0;
  double x = 0.0;
  for (int k = 0; k < i; ++k) x += bands_[static_cast<std::size_t>(k)].GetWidth();
  return x - axisFromLeftEdge();
}

double CRDBandScheme::GetHalfWidth(int i, bool outerEdge) const {
  const CRDBandDef* band = GetBandDef(i);
  if (!band) return 0.0;
  const double left = BandLeftEdge(i);
  const double right = left + band->GetWidth();
  if (i < axisBand_) return outerEdge ? -left : -right;
  if (i > axisBand_) return outerEdge ? right : left;
  return outerEdge ? std::max(-left, right) : 0.0;
}

}  // namespace pavix
