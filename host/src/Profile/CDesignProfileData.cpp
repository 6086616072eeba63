// Vertical curve values of a design profile, computed from its grade points unless a test set them.
#include "Profile/CDesignProfileData.h"

#include <cmath>

#include "PavixCore/HostCallLog.h"

namespace pavix {

bool CDesignProfileData::isInterior(int j) const { return j > 0 && j < points_.length() - 1; }

bool CDesignProfileData::hasNext(int j) const { return j >= 0 && j < points_.length() - 1; }

bool CDesignProfileData::fails(Getter getter, int j) const {
  const auto everywhere = failingEverywhere_.find(getter);
  if (everywhere != failingEverywhere_.end() && everywhere->second) return true;
  const auto at = failingAt_.find({getter, j});
  return at != failingAt_.end() && at->second;
}

// Two grade points at one stake have no grade between them; 0 keeps the values finite.
double CDesignProfileData::gradeBetween(int from, int to) const {
  const double run = points_[to].stake - points_[from].stake;
  if (run == 0.0) return 0.0;
  return (points_[to].elevation - points_[from].elevation) / run;
}

CDesignProfileData::Curve CDesignProfileData::computedCurve(int j) const {
  const double omega = gradeBetween(j - 1, j) - gradeBetween(j, j + 1);
  const double magnitude = std::fabs(points_[j].radius);
  Curve curve;
  curve.radius = omega < 0.0 ? -magnitude : magnitude;
  curve.tangent = magnitude * std::fabs(omega) / 2.0;
  curve.external = magnitude == 0.0 ? 0.0 : curve.tangent * curve.tangent / (2.0 * curve.radius);
  return curve;
}

bool CDesignProfileData::GetRET(int j, double& radius, double& external, double& tangent) const {
  const standin::HostCall call("CDesignProfileData::GetRET");
  if (fails(kGetRET, j) || !isInterior(j)) return false;
  const auto set = curves_.find(j);
  const Curve curve = set != curves_.end() ? set->second : computedCurve(j);
  radius = curve.radius;
  external = curve.external;
  tangent = curve.tangent;
  return true;
}

bool CDesignProfileData::GetAngle(int j, double& omega) const {
  const standin::HostCall call("CDesignProfileData::GetAngle");
  if (fails(kGetAngle, j) || !isInterior(j)) return false;
  const auto set = angles_.find(j);
  omega = set != angles_.end() ? set->second : gradeBetween(j - 1, j) - gradeBetween(j, j + 1);
  return true;
}

bool CDesignProfileData::GetSuccSlp(int j, double& grade) const {
  const standin::HostCall call("CDesignProfileData::GetSuccSlp");
  if (fails(kGetSuccSlp, j) || !hasNext(j)) return false;
  const auto set = grades_.find(j);
  grade = set != grades_.end() ? set->second : gradeBetween(j, j + 1);
  return true;
}

bool CDesignProfileData::GetPreSuccLen(int j, double& preceding, double& following) const {
  const standin::HostCall call("CDesignProfileData::GetPreSuccLen");
  if (fails(kGetPreSuccLen, j) || j < 0 || j >= points_.length()) return false;
  const auto set = lengths_.find(j);
  if (set != lengths_.end()) {
    preceding = set->second.preceding;
    following = set->second.following;
    return true;
  }
  preceding = j > 0 ? points_[j].stake - points_[j - 1].stake : 0.0;
  following = hasNext(j) ? points_[j + 1].stake - points_[j].stake : 0.0;
  return true;
}

bool CDesignProfileData::GetElevAtStake(double stake, double& elevation) const {
  const int n = points_.length();
  if (n == 0 || stake < points_[0].stake || stake > points_[n - 1].stake) return false;
  int segment = 0;
  while (segment < n - 2 && stake > points_[segment + 1].stake) ++segment;
  double z = points_[segment].elevation;
  if (n > 1) z += gradeBetween(segment, segment + 1) * (stake - points_[segment].stake);
  for (int j = 1; j < n - 1; ++j) {
    double radius = 0.0;
    double external = 0.0;
    double tangent = 0.0;
    if (!GetRET(j, radius, external, tangent) || radius == 0.0) continue;
    const double intoCurve = tangent - std::fabs(stake - points_[j].stake);
    if (intoCurve > 0.0) z -= intoCurve * intoCurve / (2.0 * radius);
  }
  elevation = z;
  return true;
}

void CDesignProfileData::SetRET(int j, double radius, double external, double tangent) {
  curves_[j] = Curve{radius, external, tangent};
}

void CDesignProfileData::SetAngle(int j, double omega) { angles_[j] = omega; }

void CDesignProfileData::SetSuccSlp(int j, double grade) { grades_[j] = grade; }

void CDesignProfileData::SetPreSuccLen(int j, double preceding, double following) {
  lengths_[j] = Lengths{preceding, following};
}

void CDesignProfileData::SetFails(Getter getter, bool failsNow) { failingEverywhere_[getter] = failsNow; }

void CDesignProfileData::SetFailsAt(Getter getter, int j, bool failsNow) { failingAt_[{getter, j}] = failsNow; }

void CDesignProfileData::ClearOverrides() {
  curves_.clear();
  angles_.clear();
  grades_.clear();
  lengths_.clear();
  failingEverywhere_.clear();
  failingAt_.clear();
}

}  // namespace pavix
