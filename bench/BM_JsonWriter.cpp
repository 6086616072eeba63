// The tool's JSON writers: `quillet sections` (1,000 sections of a 17-point outline, 12 lines and
// a ground line of 100 points) and `quillet tables --format json` (10,000 rows of 12 cells), in
// MB of text per second. The sections writer is also timed beside its limit, the same numbers
// formatted with std::to_chars into one buffer and nothing else: `writer_over_limit` is their
// time ratio, printed beside its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>

#include "model/SectionRecord.h"
#include "model/TableData.h"
#include "writers/SectionWriters.h"
#include "writers/TableWriters.h"

namespace {

using quillet::cli::SectionRecord;
using quillet::cli::TableData;

// Builds made-up sections and tables once, outside the timed loops, so that the loops time just
// the calls that turn them into JSON text. After its loop the sections benchmark sizes a buffer by
// the last text, then runs the writer and the bare number formatter five times each for their
// ratio. The formatter must visit the writer's numbers in the same types, or the ratio loses its
// meaning. A ratio above the goal fails nothing.
constexpr double kWriterOverLimitGoal = 2.0;
constexpr int kSections = 1000;

// Spaces x evenly from -width/2 to width/2, both ends included: 17 points over a width of 40 lie
// 2.5 apart, from -20 to 20. The count must be at least 2, since count - 1 is the divisor.
std::vector<CRdVec2d> randomPoints(std::mt19937& random, int count, double width) {
  std::uniform_real_distribution<double> height(-3.0, 3.0);
  std::vector<CRdVec2d> points;
  for (int i = 0; i < count; ++i) points.emplace_back(-width / 2 + width * i / (count - 1), height(random));
  return points;
}

// One engine with a fixed seed serves all sections in turn, so their heights differ but repeat
// from run to run.
std::vector<SectionRecord> benchSections() {
  std::mt19937 random(7);
  std::vector<SectionRecord> sections(kSections);
  for (int s = 0; s < kSections; ++s) {
    SectionRecord& r = sections[static_cast<std::size_t>(s)];
    r.stake = 12.5 * s;
    r.centerElevation = 100.0 + 0.0137 * s;
    r.fill = static_cast<float>(0.731 * s);
    r.cut = static_cast<float>(46.280144 + 0.01 * s);
    r.measured = true;
    r.points = randomPoints(random, 17, 40.0);
    // The lines chain points 0 to 12 of the 17; the first eight carry code 19, the last four 36.
    for (int l = 0; l < 12; ++l) r.lines.push_back({l, l + 1, {l < 8 ? 19 : 36}});
    r.ground = randomPoints(random, 100, 60.0);
    r.quantities = {{"topsoil", 5.39 + s}, {"surface course", 0.418}};
  }
  return sections;
}

// Every number the sections writer writes, formatted alone.
std::size_t formatNumbersOnly(const std::vector<SectionRecord>& sections, std::vector<char>& buffer) {
  char* out = buffer.data();
  char* const end = buffer.data() + buffer.size();
  // The value's type picks the to_chars overload, so a float gets its shorter float digits. A
  // value that does not fit returns end, so nothing runs past the buffer.
  const auto put = [&](auto value) { out = std::to_chars(out, end, value).ptr; };
  for (const SectionRecord& s : sections) {
    put(s.stake);
    put(static_cast<float>(s.centerElevation));
    put(s.fill);
    put(s.cut);
    put(s.cutStepArea);
    for (const auto& q : s.quantities) put(static_cast<float>(q.area));
    for (const auto* list : {&s.points, &s.ground})
      for (const CRdVec2d& p : *list) {
        put(static_cast<float>(p.x));
        put(static_cast<float>(p.y));
      }
    for (const auto& l : s.lines) {
      put(l.from);
      put(l.to);
      for (const int c : l.codes) put(c);
    }
  }
  return static_cast<std::size_t>(out - buffer.data());
}

template <class F>
double shortestSeconds(F run) {
  double best = 1e30;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    run();
    // Interruptions can only lengthen a pass, so the minimum is kept; 1e30 gives way to the first
    // pass.
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_SectionsJson(benchmark::State& state) {
  const std::vector<SectionRecord> sections = benchSections();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = quillet::cli::sectionsJson(sections);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  std::vector<char> buffer(bytes);
  // The writer's time includes allocating and freeing its string, while the limit reuses a buffer
  // made beforehand.
  const double writer = shortestSeconds([&] { benchmark::DoNotOptimize(quillet::cli::sectionsJson(sections)); });
  const double limit = shortestSeconds([&] { benchmark::DoNotOptimize(formatNumbersOnly(sections, buffer)); });
  state.counters["writer_over_limit"] = writer / limit;
  state.counters["writer_over_limit_goal"] = kWriterOverLimitGoal;
}

void BM_TablesJson(benchmark::State& state) {
  TableData table;
  table.kind = "stakecoords";
  for (int c = 0; c < 12; ++c) {
    table.columns.push_back("cell" + std::to_string(c));
    table.labels.push_back("Column " + std::to_string(c));
    table.units.push_back(c % 3 ? "m" : "");
  }
  for (int r = 0; r < 10000; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < 12; ++c)
      row.push_back(c ? std::to_string(1234.567 + r * 0.001 * c) : "K1+" + std::to_string(r));
    table.rows.push_back(row);
  }
  // Three copies of the table, so one call writes 30,000 rows, or 360,000 cells.
  const std::vector<TableData> tables(3, table);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = quillet::cli::tablesJson(tables);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_SectionsJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesJson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
