// A point of a cross-section in the section's own plane.
#pragma once

namespace pavix {

// x is the horizontal offset from the centre line (negative to the left, looking towards
// increasing stake), y the elevation relative to the section's centre elevation; single precision,
// as the host stores them.
struct SectionPoint {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace pavix
