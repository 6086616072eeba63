// Makes a design profile from grade points with vertical curve radii and registers it for an alignment.
#pragma once
#include <vector>

#include "Profile/CDesignProfile.h"
#include "Profile/CProfile.h"
#include "Pub/Guid.h"

namespace quillet::builders {

// A grade point: stake and elevation in metres, and the radius (metres, not negative; 0 for no
// curve) of the symmetric parabolic vertical curve at it. Whether the curve is a crest or a sag
// follows from the grades on either side; the radii of the first and last point are not used.
struct GradePoint {
  double stake = 0.0;
  double elevation = 0.0;
  double radius = 0.0;
};

// The design profile through `points`. Throws BuildError, naming the point (1-based), for no points,
// a value that is not finite, a stake not greater than the previous one, a negative radius, or two
// vertical curves that overlap (or a curve reaching past the first or last point).
pavix::CDesignProfile buildDesignProfile(const std::vector<GradePoint>& points);

// Builds the profile and adds it, as a design profile, to the profile collection of the alignment
// with identifier `axisId` (created when the alignment has none yet); returns the added profile.
// Undo with pavix::standin::removeProfiles or resetProfileRegistry.
pavix::CProfile& registerDesignProfile(const _GUID& axisId, const std::vector<GradePoint>& points);

}  // namespace quillet::builders
