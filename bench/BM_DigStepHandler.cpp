// Cut steps: the driver DealSectionsCutStep over arrays of road sections (embankments and
// cuttings on rough sloping ground), and AutoCaclStepArr in width and height mode on runs of
// ground of growing length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/detail/DealSectionsCutStep.h"
#include "support/SectionArrays.h"
#include "support/SectionCases.h"

namespace {

// The driver adds lines to the array's sections, so every iteration starts from a copy of the
// fresh array (the copy is not timed).
void BM_DigStepHandler_DealSectionsCutStep(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  const int groundPoints = static_cast<int>(state.range(1));
  std::vector<quillet::bench::SectionShape> shapes;
  for (int i = 0; i < sectionCount; ++i)
    shapes.push_back(quillet::bench::makeRoadSection(groundPoints, static_cast<std::uint32_t>(i)));
  const pavix::CRBSectionArr fresh = quillet::bench::buildSectionArray(shapes);
  const pavix::SCutStepInfo info = quillet::bench::benchCutSteps(state.range(2) != 0);
  std::size_t linesAdded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pavix::CRBSectionArr sections = fresh;
    state.ResumeTiming();
    benchmark::DoNotOptimize(pavix::DigStepHandler::DealSectionsCutStep(info, sections));
    state.PauseTiming();
    linesAdded = 0;
    for (std::size_t i = 0; i < sections.size(); ++i)
      linesAdded += sections[i].GetLines().size() - fresh[i].GetLines().size();
    state.ResumeTiming();
  }
  state.counters["step_lines_per_section"] = static_cast<double>(linesAdded) / sectionCount;
  state.SetItemsProcessed(state.iterations() * sectionCount);
}

// A falling run of rough ground, 40 m wide and 14 m high, with `points` vertices, every piece
// inside a slope band of 0.2 to 1.
std::vector<CRdVec2d> makeRun(int points) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> wobble(-0.15, 0.15);
  std::vector<CRdVec2d> run;
  const int n = std::max(points, 2);
  for (int i = 0; i < n; ++i) {
    const double x = 40.0 * i / (n - 1);
    const double slope = 0.35 + 0.1 * std::sin(x / 6.0) + (i > 0 && i < n - 1 ? wobble(random) : 0.0);
    run.push_back({x, i == 0 ? 14.0 : run.back().y - slope * (x - run.back().x)});
  }
  return run;
}

void BM_DigStepHandler_AutoCaclStepArr(benchmark::State& state) {
  const std::vector<CRdVec2d> run = makeRun(static_cast<int>(state.range(0)));
  const bool byWidth = state.range(1) != 0;
  std::vector<CRdVec2d> stairs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pavix::DigStepHandler::AutoCaclStepArr(stairs, run, byWidth, 2.0, 1.0));
  }
  state.counters["staircase_points"] = static_cast<double>(stairs.size());
}

void registerSizes() {
  const bool full = quillet::bench::fullRun();
  auto* driver =
      benchmark::RegisterBenchmark("BM_DigStepHandler_DealSectionsCutStep", BM_DigStepHandler_DealSectionsCutStep)
          ->ArgNames({"sections", "ground", "bywidth"})
          ->Unit(benchmark::kMillisecond);
  for (int byWidth : {1, 0}) {
    for (int sections : {100, 1000, 10000}) driver->Args({sections, 200, byWidth});
    if (full) driver->Args({100000, 200, byWidth});
    for (int ground : {50, 500, 5000}) driver->Args({full ? 1000 : 200, ground, byWidth});
  }
  auto* stairs = benchmark::RegisterBenchmark("BM_DigStepHandler_AutoCaclStepArr", BM_DigStepHandler_AutoCaclStepArr)
                     ->ArgNames({"run", "bywidth"})
                     ->Unit(benchmark::kMicrosecond);
  for (int byWidth : {1, 0}) {
    for (int points : {10, 100, 1000, 5000}) stairs->Args({points, byWidth});
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerSizes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
