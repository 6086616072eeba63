// Runs the library's section workflow the way the host does: GetRoadSections, then CalcSectionsArea.
#include "model/SectionRun.h"

#include <boost/numeric/conversion/converter_policies.hpp>
#include <cmath>
#include <map>

#include "commands/CliErrors.h"
#include "model/RoadQuantities.h"
#include "PavixCore/CRBSectionArr.h"
#include "Quillet/RoadSectionUtils.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

std::string stakeText(const CRDAxis& axis, double stake) {
  CZelString prefix;
  return utf8(axis.GetStakeDimStr(axis.AdjustStake(stake, prefix), nullptr, nullptr, false, nullptr));
}

namespace {

// Section points are floats on the host: a value that did not fit one is infinite or not a number.
bool finitePoints(const pavix::CRBSection& section) {
  for (const pavix::SectionPoint& p : section.GetPoints())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return std::isfinite(section.CenterElevation());
}

}  // namespace

SectionRun runSections(HostProject& project, const std::vector<double>& stakes, double extension,
                       const pavix::SCutStepInfo& cutSteps) {
  const std::string& file = project.project().file;
  if (!project.road()) throw InputError(file, 0, "the project has no road, so it has no sections");
  std::map<double, int> stakeTypes;
  for (const double s : stakes) stakeTypes.emplace(s, 0);
  pavix::CRBSectionArr array;
  // The cut steps of GetRoadSections and the areas of CalcSectionsArea convert to float with a
  // checked conversion: a value beyond float range comes from the project's elevations or extension.
  const auto beyondFloatRange = [&](const boost::numeric::bad_numeric_cast& e) {
    return InputError(file, project.project().road.spot.line,
                      std::string("road: a section coordinate is beyond float range (from the profile, the terrain or "
                                  "the extension): ") + e.what());
  };
  int made = -1;
  try {
    made = pavix::RoadSectionUtils::GetRoadSections(project.road(), project.terrainId(), stakeTypes,
                                                    static_cast<float>(extension), cutSteps, array);
  } catch (const boost::numeric::bad_numeric_cast& e) {
    throw beyondFloatRange(e);
  }
  if (made < 0) throw InputError(file, project.project().road.spot.line, "the road could not make its sections");
  for (const pavix::CRBSection& s : array)
    if (!finitePoints(s))
      throw InputError(file, project.project().road.spot.line,
                       "road: the section at stake " + stakeText(project.axis(), s.Stake()) +
                           " has coordinates beyond float range (from the profile, the terrain or the extension)");
  SectionRun run;
  try {
    run.measured = pavix::RoadSectionUtils::CalcSectionsArea(array, cutSteps.enabled);
  } catch (const boost::numeric::bad_numeric_cast& e) {
    throw beyondFloatRange(e);
  }
  for (const pavix::CRBSection& s : array) {
    // The array is fresh, so a section carries stored areas exactly when CalcSectionArea returned true.
    run.sections.push_back(recordOf(s, s.GetFillArea(pavix::ISectionLine::EarthworkOutline).has_value()));
    run.sections.back().quantities = roadQuantities(s, run.sections.back(), project.project().road);
    run.stakeTexts.push_back(stakeText(project.axis(), s.Stake()));
  }
  return run;
}

}  // namespace quillet::cli
