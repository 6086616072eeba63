// Key point stakes of a project: main points, vertical curve points, superelevation and widening stations.
#include "model/KeyPoints.h"

#include <algorithm>
#include <cmath>

#include "Axis/CRDAxis.h"
#include "Profile/CDesignProfile.h"

namespace quillet::cli {

namespace {

constexpr double kSameStake = 0.001;
constexpr double kShortestElement = 0.001;

// The main points (element joints and both ends) and the middle of every arc.
void addAlignmentPoints(const CRDAxis& axis, std::vector<double>& stakes) {
  lumo::Array<double, lumo::MemoryAllocator<double>> joints;
  axis.GetCharStakes(joints);
  for (const double s : joints) stakes.push_back(s);
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  for (int i = 0; i < static_cast<int>(units.size()); ++i) {
    double start = 0.0;
    if (!axis.GetCurveUnitRange(i, &start, nullptr)) continue;
    for (const CElement& e : units[i].arrElements) {
      if (e.nType == CElement::kArc && e.dLength > kShortestElement) stakes.push_back(start + 0.5 * e.dLength);
      start += e.dLength;
    }
  }
}

// The grade points and, where the host fits a vertical curve, its two ends (PVI -+ T).
void addProfilePoints(const HostProject& project, std::vector<double>& stakes) {
  const auto& points = project.project().profile;
  const pavix::CDesignProfile* design = project.designProfile();
  for (std::size_t i = 0; i < points.size(); ++i) {
    stakes.push_back(points[i].stake);
    double radius = 0.0, external = 0.0, tangent = 0.0;
    if (!design || i == 0 || i + 1 == points.size()) continue;
    if (!design->GetRET(static_cast<int>(i), radius, external, tangent) || !(std::fabs(tangent) > kSameStake)) continue;
    stakes.push_back(points[i].stake - std::fabs(tangent));
    stakes.push_back(points[i].stake + std::fabs(tangent));
  }
}

void addRoadPoints(const RoadSpec& road, std::vector<double>& stakes) {
  for (const auto& object : road.superelevations)
    for (const builders::SuperelevationPoint& p : object) stakes.push_back(p.stake);
  for (const builders::CurveWidening& w : road.widenings)
    for (const double s : {w.widenStart, w.fullStart, w.fullEnd, w.widenEnd}) stakes.push_back(s);
}

// Ascending, each once within kSameStake (the first of a cluster kept), those in [from, to] only.
std::vector<double> sortedWithin(std::vector<double> stakes, double from, double to) {
  std::sort(stakes.begin(), stakes.end());
  std::vector<double> kept;
  for (const double s : stakes) {
    if (s < from - kSameStake || s > to + kSameStake) continue;
    if (kept.empty() || s > kept.back() + kSameStake) kept.push_back(s);
  }
  return kept;
}

}  // namespace

std::vector<double> keyPointStakes(const HostProject& project, double from, double to) {
  std::vector<double> stakes;
  addAlignmentPoints(project.axis(), stakes);
  addProfilePoints(project, stakes);
  if (project.project().road.present) addRoadPoints(project.project().road, stakes);
  return sortedWithin(stakes, from, to);
}

std::vector<double> withKeyPoints(std::vector<double> stakes, const HostProject& project, double from, double to) {
  const std::vector<double> keys = keyPointStakes(project, from, to);
  stakes.insert(stakes.end(), keys.begin(), keys.end());
  if (stakes.empty()) return stakes;
  const double lowest = *std::min_element(stakes.begin(), stakes.end());
  const double highest = *std::max_element(stakes.begin(), stakes.end());
  return sortedWithin(stakes, lowest, highest);
}

}  // namespace quillet::cli
