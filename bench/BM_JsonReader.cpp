// The tool's JSON readers over big generated files: a project whose terrain is an inline TIN of
// 10^4, 10^5 (and with QUILLET_BENCH_FULL 10^6) points, and sections files of 1,000 and 10,000
// sections in the shape `quillet sections` writes. Besides the time, each case prints the heap
// the read took at its peak and in all, per byte of the file, with the goal for the peak.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "readers/ProjectReader.h"
#include "readers/SectionsFileReader.h"
#include "support/HeapCount.h"

namespace {

constexpr double kPeakGoal = 5.0;  // bytes at the peak per byte of the file

std::string fixed3(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// A project on a straight road whose terrain is a side x side grid of points, two faces a cell,
// one point or face a line as a writer would put them.
std::string projectText(int side) {
  std::string text = "{\n  \"name\": \"bench\",\n  \"alignment\": {\"start\": [0, 0], \"jds\": [], \"end\": [" +
                     std::to_string(side * 10 - 10) + ", 0]},\n  \"terrain\": {\n    \"points\": [\n";
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      text += std::string(i + j ? ",\n" : "") + "      [" + fixed3(i * 10.0) + ", " + fixed3(j * 10.0 - side * 5.0) +
              ", " + fixed3(100.0 + 0.013 * i * j) + "]";
  text += "\n    ],\n    \"faces\": [\n";
  bool first = true;
  for (int i = 0; i + 1 < side; ++i)
    for (int j = 0; j + 1 < side; ++j) {
      const int a = i * side + j;
      const int b = a + side;
      text += std::string(first ? "" : ",\n") + "      [" + std::to_string(a) + ", " + std::to_string(b) + ", " +
              std::to_string(b + 1) + "],\n      [" + std::to_string(a) + ", " + std::to_string(b + 1) + ", " +
              std::to_string(a + 1) + "]";
      first = false;
    }
  return text + "\n    ]\n  }\n}\n";
}

// `count` sections of a 12 m road in a cut: 9 outline points, 8 outline lines, 5 ground points.
std::string sectionsText(int count) {
  std::string text = "{\"sections\": [";
  for (int s = 0; s < count; ++s) {
    const std::string ground = fixed3(2.5 + 0.001 * s);
    text += std::string(s ? ",\n" : "\n") + " {\"stake\": " + std::to_string(s * 10) +
            ", \"centerElevation\": " + fixed3(100.0 + 0.01 * s) +
            ",\n  \"fill\": 0, \"cut\": 46.280144, \"cutStepArea\": 0, \"measured\": true,\n  \"status\": \"ok\", "
            "\"problem\": \"\",\n  \"quantities\": {},\n  \"points\": [[-11.5, " +
            ground +
            "], [-6, -0.135], [-5.25, -0.105], [-3.75, -0.075], [0, 0], [3.75, -0.075], [5.25, -0.105], "
            "[6, -0.135], [11.5, " +
            ground + "]],\n  \"lines\": [";
    for (int l = 0; l < 8; ++l)
      text += std::string(l ? ",\n" : "\n") + "    {\"from\": " + std::to_string(l) +
              ", \"to\": " + std::to_string(l + 1) + ", \"codes\": [19]}";
    text += "],\n  \"ground\": [[-20, " + ground + "], [-11.5, " + ground + "], [0, " + ground + "], [11.5, " + ground +
            "], [20, " + ground + "]]}";
  }
  return text + "\n]}\n";
}

// Writes `text` to a file in a folder of its own for the benchmark's run.
std::string benchFile(const std::string& name, const std::string& text) {
  static QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QString::fromStdString(name));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
    std::abort();
  return path.toStdString();
}

template <class Read>
void runRead(benchmark::State& state, const std::string& file, std::size_t bytes, Read read) {
  if (!quillet::bench::heapCounted()) state.SkipWithError("the heap is counted only with glibc");
  quillet::bench::HeapUse use;
  for (auto _ : state) {
    quillet::bench::markHeap();
    benchmark::DoNotOptimize(read(file));
    use = quillet::bench::heapSinceMark();
  }
  const auto size = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
  state.counters["file_MB"] = size / 1e6;
  state.counters["peak_per_file_byte"] = static_cast<double>(use.peak) / size;
  state.counters["peak_per_file_byte_goal"] = kPeakGoal;
  state.counters["allocated_per_file_byte"] = static_cast<double>(use.allocated) / size;
}

void BM_ProjectReader_InlineTin(benchmark::State& state) {
  const auto side = static_cast<int>(state.range(0));
  const std::string text = projectText(side);
  const std::string file = benchFile("tin" + std::to_string(side) + ".json", text);
  runRead(state, file, text.size(), [](const std::string& f) { return quillet::cli::readProjectFile(f); });
}

void BM_SectionsFileReader(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::string text = sectionsText(count);
  const std::string file = benchFile("sections" + std::to_string(count) + ".json", text);
  runRead(state, file, text.size(), [](const std::string& f) { return quillet::cli::readSectionsFile(f); });
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = std::getenv("QUILLET_BENCH_FULL") != nullptr;
  auto* tin = benchmark::RegisterBenchmark("BM_ProjectReader_InlineTin", BM_ProjectReader_InlineTin);
  tin->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
  if (full) tin->Arg(1000);
  benchmark::RegisterBenchmark("BM_SectionsFileReader", BM_SectionsFileReader)
      ->Arg(1000)
      ->Arg(10000)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
