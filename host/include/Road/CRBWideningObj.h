// A curve widening object of a road: a stake range and its region definition.
#pragma once
#include <memory>

#include "Road/CurveWideningRegion2.h"

namespace pavix {

class CRBWideningObj {
 public:
  CRBWideningObj() = default;
  CRBWideningObj(double minStake, double maxStake, std::shared_ptr<CurveWideningRegion2> region)
      : minStake_(minStake), maxStake_(maxStake), region_(std::move(region)) {}

  // The object's stake range in the alignment's measure.
  double MinStake() const { return minStake_; }
  double MaxStake() const { return maxStake_; }
  // The region definition, or null.
  std::shared_ptr<CurveWideningRegion2> GetRegionDef() const { return region_; }

  void SetStakes(double minStake, double maxStake) {
    minStake_ = minStake;
    maxStake_ = maxStake;
  }
  void SetRegionDef(std::shared_ptr<CurveWideningRegion2> region) { region_ = std::move(region); }

 private:
  double minStake_ = 0.0;
  double maxStake_ = 0.0;
  std::shared_ptr<CurveWideningRegion2> region_;
};

}  // namespace pavix
