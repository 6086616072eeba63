// Which stretches of the alignment run over the project's terrain.
#include "model/TerrainCoverage.h"

#include <algorithm>
#include <cmath>

#include "Axis/CRDAxis.h"

namespace quillet::cli {

namespace {

constexpr double kSampleStep = 1.0;
constexpr double kMaxSamples = 20000.0;
constexpr double kEndPrecision = 0.001;

bool overTerrain(const HostProject& project, double stake) {
  OdGePoint3d point;
  OdGeVector3d direction;
  double elevation = 0.0;
  return project.axis().GetPointAtStake(stake, point, direction, false) &&
         project.groundElevation(point.x, point.y, elevation);
}

// The stake between `inside` and `outside` (either order) where the alignment leaves the terrain,
// to kEndPrecision, on the side of `inside`.
double edgeBetween(const HostProject& project, double inside, double outside) {
  while (std::fabs(outside - inside) > kEndPrecision) {
    const double middle = 0.5 * (inside + outside);
    (overTerrain(project, middle) ? inside : outside) = middle;
  }
  return inside;
}

}  // namespace

std::vector<StakeStretch> stretchesOverTerrain(const HostProject& project) {
  std::vector<StakeStretch> stretches;
  CRdVec2d min, max;
  if (!project.terrainExtent(min, max)) return stretches;
  const double length = project.axis().AxisLength();
  const double step = std::max(kSampleStep, length / kMaxSamples);
  const int count = static_cast<int>(std::ceil(length / step));
  double previous = 0.0;
  bool wasOver = false;
  for (int k = 0; k <= count; ++k) {
    const double stake = std::min(k * step, length);
    const bool over = overTerrain(project, stake);
    if (over && !wasOver) stretches.push_back({k == 0 ? 0.0 : edgeBetween(project, stake, previous), length});
    if (!over && wasOver) stretches.back().to = edgeBetween(project, previous, stake);
    previous = stake;
    wasOver = over;
  }
  return stretches;
}

}  // namespace quillet::cli
