// The road of the table benchmarks: an alignment of 200 curves (401 curve units with the straights
// between them), a design profile of 200 grade points, superelevation at the four main points of
// every curve and a widening on each; and the loop that runs one table's GetData.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdint>
#include <memory>

#include "Axis/CRDAxis.h"
#include "LumoFoundation/Array.h"
#include "Road/CRBRoadObj.h"

namespace quillet::bench {

// The alignment zigzags east with legs of about 630 m and curves of radius 400 to 700 m with 60 m
// transitions; the profile rolls 6 m up and down between its grade points; the road is listed in
// the stand-in database. The destructor puts the stand-in host back as it was.
class TableWorld {
 public:
  TableWorld();
  ~TableWorld();
  TableWorld(const TableWorld&) = delete;
  TableWorld& operator=(const TableWorld&) = delete;

  std::unique_ptr<CRDAxis> axis;
  std::shared_ptr<pavix::CRBRoadObj> road;
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;  // every 20 m
  double end = 0.0;                                           // the alignment's last stake
};

// Runs `call` (one table's GetData into the given row array) once per iteration into a fresh row
// array, and reports the rows it made and the time per row.
template <class Row, class Call>
void runTable(benchmark::State& state, Call call) {
  std::int64_t rows = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    lumo::Array<Row, lumo::ObjectAllocator<Row>> out;
    benchmark::DoNotOptimize(call(out));
    rows = out.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (rows == 0) {
    state.SkipWithError("the table made no rows");
    return;
  }
  state.counters["rows"] = static_cast<double>(rows);
  // A plain number: a rate counter turned into a time would print with a unit of seconds.
  state.counters["us_per_row"] = 1e6 * seconds / (static_cast<double>(state.iterations()) * static_cast<double>(rows));
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace quillet::bench
