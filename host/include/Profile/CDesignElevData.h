// One grade point (point of vertical intersection) of a design profile.
#pragma once

namespace pavix {

// Stake in the alignment's measure (metres), elevation in metres, and the magnitude of the vertical
// curve radius fitted at the point (metres; 0 for no curve, ignored at the first and last point).
class CDesignElevData {
 public:
  CDesignElevData() = default;
  CDesignElevData(double pointStake, double pointElevation, double curveRadius = 0.0)
      : stake(pointStake), elevation(pointElevation), radius(curveRadius) {}
  CDesignElevData(const CDesignElevData&) = default;
  CDesignElevData& operator=(const CDesignElevData&) = default;
  ~CDesignElevData() = default;

  double stake = 0.0;
  double elevation = 0.0;
  double radius = 0.0;
};

}  // namespace pavix
