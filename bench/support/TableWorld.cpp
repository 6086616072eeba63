/*
 * Builds a synthetic road with a given number of curves and keeps it for the rest of the program,
 * so that benchmarks of the same size share one. The constructor works in a fixed order:
 * alignment, grades, superelevation and road, then the widenings and the stakes, as each step
 * needs the axis length, curve ranges or road made before it. Worlds and measured row times sit in
 * function-level statics, and dropTableWorlds releases the worlds before the program ends.
 */
#include "support/TableWorld.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PavixCore/StandinSys.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Road/CRBWideningObj.h"
#include "Road/CurveWideningRegion2.h"
#include "Road/RoadSettings.h"
#include "Road/WideningRegionSettings.h"
#include "builders/AlignmentBuilder.h"
#include "builders/ProfileBuilder.h"
#include "builders/RoadBuilder.h"

namespace quillet::bench {
namespace {

// Shared by the alignment, the superelevation and the widening, so that their full values begin
// and end at the same stakes.
constexpr double kTransition = 60.0;

// Full widening of 0.6 m on the inner carriageway (band 2) between the ends of the transitions.
std::unique_ptr<pavix::CRBWideningObj> curveWidening(double start, double end) {
  auto region = std::make_shared<pavix::CurveWideningRegion2>();
  pavix::standin::setWideningRange(*region, start, end);
  // The range must be longer than two transitions, or the full part turns inside out: 100 to 400
  // gives full widening from 160 to 340.
  pavix::standin::setFullRange(*region, start + kTransition, end - kTransition);
  const double stakes[] = {start, start + kTransition, end - kTransition, end};
  for (int k = 0; k < 4; ++k) {
    pavix::SegmentWidenSection section;
    section.dStake = stakes[k];
    // The two outer sections carry no entry, which marks the ends where the widening is nil.
    section.bHasWiden = k == 1 || k == 2;
    if (k == 1) section.strName = CZelString(L"全加宽开始");
    if (section.bHasWiden) section.vecEntries.push_back({2, 0.6});
    region->vecSections.push_back(section);
  }
  return std::make_unique<pavix::CRBWideningObj>(start, end, region);
}

}  // namespace

TableWorld::TableWorld(int curves) {
  // At least two points, because the spacing below divides by gradePoints - 1.
  const int gradePoints = std::max(curves, 2);
  quillet::builders::AlignmentDesign design;
  design.start = OdGePoint3d(400000.0, 3000000.0, 0.0);
  for (int i = 1; i <= curves; ++i) {
    // Points alternate 100 m to either side of the base line, so successive curves turn opposite
    // ways; the number after the point runs 500, 600, 700, 400 and repeats.
    const double y = 3000000.0 + (i % 2 == 0 ? -100.0 : 100.0);
    design.jds.push_back(
        {OdGePoint3d(400000.0 + 600.0 * i, y, 0.0), 400.0 + 100.0 * (i % 4), kTransition, kTransition});
  }
  design.end = OdGePoint3d(400000.0 + 600.0 * (curves + 1), 3000000.0, 0.0);
  axis = quillet::builders::buildAlignment(design);
  const double length = axis->AxisLength();

  std::vector<quillet::builders::GradePoint> grades;
  for (int i = 0; i < gradePoints; ++i) {
    // Heights alternate between 100 and 106 at even spacing from 0 to the axis length, so one
    // curve gives 100 at the start and 106 at the end.
    grades.push_back({length * i / (gradePoints - 1), 100.0 + (i % 2 == 0 ? 0.0 : 6.0), 10000.0});
  }
  quillet::builders::registerDesignProfile(axis->ID(), grades);

  std::vector<quillet::builders::SuperelevationPoint> superelevation;
  std::vector<std::pair<double, double>> curveRanges;
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis->GetCurveDatas(units);
  // Odd units are taken as the curves. One whose range cannot be read gets neither superelevation
  // nor widening.
  for (int unit = 1; unit < static_cast<int>(units.size()); unit += 2) {
    double unitStart = 0.0, unitEnd = 0.0;
    if (!axis->GetCurveUnitRange(unit, &unitStart, &unitEnd)) continue;
    curveRanges.emplace_back(unitStart, unitEnd);
    // Units 1, 5, 9 get 4 and units 3, 7, 11 get -4, so the sign changes from curve to curve as
    // the turns do.
    const double e = unit % 4 == 1 ? 4.0 : -4.0;
    superelevation.push_back({unitStart, L"ZH", {{2, -2.0}, {2, -2.0}}});
    superelevation.push_back({unitStart + kTransition, L"HY", {{2, e}, {2, -e}}});
    superelevation.push_back({unitEnd - kTransition, L"YH", {{2, e}, {2, -e}}});
    superelevation.push_back({unitEnd, L"HZ", {{2, -2.0}, {2, -2.0}}});
  }
  road = quillet::builders::RoadBuilder(*axis)
             .segment(0.0, length, quillet::builders::makeTwoLaneScheme())
             .superelevation(superelevation)
             .buildAndRegister();
  for (const auto& range : curveRanges) pavix::standin::addWidening(*road, curveWidening(range.first, range.second));
  // The last stake is the last multiple of 20 within the length: 1010 m ends at stake 1000, while
  // end keeps 1010.
  for (double s = 0.0; s <= length; s += 20.0) stakes.append(s);
  end = length;
}

// The road is released before the host and the profile registry are reset.
TableWorld::~TableWorld() {
  road.reset();
  pavix::standin::ResetHost();
  pavix::standin::resetProfileRegistry();
}

namespace {

// Held by pointer, so a reference from tableWorld stays good when the vector grows.
std::vector<std::pair<int, std::unique_ptr<TableWorld>>>& worlds() {
  static std::vector<std::pair<int, std::unique_ptr<TableWorld>>> made;
  return made;
}

std::map<std::pair<std::string, int>, double>& rowTimes() {
  static std::map<std::pair<std::string, int>, double> times;
  return times;
}

}  // namespace

// Builds on the first request for a size; later requests return the same object.
TableWorld& tableWorld(int curves) {
  for (auto& [size, world] : worlds()) {
    if (size == curves) return *world;
  }
  worlds().emplace_back(curves, std::make_unique<TableWorld>(curves));
  return *worlds().back().second;
}

// Newest first; references handed out by tableWorld are dead afterwards.
void dropTableWorlds() {
  while (!worlds().empty()) worlds().pop_back();
}

void noteRowTime(const std::string& table, int curves, double microseconds) {
  rowTimes()[{table, curves}] = microseconds;
}

// Gives 0.0 for a time not yet noted, which callers must test before dividing by it.
double rowTime(const std::string& table, int curves) {
  const auto it = rowTimes().find({table, curves});
  return it == rowTimes().end() ? 0.0 : it->second;
}

// Sizes are added in the order of kTableCurves, so a ratio against the first size can find its
// time already noted.
void registerTable(const std::string& name, const std::function<void(benchmark::State&)>& run) {
  auto* bm = benchmark::RegisterBenchmark(name.c_str(), run)->ArgNames({"curves"})->Unit(benchmark::kMillisecond);
  for (int curves : kTableCurves) bm->Arg(curves);
}

}  // namespace quillet::bench
