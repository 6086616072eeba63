// The widening table's GetData over the whole of the benchmark road (support/TableWorld: a
// widening on each of its 200 curves), in a program of its own so that a fault in it cannot cost
// the figures of the other tables.
#include <benchmark/benchmark.h>

#include "LumoFoundation/Array.h"
#include "Quillet/CDrawWidenTable.h"
#include "support/TableWorld.h"

namespace {

void BM_CDrawWidenTable_GetData(benchmark::State& state) {
  static quillet::bench::TableWorld world;
  quillet::bench::runTable<ROADWIDEN_STRUCT>(
      state, [](auto& out) { return CDrawWidenTable::GetData(*world.axis, 3, out, 0.0, world.end); });
}

}  // namespace

BENCHMARK(BM_CDrawWidenTable_GetData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
