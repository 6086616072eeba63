// Every table's GetData but the widening table's (BM_WidenTable) over the whole of the benchmark
// road (support/TableWorld: 200 curves, a profile of 200 grade points); each iteration builds the
// table's rows afresh.
#include <benchmark/benchmark.h>

#include "LumoFoundation/Array.h"
#include "Quillet/CDrawHCurveTable.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/CDrawStkCoordTable.h"
#include "Quillet/CDrawSuperElevTable.h"
#include "Quillet/CDrawVCurveTable.h"
#include "Quillet/CPlanerLineTable.h"
#include "support/TableWorld.h"

namespace {

constexpr int kDecimals = 3;

// The road, made in main before the benchmarks run and put away after them, while the stand-in
// host it lives in still exists.
quillet::bench::TableWorld* theWorld = nullptr;
quillet::bench::TableWorld& world() { return *theWorld; }

void BM_CDrawHCurveTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<PQX_STRUCT>(
      state, [](auto& out) { return CDrawHCurveTable::GetData(*world().axis, kDecimals, out, 0.0, world().end); });
}

void BM_CDrawMainPtTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<MAINPOINT_STRUCT>(
      state, [](auto& out) { return CDrawMainPtTable::GetData(*world().axis, kDecimals, out, 0.0, world().end); });
}

void BM_CDrawStkCoordTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<ZZZBB_STRUCT>(state, [](auto& out) {
    return CDrawStkCoordTable::GetData(*world().axis, 0.0, world().end, world().stakes, 0.0, kDecimals, out);
  });
}

void BM_CPlanerLineTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<PLANERLINE_STRUCT>(state, [](auto& out) {
    CPlanerLineTable table;
    return table.GetData(*world().axis, kDecimals, out, 0.0, world().end);
  });
}

void BM_CDrawVCurveTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<VCURVE_STRUCT>(
      state, [](auto& out) { return CDrawVCurveTable::GetData(*world().axis, kDecimals, out, 0.0, world().end); });
}

void BM_CDrawSuperElevTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<SUPERELEV_STRUCT>(
      state, [](auto& out) { return CDrawSuperElevTable::GetData(*world().axis, kDecimals, out, 0.0, world().end); });
}

}  // namespace

BENCHMARK(BM_CDrawHCurveTable_GetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDrawMainPtTable_GetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDrawStkCoordTable_GetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CPlanerLineTable_GetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDrawVCurveTable_GetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDrawSuperElevTable_GetData)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  quillet::bench::TableWorld world;
  theWorld = &world;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
