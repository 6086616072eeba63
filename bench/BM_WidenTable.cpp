// The widening table's GetData over the whole of the benchmark road (support/TableWorld: a
// widening on each of its 200 curves), in a program of its own so that a fault in it cannot cost
// the figures of the other tables.
#include <benchmark/benchmark.h>

#include "LumoFoundation/Array.h"
#include "Quillet/CDrawWidenTable.h"
#include "support/TableWorld.h"

namespace {

// The road, made in main before the benchmark runs and put away after it, while the stand-in host
// it lives in still exists.
quillet::bench::TableWorld* theWorld = nullptr;

void BM_CDrawWidenTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<ROADWIDEN_STRUCT>(
      state, [](auto& out) { return CDrawWidenTable::GetData(*theWorld->axis, 3, out, 0.0, theWorld->end); });
}

}  // namespace

BENCHMARK(BM_CDrawWidenTable_GetData)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  quillet::bench::TableWorld world;
  theWorld = &world;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
