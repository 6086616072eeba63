// Design profiles from grade points: checked, turned into grade points, and registered by alignment.
#include "builders/ProfileBuilder.h"

#include <cmath>
#include <string>

#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

// Turns a list of grade points into a design profile with two rounds of checks. The raw numbers
// are checked first, then the points are copied into a profile, whose own curve elements show
// whether neighbouring curves fit. Messages number the points from 1, while the code counts from
// 0.
std::string pointName(std::size_t index) { return "profile point " + std::to_string(index + 1); }

void checkValues(const std::vector<GradePoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GradePoint& p = points[i];
    if (!std::isfinite(p.stake) || !std::isfinite(p.elevation) || !std::isfinite(p.radius)) {
      throw BuildError(pointName(i) + ": stake, elevation and radius must be finite numbers");
    }
    if (p.radius < 0.0) throw BuildError(pointName(i) + ": radius " + messageNumber(p.radius) + " must not be negative");
    // Equal stakes are refused too. The finiteness check has to come first, since a comparison
    // with NaN is false and would let such a point pass.
    if (i > 0 && p.stake <= points[i - 1].stake) {
      throw BuildError(pointName(i) + ": stake " + messageNumber(p.stake) + " must be greater than the previous stake " +
                       messageNumber(points[i - 1].stake));
    }
  }
}

// Tangent lengths T_j = R_j |omega_j| / 2 of consecutive points must fit between them.
void checkCurvesFit(const pavix::CDesignProfile& profile) {
  const pavix::CDesignElevArray& points = profile.DesignElevArray();
  double previousTangent = 0.0;
  for (int j = 1; j < points.length(); ++j) {
    double radius = 0.0;
    double external = 0.0;
    double tangent = 0.0;
    if (!profile.GetRET(j, radius, external, tangent)) tangent = 0.0;
    const double run = points[j].stake - points[j - 1].stake;
    // Tangents of 60 and 50 between stakes 100 and 200 need 110 of a run of 100 and are refused;
    // 60 and 40 just touch and pass. For j = 1 the earlier tangent is 0, so the first point takes
    // no room.
    if (previousTangent + tangent > run) {
      throw BuildError(pointName(static_cast<std::size_t>(j)) + ": its vertical curve (tangent " + messageNumber(tangent) +
                       ") overlaps the one before it or passes the previous point (tangent " +
                       messageNumber(previousTangent) + ", distance " + messageNumber(run) + ")");
    }
    previousTangent = tangent;
  }
}

}  // namespace

pavix::CDesignProfile buildDesignProfile(const std::vector<GradePoint>& points) {
  if (points.empty()) throw BuildError("design profile: at least one profile point is needed");
  checkValues(points);
  pavix::CDesignProfile profile;
  for (const GradePoint& p : points) profile.DesignElevArray().append(pavix::CDesignElevData(p.stake, p.elevation, p.radius));
  checkCurvesFit(profile);
  return profile;
}

pavix::CProfile& registerDesignProfile(const _GUID& axisId, const std::vector<GradePoint>& points) {
  // Built before createProfiles runs, so refused points throw without the alignment's collection
  // being touched.
  const pavix::CProfile profile(buildDesignProfile(points));
  return pavix::standin::addProfile(pavix::standin::createProfiles(axisId), profile);
}

}  // namespace quillet::builders
