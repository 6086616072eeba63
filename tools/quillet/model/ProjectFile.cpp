// The terrain height function and the default cut-step settings of a project.
#include "model/ProjectFile.h"

#include <cmath>
#include <limits>

namespace quillet::cli {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Planes are measured from the grid origin, waves from the plan origin and hills from their own
// centre, so moving the grid origin shifts the planes alone.
double termHeight(const HeightTerm& t, const builders::TerrainGrid& grid, double x, double y) {
  switch (t.kind) {
    case HeightTerm::Kind::Plane:
      return t.slopeX * (x - grid.originX) + t.slopeY * (y - grid.originY);
    case HeightTerm::Kind::Wave: {
      const double along = x * std::cos(t.direction) + y * std::sin(t.direction);
      // With direction 0, phase 0 and wavelength 40, x = 10 gives the sine of a quarter turn: the
      // full amplitude.
      return t.amplitude * std::sin(kTwoPi * along / t.wavelength + t.phase);
    }
    case HeightTerm::Kind::Hill: {
      const double along = (x - t.x) * std::cos(t.direction) + (y - t.y) * std::sin(t.direction);
      const double across = -(x - t.x) * std::sin(t.direction) + (y - t.y) * std::cos(t.direction);
      // Both radii divide, so they must not be zero. One radius from the centre along either axis
      // gives q = 1, about 0.61 of the height.
      const double q = along * along / (t.radiusAlong * t.radiusAlong) + across * across / (t.radius * t.radius);
      return t.height * std::exp(-0.5 * q);
    }
  }
  return 0.0;
}

}  // namespace

bool RoadSpec::hasRoadside() const {
  if (slopes.present || hasSides) return true;
  // A segment can carry its own roadside even when the road as a whole has none.
  for (const SegmentSpec& s : segments)
    if (s.sides) return true;
  return false;
}

pavix::SCutStepInfo defaultCutSteps() {
  pavix::SCutStepInfo info;
  info.enabled = false;
  info.minSlope = 0.2;
  info.maxSlope = 0.4;
  info.byWidth = true;
  info.stepWidth = 2.0;
  info.stepHeight = 1.0;
  // The negated maximum is needed because min() of a double is the smallest positive normal value.
  info.startStake = -std::numeric_limits<double>::max();
  info.endStake = std::numeric_limits<double>::max();
  return info;
}

double terrainHeight(const TerrainSpec& terrain, double x, double y) {
  double z = terrain.base;
  for (const HeightTerm& t : terrain.terms) z += termHeight(t, terrain.grid, x, y);
  return z;
}

}  // namespace quillet::cli
