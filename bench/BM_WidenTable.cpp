// The widening table's GetData over the whole of the benchmark roads (support/TableWorld: a
// widening on each curve of 10, 100 and 1,000), in a program of its own so that a fault in it
// cannot cost the figures of the other tables.
#include <benchmark/benchmark.h>

#include "LumoFoundation/Array.h"
#include "Quillet/CDrawWidenTable.h"
#include "support/TableWorld.h"

namespace {

void BM_CDrawWidenTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<ROADWIDEN_STRUCT>(state, "widen", [](quillet::bench::TableWorld& w, auto& out) {
    return CDrawWidenTable::GetData(*w.axis, 3, out, 0.0, w.end);
  });
}

}  // namespace

int main(int argc, char** argv) {
  quillet::bench::registerTable("BM_CDrawWidenTable_GetData", BM_CDrawWidenTable_GetData);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The roads go while the stand-in host they live in still exists.
  quillet::bench::dropTableWorlds();
  return 0;
}
