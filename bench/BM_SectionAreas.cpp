// Fill and cut of generated sections: the library's CalcSectionsArea beside the peer (one GEOS
// polygon intersection) and the limit (a one-pass sweep), with the time ratios per size, the share
// of the library's time that the stand-in host takes to answer it (with the ratios of the
// library's own work, that time left out, and the least the ratios could be with those answers),
// and a check that all three agree on every section; and CalcSectionsArea with the cut-step area
// on road sections whose steps the cut-step driver has made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/RoadSectionUtils.h"
#include "Quillet/detail/DealSectionsCutStep.h"
#include "Quillet/detail/SectionLines.h"
#include "support/GeosPeer.h"
#include "support/ReferenceKernel.h"
#include "support/SectionArrays.h"
#include "support/SectionCases.h"

namespace {

using quillet::bench::FillCut;
using quillet::bench::SectionShape;
constexpr auto kEarthwork = static_cast<pavix::ISectionLine::ECode>(19);
constexpr auto kCutStep = static_cast<pavix::ISectionLine::ECode>(48);
constexpr int kRatioPasses = 5;
// The largest time ratios that the library is to keep, its host's answers included.
constexpr double kGoalOverPeer = 0.1;
constexpr double kGoalOverLimit = 4.0;

struct Workload {
  std::vector<SectionShape> shapes;
  pavix::CRBSectionArr sections;
};

template <class Make>
Workload makeWorkload(int sectionCount, Make make) {
  Workload w;
  w.shapes.reserve(static_cast<std::size_t>(sectionCount));
  for (int i = 0; i < sectionCount; ++i) w.shapes.push_back(make(static_cast<std::uint32_t>(i)));
  w.sections = quillet::bench::buildSectionArray(w.shapes);
  return w;
}

template <class F>
double secondsFor(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool agrees(double a, double b) { return std::fabs(a - b) <= 1e-4 || std::fabs(a - b) <= 1e-3 * std::fabs(b); }

// The library's stored fill and cut of a section, less the cut-step area where one is stored.
FillCut storedFillCut(const pavix::CRBSection& section) {
  const double step = section.GetDigArea(kCutStep).value_or(0.0f);
  return {section.GetFillArea(kEarthwork).value_or(-1.0f) - step,
          section.GetDigArea(kEarthwork).value_or(-1.0f) - step};
}

// The first section on which the library, the peer and the limit disagree, or -1. The peer is
// left out when it is empty.
int firstDisagreement(const Workload& w, const std::vector<FillCut>& peer, const std::vector<FillCut>& limit) {
  for (std::size_t i = 0; i < w.sections.size(); ++i) {
    const FillCut library = storedFillCut(w.sections[i]);
    if (!agrees(library.fill, limit[i].fill) || !agrees(library.cut, limit[i].cut)) return static_cast<int>(i);
    if (!peer.empty() && (!agrees(peer[i].fill, limit[i].fill) || !agrees(peer[i].cut, limit[i].cut)))
      return static_cast<int>(i);
  }
  return -1;
}

// What the library has to ask the stand-in host for, alone, asked as the library asks it: every
// section's ground line and the codes of its lines. The time it takes is part of the library's
// time but not of its own work.
void hostReads(const pavix::CRBSectionArr& sections) {
  std::vector<CRdVec2d> ground;
  std::vector<const pavix::ISectionLine*> outline;
  std::size_t outlineLines = 0;
  for (const pavix::CRBSection& s : sections) {
    s.GetSurfaceLine(ground);
    pavix::detail::linesWithCode(s, kEarthwork, outline);
    outlineLines += outline.size();
  }
  benchmark::DoNotOptimize(outlineLines);
}

std::vector<FillCut> limitAreas(const Workload& w) {
  std::vector<FillCut> limit(w.shapes.size());
  for (std::size_t i = 0; i < w.shapes.size(); ++i)
    limit[i] = quillet::bench::referenceFillCut(w.shapes[i].outline, w.shapes[i].ground);
  return limit;
}

void BM_RoadSectionUtils_CalcSectionsArea(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  const int groundPoints = static_cast<int>(state.range(1));
  const int crossings = static_cast<int>(state.range(2));
  Workload w = makeWorkload(sectionCount, [&](std::uint32_t seed) {
    return quillet::bench::makeSectionShape(groundPoints, crossings, seed);
  });
  for (auto _ : state) benchmark::DoNotOptimize(pavix::RoadSectionUtils::CalcSectionsArea(w.sections, false));

  // The ratios come from the shortest of a few passes of each on the same sections, taken in
  // turns, so that a pause of the machine during one pass does not show as a ratio.
  const quillet::bench::GeosPeer geos;
  std::vector<FillCut> peer(w.shapes.size());
  std::vector<FillCut> limit;
  double library = 0.0, peerSeconds = 0.0, limitSeconds = 0.0, host = 0.0;
  for (int pass = 0; pass < kRatioPasses; ++pass) {
    const auto keepShortest = [pass](double& best, double seconds) { best = pass == 0 ? seconds : std::min(best, seconds); };
    keepShortest(library, secondsFor([&] { pavix::RoadSectionUtils::CalcSectionsArea(w.sections, false); }));
    keepShortest(peerSeconds, secondsFor([&] {
      for (std::size_t i = 0; i < w.shapes.size(); ++i) peer[i] = geos.fillCut(w.shapes[i].outline, w.shapes[i].ground);
    }));
    keepShortest(limitSeconds, secondsFor([&] { limit = limitAreas(w); }));
    keepShortest(host, secondsFor([&] { hostReads(w.sections); }));
  }
  const int bad = firstDisagreement(w, peer, limit);
  if (bad >= 0) state.SkipWithError(("results disagree on section " + std::to_string(bad)).c_str());
  state.counters["us_per_section"] = 1e6 * library / sectionCount;
  state.counters["library_over_peer"] = library / peerSeconds;
  state.counters["library_over_limit"] = library / limitSeconds;
  state.counters["library_over_peer_goal"] = kGoalOverPeer;
  state.counters["library_over_limit_goal"] = kGoalOverLimit;
  state.counters["host_share"] = host / library;
  // The library's own work: its time less the time the stand-in host takes to answer it.
  state.counters["own_over_peer"] = (library - host) / peerSeconds;
  state.counters["own_over_limit"] = (library - host) / limitSeconds;
  // The least the ratios could be with these host answers: the library's own work as fast as the
  // limit itself, the time to ask the host left as it is.
  state.counters["floor_over_peer"] = (host + limitSeconds) / peerSeconds;
  state.counters["floor_over_limit"] = (host + limitSeconds) / limitSeconds;
  state.SetItemsProcessed(state.iterations() * sectionCount);
}

// Road sections whose cut steps the driver has added; the fill and cut less the stored cut-step
// area must still agree with the limit.
void BM_RoadSectionUtils_CalcSectionsAreaWithCutSteps(benchmark::State& state) {
  const int sectionCount = static_cast<int>(state.range(0));
  const int groundPoints = static_cast<int>(state.range(1));
  Workload w = makeWorkload(sectionCount,
                            [&](std::uint32_t seed) { return quillet::bench::makeRoadSection(groundPoints, seed); });
  pavix::DigStepHandler::DealSectionsCutStep(quillet::bench::benchCutSteps(true), w.sections);
  for (auto _ : state) benchmark::DoNotOptimize(pavix::RoadSectionUtils::CalcSectionsArea(w.sections, true));

  std::size_t stepLines = 0;
  for (const pavix::CRBSection& s : w.sections) {
    for (const auto& line : s.GetLines()) stepLines += line && line->HasCode(kCutStep);
  }
  const int bad = firstDisagreement(w, {}, limitAreas(w));
  if (bad >= 0) state.SkipWithError(("results disagree with the limit on section " + std::to_string(bad)).c_str());
  const double library = secondsFor([&] { pavix::RoadSectionUtils::CalcSectionsArea(w.sections, true); });
  state.counters["us_per_section"] = 1e6 * library / sectionCount;
  state.counters["step_lines_per_section"] = static_cast<double>(stepLines) / sectionCount;
  state.SetItemsProcessed(state.iterations() * sectionCount);
}

void registerSizes() {
  const bool full = quillet::bench::fullRun();
  auto* bm = benchmark::RegisterBenchmark("BM_RoadSectionUtils_CalcSectionsArea", BM_RoadSectionUtils_CalcSectionsArea)
                 ->ArgNames({"sections", "ground", "crossings"})
                 ->Unit(benchmark::kMillisecond);
  for (int sections : {100, 1000, 10000}) bm->Args({sections, 50, 2});
  if (full) bm->Args({100000, 50, 2});
  for (int ground : {50, 500, 5000}) bm->Args({full ? 1000 : 200, ground, 2});
  for (int crossings : {0, 1, 2, 3, 5, 10, 20}) bm->Args({1000, 200, crossings});

  auto* steps = benchmark::RegisterBenchmark("BM_RoadSectionUtils_CalcSectionsAreaWithCutSteps",
                                             BM_RoadSectionUtils_CalcSectionsAreaWithCutSteps)
                    ->ArgNames({"sections", "ground"})
                    ->Unit(benchmark::kMillisecond);
  for (int sections : {100, 1000, 10000}) steps->Args({sections, 200});
  if (full) steps->Args({100000, 200});
  for (int ground : {50, 500, 5000}) steps->Args({full ? 1000 : 200, ground});
}

}  // namespace

int main(int argc, char** argv) {
  registerSizes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
