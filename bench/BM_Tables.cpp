// Every table's GetData but the widening table's (BM_WidenTable) over the whole of the benchmark
// roads (support/TableWorld: 10, 100 and 1,000 curves); each iteration builds the table's rows
// afresh.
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

using quillet::bench::TableWorld;
// Each benchmark hands runTable a row type, a short table name and a lambda that makes one GetData
// call on the road it is given, from stake 0 to the road's end. The row type has to match what
// that GetData fills. main registers the benchmarks by hand, so a new one needs its own
// registerTable call before RunSpecifiedBenchmarks, which runs what is registered by then.
constexpr int kDecimals = 3;

void BM_CDrawHCurveTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<PQX_STRUCT>(state, "hcurve", [](TableWorld& w, auto& out) {
    return CDrawHCurveTable::GetData(*w.axis, kDecimals, out, 0.0, w.end);
  });
}

void BM_CDrawMainPtTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<MAINPOINT_STRUCT>(state, "mainpoints", [](TableWorld& w, auto& out) {
    return CDrawMainPtTable::GetData(*w.axis, kDecimals, out, 0.0, w.end);
  });
}

// The arguments stand in another order than in the other tables: the range comes first, then the
// road's stakes and a further 0.0, and the decimals just before the output.
void BM_CDrawStkCoordTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<ZZZBB_STRUCT>(state, "stakecoords", [](TableWorld& w, auto& out) {
    return CDrawStkCoordTable::GetData(*w.axis, 0.0, w.end, w.stakes, 0.0, kDecimals, out);
  });
}

void BM_CPlanerLineTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<PLANERLINE_STRUCT>(state, "lines", [](TableWorld& w, auto& out) {
    // GetData is called on an object here, so each call makes a new table and no member state
    // carries over from one call to the next.
    CPlanerLineTable table;
    return table.GetData(*w.axis, kDecimals, out, 0.0, w.end);
  });
}

void BM_CDrawVCurveTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<VCURVE_STRUCT>(state, "vcurve", [](TableWorld& w, auto& out) {
    return CDrawVCurveTable::GetData(*w.axis, kDecimals, out, 0.0, w.end);
  });
}

void BM_CDrawSuperElevTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<SUPERELEV_STRUCT>(state, "superelev", [](TableWorld& w, auto& out) {
    return CDrawSuperElevTable::GetData(*w.axis, kDecimals, out, 0.0, w.end);
  });
}

}  // namespace

int main(int argc, char** argv) {
  quillet::bench::registerTable("BM_CDrawHCurveTable_GetData", BM_CDrawHCurveTable_GetData);
  quillet::bench::registerTable("BM_CDrawMainPtTable_GetData", BM_CDrawMainPtTable_GetData);
  quillet::bench::registerTable("BM_CDrawStkCoordTable_GetData", BM_CDrawStkCoordTable_GetData);
  quillet::bench::registerTable("BM_CPlanerLineTable_GetData", BM_CPlanerLineTable_GetData);
  quillet::bench::registerTable("BM_CDrawVCurveTable_GetData", BM_CDrawVCurveTable_GetData);
  quillet::bench::registerTable("BM_CDrawSuperElevTable_GetData", BM_CDrawSuperElevTable_GetData);
  // Takes the library's own flags out of argv, so it must come before the run for a filter or a
  // repetition count to have effect.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The roads go while the stand-in host they live in still exists.
  quillet::bench::dropTableWorlds();
  return 0;
}
