// Fill and cut of generated sections: the library's CalcSectionsArea beside the peer (GEOS
// polygon differences) and the limit (a one-pass sweep), with the time ratios per size and a check
// that all three agree on every section.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"
#include "support/GeosPeer.h"
#include "support/ReferenceKernel.h"
#include "support/SectionCases.h"

namespace {

using quillet::bench::FillCut;
using quillet::bench::SectionShape;
constexpr auto kEarthwork = static_cast<pavix::ISectionLine::ECode>(19);

struct Workload {
  std::vector<SectionShape> shapes;
  pavix::CRBSectionArr sections;
};

Workload makeWorkload(int sectionCount, int groundPoints, int crossings) {
  Workload w;
  w.shapes.reserve(static_cast<std::size_t>(sectionCount));
  w.sections.reserve(static_cast<std::size_t>(sectionCount));
  for (int i = 0; i < sectionCount; ++i) {
    w.shapes.push_back(quillet::bench::makeSectionShape(groundPoints, crossings, static_cast<std::uint32_t>(i)));
    quillet::builders::SectionDescription d;
    d.stake = 20.0 * i;
    d.outline = w.shapes.back().outline;
    d.ground = w.shapes.back().ground;
    w.sections.push_back(quillet::builders::buildSection(d));
  }
  return w;
}

template <class F>
double secondsFor(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool agrees(double a, double b) { return std::fabs(a - b) <= 1e-4 || std::fabs(a - b) <= 1e-3 * std::fabs(b); }

// The first section on which the three disagree, or -1.
int firstDisagreement(const Workload& w, const std::vector<FillCut>& peer, const std::vector<FillCut>& limit) {
  for (std::size_t i = 0; i < w.sections.size(); ++i) {
    const float fill = w.sections[i].GetFillArea(kEarthwork).value_or(-1.0f);
    const float cut = w.sections[i].GetDigArea(kEarthwork).value_or(-1.0f);
    if (!agrees(fill, limit[i].fill) || !agrees(cut, limit[i].cut) || !agrees(peer[i].fill, limit[i].fill) ||
        !agrees(peer[i].cut, limit[i].cut))
      return static_cast<int>(i);
  }
  return -1;
}

void BM_CalcSectionsArea(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  Workload w = makeWorkload(sectionCount, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) benchmark::DoNotOptimize(pavix::RoadSectionUtils::CalcSectionsArea(w.sections, false));

  // One timed pass of each on the same sections for the ratios.
  const quillet::bench::GeosPeer geos;
  std::vector<FillCut> peer(w.shapes.size());
  std::vector<FillCut> limit(w.shapes.size());
  const double library = secondsFor([&] { pavix::RoadSectionUtils::CalcSectionsArea(w.sections, false); });
  const double peerSeconds = secondsFor([&] {
    for (std::size_t i = 0; i < w.shapes.size(); ++i) peer[i] = geos.fillCut(w.shapes[i].outline, w.shapes[i].ground);
  });
  const double limitSeconds = secondsFor([&] {
    for (std::size_t i = 0; i < w.shapes.size(); ++i)
      limit[i] = quillet::bench::referenceFillCut(w.shapes[i].outline, w.shapes[i].ground);
  });
  const int bad = firstDisagreement(w, peer, limit);
  if (bad >= 0) state.SkipWithError(("results disagree on section " + std::to_string(bad)).c_str());
  state.counters["us_per_section"] = 1e6 * library / sectionCount;
  state.counters["library_over_peer"] = library / peerSeconds;
  state.counters["library_over_limit"] = library / limitSeconds;
  state.SetItemsProcessed(state.iterations() * sectionCount);
}

bool fullRun() {
  const char* full = std::getenv("QUILLET_BENCH_FULL");
  return full && std::string(full) == "1";
}

void registerSizes() {
  auto* bm = benchmark::RegisterBenchmark("BM_CalcSectionsArea", BM_CalcSectionsArea)
                 ->ArgNames({"sections", "ground", "crossings"})
                 ->Unit(benchmark::kMillisecond);
  for (int sections : {100, 1000, 10000}) bm->Args({sections, 50, 2});
  if (fullRun()) bm->Args({100000, 50, 2});
  for (int ground : {50, 500, 5000}) bm->Args({fullRun() ? 1000 : 200, ground, 2});
  for (int crossings : {0, 1, 2, 3, 5, 10, 20}) bm->Args({1000, 200, crossings});
}

}  // namespace

int main(int argc, char** argv) {
  registerSizes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
