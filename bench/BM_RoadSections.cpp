// Section extraction on the stand-in road: GetRoadSections on a curved two-lane road with slopes
// over a TIN of 10^4 to 10^6 triangles, beside the host's own parts of that work measured alone
// (the road's and the slopes' section generation, and the terrain cuts CRBTin::Section2 along the
// same lines), so that the library's own share shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Axis/CRDAxis.h"
#include "LumoFoundation/Array.h"
#include "Oda/OdArray.h"
#include "PavixCore/CRBSectionArr.h"
#include "PavixCore/StandinSys.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Quillet/RoadSectionUtils.h"
#include "Road/CRBRoadObj.h"
#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/CRBTin.h"
#include "builders/AlignmentBuilder.h"
#include "builders/ProfileBuilder.h"
#include "builders/RoadBuilder.h"
#include "builders/SlopeBuilder.h"
#include "builders/TerrainBuilder.h"
#include "support/SectionArrays.h"

namespace {

constexpr double kOriginX = 500000.0;
constexpr double kOriginY = 3300000.0;
constexpr float kExtension = 10.0f;
const GUID kTerrainId{0xBE4C0001, 0x10, 0x20, {1, 2, 3, 4, 5, 6, 7, 9}};

// Rolling ground: a cross fall towards the south-east and long waves, some 20 m of relief.
double groundHeight(double x, double y) {
  const double u = x - kOriginX, v = y - kOriginY;
  return 100.0 - 0.05 * u + 0.15 * v + 6.0 * std::sin(u / 90.0) * std::cos(v / 70.0) +
         2.0 * std::sin(u / 23.0 + v / 31.0);
}

// A road of about 2 km with three curves over the terrain, a level-ish grade line, a two-lane
// band scheme and slopes on both sides that look for the ground on the terrain.
class RoadWorld {
 public:
  explicit RoadWorld(int triangles) {
    quillet::builders::AlignmentDesign design;
    design.start = OdGePoint3d(kOriginX, kOriginY, 0.0);
    design.jds = {{OdGePoint3d(kOriginX + 500.0, kOriginY + 80.0, 0.0), 600.0, 80.0, 80.0},
                  {OdGePoint3d(kOriginX + 1000.0, kOriginY - 60.0, 0.0), 500.0, 70.0, 70.0},
                  {OdGePoint3d(kOriginX + 1500.0, kOriginY + 90.0, 0.0), 700.0, 90.0, 90.0}};
    design.end = OdGePoint3d(kOriginX + 2000.0, kOriginY, 0.0);
    axis = quillet::builders::buildAlignment(design);
    length = axis->AxisLength();
    quillet::builders::registerDesignProfile(axis->ID(), {{0.0, 101.0}, {length / 2.0, 96.0, 8000.0}, {length, 104.0}});
    road = quillet::builders::RoadBuilder(*axis).segment(0.0, length, quillet::builders::makeTwoLaneScheme()).build();
    quillet::builders::SlopeDescription slopes;
    slopes.terrainId = kTerrainId;
    slopes.fallbackHeight = 3.0;
    const auto pair = quillet::builders::addSlopes(*road, slopes);
    slopeObjects = {pair.first, pair.second};

    // A square-celled grid over the corridor (the plan box of the alignment widened by 150 m) with
    // two triangles per cell, as many as asked for.
    const double x0 = kOriginX - 150.0, x1 = kOriginX + 2150.0, y0 = kOriginY - 250.0, y1 = kOriginY + 250.0;
    const double cell = std::sqrt((x1 - x0) * (y1 - y0) / (triangles / 2.0));
    const quillet::builders::TerrainGrid grid{x0,
                                              y0,
                                              cell,
                                              cell,
                                              static_cast<int>(std::ceil((x1 - x0) / cell)),
                                              static_cast<int>(std::ceil((y1 - y0) / cell))};
    tin = quillet::builders::makeGridTin(grid, groundHeight);
    quillet::builders::registerTerrain(kTerrainId, tin);
  }
  ~RoadWorld() {
    road.reset();
    pavix::standin::ResetHost();
    pavix::standin::resetProfileRegistry();
  }
  RoadWorld(const RoadWorld&) = delete;
  RoadWorld& operator=(const RoadWorld&) = delete;

  // `count` stakes evenly over the road, all of stake type 0.
  std::map<double, int> stakes(int count) const {
    std::map<double, int> result;
    for (int i = 0; i < count; ++i) result[length * (i + 0.5) / count] = 0;
    return result;
  }

  std::unique_ptr<CRDAxis> axis;
  double length = 0.0;
  std::shared_ptr<pavix::CRBRoadObj> road;
  std::vector<pavix::CRBSlopeSubassemblyObj*> slopeObjects;
  std::shared_ptr<pavix::CRBTin> tin;
};

template <class F>
double secondsFor(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The plan lines along which the sections of `sections` are cut from the terrain: through the
// centre-line point, across the direction of the alignment, from `extension` beyond the left end
// of each section's extent to `extension` beyond its right end.
std::vector<std::vector<CRdVec2d>> cutLines(const RoadWorld& world, const pavix::CRBSectionArr& sections) {
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  std::vector<std::pair<float, float>> ranges;
  std::vector<CRdVec3Base<double>> relative;
  for (const pavix::CRBSection& s : sections) {
    float left = 0.0f, right = 0.0f;
    s.CrossRange(left, right);
    if (left == 0.0f && right == 0.0f) continue;
    stakes.append(s.Stake());
    ranges.emplace_back(left, right);
    relative.push_back(CRdVec3Base<double>(s.Stake(), 0.0, 0.0));
  }
  OdArray<OdGePoint3d> points;
  OdArray<OdGeVector3d> directions;
  std::vector<CRdVec3Base<double>> absolute;
  world.axis->GetPointAtStakeEx(stakes, points, directions, false);
  world.road->GetAbsoluteCoordinate2(relative, absolute, false, false);
  std::vector<std::vector<CRdVec2d>> lines;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const OdGeVector3d& d = directions[static_cast<unsigned>(i)];
    const double norm = std::hypot(d.x, d.y);
    const double nx = norm > 0.0 ? -d.y / norm : 0.0, ny = norm > 0.0 ? d.x / norm : 0.0;
    const double from = ranges[i].first - kExtension, to = ranges[i].second + kExtension;
    lines.push_back(
        {{absolute[i].x - nx * from, absolute[i].y - ny * from}, {absolute[i].x - nx * to, absolute[i].y - ny * to}});
  }
  return lines;
}

// Cuts the terrain along every line and reads the first polyline's points, as a caller would.
std::size_t cutAll(const pavix::CRBTin& tin, const std::vector<std::vector<CRdVec2d>>& lines) {
  std::size_t points = 0;
  for (const auto& line : lines) {
    pavix::CRBSetOfPolylinesIterator polylines;
    tin.Section2(line, polylines);
    if (!polylines.NextPolyline()) continue;
    CRdVec3Base<double> p;
    while (polylines.NextPoint(p)) ++points;
  }
  return points;
}

void BM_RoadSectionUtils_GetRoadSections(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  RoadWorld world(static_cast<int>(state.range(1)));
  const std::map<double, int> stakes = world.stakes(sectionCount);
  const pavix::SCutStepInfo cutSteps = quillet::bench::benchCutSteps(true);
  for (auto _ : state) {
    pavix::CRBSectionArr sections;
    benchmark::DoNotOptimize(
        pavix::RoadSectionUtils::GetRoadSections(world.road.get(), kTerrainId, stakes, kExtension, cutSteps, sections));
  }

  // One timed pass of the whole call and of the host's parts alone.
  pavix::CRBSectionArr sections;
  const double total = secondsFor([&] {
    pavix::RoadSectionUtils::GetRoadSections(world.road.get(), kTerrainId, stakes, kExtension, cutSteps, sections);
  });
  std::vector<double> stakeList;
  for (const auto& entry : stakes) stakeList.push_back(entry.first);
  pavix::CRBSectionArr generated;
  const double generation = secondsFor([&] {
    world.road->Section(stakeList, generated);
    for (const auto* slope : world.slopeObjects) slope->Section(stakeList, generated);
  });
  const std::vector<std::vector<CRdVec2d>> lines = cutLines(world, sections);
  std::size_t groundPoints = 0;
  const double cuts = secondsFor([&] { groundPoints = cutAll(*world.tin, lines); });
  state.counters["us_per_section"] = 1e6 * total / sectionCount;
  state.counters["host_generation_share"] = generation / total;
  state.counters["host_terrain_cut_share"] = cuts / total;
  state.counters["library_own_us_per_section"] = 1e6 * (total - generation - cuts) / sectionCount;
  state.counters["ground_points_per_section"] = static_cast<double>(groundPoints) / sectionCount;
  state.SetItemsProcessed(state.iterations() * sectionCount);
}

// How the time per section grows with the number of sections on the same road and terrain: the
// shortest of a few passes at 1,000 and at 10,000 sections, and their ratio per section beside the
// largest that is to be kept.
void BM_RoadSectionUtils_GetRoadSectionsGrowth(benchmark::State& state) {
  constexpr int kFew = 1000, kMany = 10000, kPasses = 3;
  constexpr double kGoal = 1.2;
  RoadWorld world(static_cast<int>(state.range(0)));
  const pavix::SCutStepInfo cutSteps = quillet::bench::benchCutSteps(true);
  const auto perSection = [&](int count) {
    const std::map<double, int> stakes = world.stakes(count);
    double best = 0.0;
    for (int pass = 0; pass < kPasses; ++pass) {
      pavix::CRBSectionArr sections;
      const double seconds = secondsFor([&] {
        pavix::RoadSectionUtils::GetRoadSections(world.road.get(), kTerrainId, stakes, kExtension, cutSteps, sections);
      });
      best = pass == 0 ? seconds : std::min(best, seconds);
    }
    return best / count;
  };
  double few = 0.0, many = 0.0;
  for (auto _ : state) {
    few = perSection(kFew);
    many = perSection(kMany);
  }
  state.counters["us_per_section_1000"] = 1e6 * few;
  state.counters["us_per_section_10000"] = 1e6 * many;
  state.counters["per_section_10000_over_1000"] = many / few;
  state.counters["per_section_10000_over_1000_goal"] = kGoal;
}

// The terrain cut alone, on the cut lines of the sections of the same road.
void BM_CRBTin_Section2(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  RoadWorld world(static_cast<int>(state.range(1)));
  pavix::CRBSectionArr sections;
  pavix::RoadSectionUtils::GetRoadSections(world.road.get(), kNullGuid, world.stakes(sectionCount), kExtension,
                                           pavix::SCutStepInfo(), sections);
  const std::vector<std::vector<CRdVec2d>> lines = cutLines(world, sections);
  for (auto _ : state) benchmark::DoNotOptimize(cutAll(*world.tin, lines));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void registerSizes() {
  const bool full = quillet::bench::fullRun();
  for (auto* bm :
       {benchmark::RegisterBenchmark("BM_RoadSectionUtils_GetRoadSections", BM_RoadSectionUtils_GetRoadSections),
        benchmark::RegisterBenchmark("BM_CRBTin_Section2", BM_CRBTin_Section2)}) {
    bm->ArgNames({"sections", "triangles"})->Unit(benchmark::kMillisecond);
    for (int triangles : {10000, 100000, 1000000}) bm->Args({1000, triangles});
    bm->Args({100, 100000});
    if (full) bm->Args({10000, 100000});
  }
  benchmark::RegisterBenchmark("BM_RoadSectionUtils_GetRoadSectionsGrowth", BM_RoadSectionUtils_GetRoadSectionsGrowth)
      ->ArgNames({"triangles"})
      ->Arg(100000)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerSizes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
