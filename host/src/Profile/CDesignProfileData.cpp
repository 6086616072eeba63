// Vertical curve values of a design profile, computed from its grade points unless a test set them.
#include "Profile/CDesignProfileData.h"

#include <cmath>
#include <map>
#include <utility>

#include "PavixCore/HostCallLog.h"
#include "Profile/DesignElevation.h"
#include "Profile/DesignProfileOverrides.h"

namespace pavix {

namespace {

// Answers the curve getters of a design profile by point index. A getter first returns false,
// before writing any output, when it is set to fail or the index is out of its range; then it
// gives the value set for that point, or else computes one from the grade points. Set values live
// in a block that each edit replaces with a changed copy. designElevationAt reads the curves back
// through GetRET, so set and failing answers shape the elevations too.
struct Curve {
  double radius = 0.0;
  double external = 0.0;
  double tangent = 0.0;
};

struct Lengths {
  double preceding = 0.0;
  double following = 0.0;
};

bool isInterior(const CDesignElevArray& points, int j) { return j > 0 && j < points.length() - 1; }

bool hasNext(const CDesignElevArray& points, int j) { return j >= 0 && j < points.length() - 1; }

// Two grade points at one stake have no grade between them; 0 keeps the values finite.
double gradeBetween(const CDesignElevArray& points, int from, int to) {
  const double run = points[to].stake - points[from].stake;
  if (run == 0.0) return 0.0;
  return (points[to].elevation - points[from].elevation) / run;
}

Curve computedCurve(const CDesignElevArray& points, int j) {
  // Grades of 0.02 and then -0.01 give 0.03, a crest with a positive radius; a sag gives a
  // negative one. With a radius of 10000 the tangent is 10000 * 0.03 / 2 = 150 and the external
  // 150 * 150 / 20000 = 1.125.
  const double omega = gradeBetween(points, j - 1, j) - gradeBetween(points, j, j + 1);
  // Only the size of the stored radius counts, as the sign comes from the grades.
  const double magnitude = std::fabs(points[j].radius);
  Curve curve;
  curve.radius = omega < 0.0 ? -magnitude : magnitude;
  curve.tangent = magnitude * std::fabs(omega) / 2.0;
  // A zero radius would make this 0 / 0. The external takes the sign of the radius.
  curve.external = magnitude == 0.0 ? 0.0 : curve.tangent * curve.tangent / (2.0 * curve.radius);
  return curve;
}

// The set value of point j in `values`, or null.
template <class Value>
const Value* setAt(const std::map<int, Value>& values, int j) {
  const auto set = values.find(j);
  return set != values.end() ? &set->second : nullptr;
}

}  // namespace

struct CDesignProfileData::Overrides {
  std::map<int, Curve> curves;
  std::map<int, double> angles;
  std::map<int, double> grades;
  std::map<int, Lengths> lengths;
  std::map<standin::ProfileGetter, bool> failingEverywhere;
  std::map<std::pair<standin::ProfileGetter, int>, bool> failingAt;

  // Either map can make the getter fail: while it fails everywhere, a false entry for point j does
  // not exempt that point.
  bool fails(standin::ProfileGetter getter, int j) const {
    const auto everywhere = failingEverywhere.find(getter);
    if (everywhere != failingEverywhere.end() && everywhere->second) return true;
    const auto at = failingAt.find({getter, j});
    return at != failingAt.end() && at->second;
  }
};

struct DesignProfileAccess {
  // The overrides of `profile` made its own (copies taken before keep theirs) and open to change.
  static CDesignProfileData::Overrides& edit(CDesignProfileData& profile) {
    auto own = profile.overrides_ ? std::make_shared<CDesignProfileData::Overrides>(*profile.overrides_)
                                  : std::make_shared<CDesignProfileData::Overrides>();
    profile.overrides_ = own;
    // The profile's pointer keeps the block alive after `own` is gone, so the reference holds
    // until the next edit or clear.
    return *own;
  }
  static void clear(CDesignProfileData& profile) { profile.overrides_.reset(); }
};

bool CDesignProfileData::GetRET(int j, double& radius, double& external, double& tangent) const {
  const standin::HostCall call("CDesignProfileData::GetRET");
  // The range check covers set answers too: a curve set for the first or last point is never
  // given.
  if ((overrides_ && overrides_->fails(standin::kGetRET, j)) || !isInterior(points_, j)) return false;
  const Curve* set = overrides_ ? setAt(overrides_->curves, j) : nullptr;
  const Curve curve = set ? *set : computedCurve(points_, j);
  radius = curve.radius;
  external = curve.external;
  tangent = curve.tangent;
  return true;
}

bool CDesignProfileData::GetAngle(int j, double& omega) const {
  const standin::HostCall call("CDesignProfileData::GetAngle");
  if ((overrides_ && overrides_->fails(standin::kGetAngle, j)) || !isInterior(points_, j)) return false;
  // Angles and curves are set apart: after setRET alone, this angle still comes from the grades.
  const double* set = overrides_ ? setAt(overrides_->angles, j) : nullptr;
  omega = set ? *set : gradeBetween(points_, j - 1, j) - gradeBetween(points_, j, j + 1);
  return true;
}

bool CDesignProfileData::GetSuccSlp(int j, double& grade) const {
  const standin::HostCall call("CDesignProfileData::GetSuccSlp");
  if ((overrides_ && overrides_->fails(standin::kGetSuccSlp, j)) || !hasNext(points_, j)) return false;
  const double* set = overrides_ ? setAt(overrides_->grades, j) : nullptr;
  grade = set ? *set : gradeBetween(points_, j, j + 1);
  return true;
}

bool CDesignProfileData::GetPreSuccLen(int j, double& preceding, double& following) const {
  const standin::HostCall call("CDesignProfileData::GetPreSuccLen");
  if ((overrides_ && overrides_->fails(standin::kGetPreSuccLen, j)) || j < 0 || j >= points_.length()) return false;
  if (const Lengths* set = overrides_ ? setAt(overrides_->lengths, j) : nullptr) {
    preceding = set->preceding;
    following = set->following;
    return true;
  }
  // The end points are accepted here, and their missing side has length 0. With stakes 0, 100 and
  // 250, point 1 gives 100 and 150, and point 2 gives 150 and 0.
  preceding = j > 0 ? points_[j].stake - points_[j - 1].stake : 0.0;
  following = hasNext(points_, j) ? points_[j + 1].stake - points_[j].stake : 0.0;
  return true;
}

namespace standin {

bool designElevationAt(const CDesignProfileData& profile, double stake, double& elevation) {
  const CDesignElevArray& points = profile.DesignElevArray();
  const int n = points.length();
  if (n == 0 || stake < points[0].stake || stake > points[n - 1].stake) return false;
  // A stake exactly on an inner point takes the segment before it. With a single point the segment
  // stays 0, and the check on n below keeps points[1] from being read.
  int segment = 0;
  while (segment < n - 2 && stake > points[segment + 1].stake) ++segment;
  double z = points[segment].elevation;
  if (n > 1) z += gradeBetween(points, segment, segment + 1) * (stake - points[segment].stake);
  for (int j = 1; j < n - 1; ++j) {
    double radius = 0.0;
    double external = 0.0;
    double tangent = 0.0;
    // Where the getter fails or the radius is zero, the grade line stays unrounded and the
    // division below is not reached.
    if (!profile.GetRET(j, radius, external, tangent) || radius == 0.0) continue;
    const double intoCurve = tangent - std::fabs(stake - points[j].stake);
    // With radius 10000 and tangent 150, a stake 50 from the point lies 100 into the curve and
    // drops by 100 * 100 / 20000 = 0.5. A negative radius raises the line instead. The external is
    // not used, so setting it alone changes no elevation.
    if (intoCurve > 0.0) z -= intoCurve * intoCurve / (2.0 * radius);
  }
  elevation = z;
  return true;
}

void setRET(CDesignProfileData& profile, int j, double radius, double external, double tangent) {
  DesignProfileAccess::edit(profile).curves[j] = Curve{radius, external, tangent};
}

void setAngle(CDesignProfileData& profile, int j, double omega) {
  DesignProfileAccess::edit(profile).angles[j] = omega;
}

void setSuccSlp(CDesignProfileData& profile, int j, double grade) {
  DesignProfileAccess::edit(profile).grades[j] = grade;
}

void setPreSuccLen(CDesignProfileData& profile, int j, double preceding, double following) {
  DesignProfileAccess::edit(profile).lengths[j] = Lengths{preceding, following};
}

void setFails(CDesignProfileData& profile, ProfileGetter getter, bool fails) {
  // Setting false here leaves failures set for single points by setFailsAt in force.
  DesignProfileAccess::edit(profile).failingEverywhere[getter] = fails;
}

void setFailsAt(CDesignProfileData& profile, ProfileGetter getter, int j, bool fails) {
  DesignProfileAccess::edit(profile).failingAt[{getter, j}] = fails;
}

void clearOverrides(CDesignProfileData& profile) { DesignProfileAccess::clear(profile); }

}  // namespace standin

}  // namespace pavix
