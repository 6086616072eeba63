// One segment of a road: a stake range with the band scheme in force over it.
#pragma once
#include <memory>

#include "Subassembly/CRDBandScheme.h"

namespace pavix {

// Stakes in the alignment's measure; the range is closed: StartStake() <= s <= StopStake().
class CRBRoadSegmentObj {
 public:
  CRBRoadSegmentObj() = default;
  CRBRoadSegmentObj(double startStake, double stopStake, std::shared_ptr<CRDBandScheme> scheme)
      : startStake_(startStake), stopStake_(stopStake), scheme_(std::move(scheme)) {}

  double StartStake() const { return startStake_; }
  double StopStake() const { return stopStake_; }
  // The segment's band scheme, or null when it has none.
  CRDBandScheme* BandScheme() const { return scheme_.get(); }

  void SetStakes(double startStake, double stopStake) {
    startStake_ = startStake;
    stopStake_ = stopStake;
  }
  void SetBandScheme(std::shared_ptr<CRDBandScheme> scheme) { scheme_ = std::move(scheme); }

 private:
  double startStake_ = 0.0;
  double stopStake_ = 0.0;
  std::shared_ptr<CRDBandScheme> scheme_;
};

}  // namespace pavix
