// A superelevation object of a road: it holds one region definition of superelevation sections.
#pragma once
#include <memory>

#include "Road/SuperElevationRegion.h"

namespace pavix {

class CRBSuperelevationObj {
 public:
  CRBSuperelevationObj() = default;
  explicit CRBSuperelevationObj(std::shared_ptr<SuperElevationRegion> region) : region_(std::move(region)) {}

  // The region definition, or null.
  std::shared_ptr<SuperElevationRegion> GetRegionDef() const { return region_; }
  void SetRegionDef(std::shared_ptr<SuperElevationRegion> region) { region_ = std::move(region); }

 private:
  std::shared_ptr<SuperElevationRegion> region_;
};

}  // namespace pavix
