// The ground and the design grade line along the centre line.
#include "model/CentreLineProfile.h"

#include <algorithm>
#include <cmath>

namespace quillet::cli {

CentreLineProfile centreLineProfile(HostProject& project, double step) {
  CRDAxis& axis = project.axis();
  const double length = axis.AxisLength();
  CentreLineProfile profile;
  // Rounding the count up keeps the spacing at or below the step: 95 m at step 10 gives n = 10,
  // spacing 9.5 and 11 samples. Very short alignments still get 3.
  const int n = std::max(2, static_cast<int>(std::ceil(length / step)));
  for (int i = 0; i <= n; ++i) {
    const double s = length * i / n;
    OdGePoint3d p;
    OdGeVector3d d;
    double z = 0.0;
    // Ground and design are tested independently, so the two lists can differ in length and must
    // not be paired by index.
    if (axis.GetPointAtStake(s, p, d, false) && project.groundElevation(p.x, p.y, z)) profile.ground.emplace_back(s, z);
    if (project.designElevation(s, z)) profile.design.emplace_back(s, z);
  }
  return profile;
}

}  // namespace quillet::cli
