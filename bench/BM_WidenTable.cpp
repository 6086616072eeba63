// The widening table's GetData over the whole of the benchmark roads (support/TableWorld: a
// widening on each curve of 10, 100 and 1,000), in a program of its own so that a fault in it
// cannot cost the figures of the other tables. Beside it, what one host answer that every row
// needs costs alone: the whole alignment as vertices, which the full widening area cuts its
// piece from.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Axis/CAxisCurve.h"
#include "LumoFoundation/Array.h"
#include "LumoFoundation/GeCurve3d.h"
#include "Pub/ModelingUtils.h"
#include "Quillet/CDrawWidenTable.h"
#include "support/TableWorld.h"

namespace {

// Microseconds of the shortest of a few conversions of the alignment's whole plan curve to
// vertices, as the host hands them out: a new curve and a new vertex list each time, both
// released again as a row releases them.
double wholeAlignmentConversion(const CRDAxis& axis, double& vertices) {
  double best = 0.0;
  for (int pass = 0; pass < 20; ++pass) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      const std::unique_ptr<lumo::GeCurve3d> whole(axis.GetAxisCurve()->GetCompositeCurve());
      const auto points = pavix::ModelingUtils::ConvertGeCurve3dToPts(whole.get());
      benchmark::DoNotOptimize(points.data());
      vertices = static_cast<double>(points.size());
    }
    const double us = 1e6 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = pass == 0 ? us : std::min(best, us);
  }
  return best;
}

void BM_CDrawWidenTable_GetData(benchmark::State& state) {
  quillet::bench::runTable<ROADWIDEN_STRUCT>(state, "widen", [](quillet::bench::TableWorld& w, auto& out) {
    return CDrawWidenTable::GetData(*w.axis, 3, out, 0.0, w.end);
  });
  // Every row's full widening area cuts its piece out of the whole alignment as vertices, so no
  // row on the largest road can take less than that conversion: beside the time of a whole row
  // on the smallest road it bounds the growth of the time per row from below.
  const int curves = static_cast<int>(state.range(0));
  double vertices = 0.0;
  const double conversion = wholeAlignmentConversion(*quillet::bench::tableWorld(curves).axis, vertices);
  state.counters["alignment_vertices"] = vertices;
  state.counters["alignment_conversion_us"] = conversion;
  const double smallest = quillet::bench::rowTime("widen", quillet::bench::kTableCurves[0]);
  if (curves == quillet::bench::kTableCurves[2] && smallest > 0.0)
    state.counters["conversion_alone_over_row_10"] = conversion / smallest;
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
