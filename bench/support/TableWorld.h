// The roads of the table benchmarks: an alignment of 10, 100 or 1,000 curves (with the straights
// between them), a design profile of a grade point per curve, superelevation at the four main
// points of every curve and a widening on each; and the loop that runs one table's GetData on
// each of them, with the growth of its time per row.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Axis/CRDAxis.h"
#include "LumoFoundation/Array.h"
#include "Road/CRBRoadObj.h"

namespace quillet::bench {

// The alignment zigzags east with legs of about 630 m and curves of radius 400 to 700 m with 60 m
// transitions; the profile rolls 6 m up and down between its grade points; the road is listed in
// the stand-in database. The destructor puts the stand-in host back as it was.
class TableWorld {
 public:
  explicit TableWorld(int curves);
  ~TableWorld();
  TableWorld(const TableWorld&) = delete;
  TableWorld& operator=(const TableWorld&) = delete;

  std::unique_ptr<CRDAxis> axis;
  std::shared_ptr<pavix::CRBRoadObj> road;
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;  // every 20 m
  double end = 0.0;                                           // the alignment's last stake
};

// The sizes of the road, in curves, that every table runs on, smallest first.
constexpr int kTableCurves[] = {10, 100, 1000};
// The largest ratio of the time per row on the largest road to that on the smallest.
constexpr double kRowGrowthGoal = 2.0;

// The road of `curves` curves, made when first asked for and kept until dropTableWorlds.
TableWorld& tableWorld(int curves);
// Puts the roads away (newest first), while the stand-in host they live in still exists.
void dropTableWorlds();

// Remembers the time per row of a table on a road and answers it for another road (0 when that
// one has not run).
void noteRowTime(const std::string& table, int curves, double microseconds);
double rowTime(const std::string& table, int curves);

// Runs `call` (one table's GetData into the given row array, on the road of state.range(0)
// curves) once per iteration into a fresh row array, and reports the rows it made, the time per
// row and, on the largest road, its ratio to that on the smallest beside the goal.
template <class Row, class Call>
void runTable(benchmark::State& state, const std::string& table, Call call) {
  const int curves = static_cast<int>(state.range(0));
  TableWorld& world = tableWorld(curves);
  std::int64_t rows = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    lumo::Array<Row, lumo::ObjectAllocator<Row>> out;
    benchmark::DoNotOptimize(call(world, out));
    rows = out.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (rows == 0) {
    state.SkipWithError("the table made no rows");
    return;
  }
  state.counters["rows"] = static_cast<double>(rows);
  // A plain number: a rate counter turned into a time would print with a unit of seconds.
  const double perRow = 1e6 * seconds / (static_cast<double>(state.iterations()) * static_cast<double>(rows));
  state.counters["us_per_row"] = perRow;
  noteRowTime(table, curves, perRow);
  const double smallest = rowTime(table, kTableCurves[0]);
  if (curves == kTableCurves[2] && smallest > 0.0) {
    state.counters["per_row_1000_over_10"] = perRow / smallest;
    state.counters["per_row_1000_over_10_goal"] = kRowGrowthGoal;
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// Registers a table's benchmark on every road size.
void registerTable(const std::string& name, const std::function<void(benchmark::State&)>& run);

}  // namespace quillet::bench
