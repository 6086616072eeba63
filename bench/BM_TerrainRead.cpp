// Reading terrain from LandXML: the reader on the M3 road's surveyed TIN and on a generated TIN of
// 10^6 triangles, in MB/s beside the limit (the same bytes read from the file and split into
// numbers with std::from_chars, no XML), and the whole import (the reader, then the TIN built) beside
// them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "builders/LandXmlParser.h"
#include "builders/LandXmlProject.h"

namespace {

// The reader is to reach at least this share of the limit's speed.
constexpr double kGoalSpeedOverLimit = 0.5;
constexpr int kPasses = 5;

template <typename Work>
double secondsFor(Work&& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string m3TerrainPath() { return QUILLET_SOURCE_DIR "/examples/m3-road/M3_Terrain.mm.xml"; }

// A TIN over a grid of 1000 by 500 cells (10^6 triangles) with rolling ground and a little
// deterministic noise, written as exporters write it: northing, easting and elevation with six
// decimals, one point or face per line.
std::string generatedTin() {
  constexpr int kColumns = 1000, kRows = 500;
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
      "  <Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\"/></Units>\n"
      "  <Surfaces>\n    <Surface name=\"generated\">\n      <Definition surfType=\"TIN\">\n        <Pnts>\n";
  std::uint32_t noise = 12345u;
  char line[160];
  const auto id = [&](int column, int row) { return row * (kColumns + 1) + column + 1; };
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column <= kColumns; ++column) {
      noise = noise * 1664525u + 1013904223u;
      const double east = 21530000.0 + 2.5 * column, north = 6782000.0 + 2.5 * row;
      const double z = 20.0 + 4.0 * std::sin(column / 40.0) * std::cos(row / 30.0) + (noise >> 8) * 1e-9;
      std::snprintf(line, sizeof line, "          <P id=\"%d\">%.6f %.6f %.6f</P>\n", id(column, row), north, east, z);
      text += line;
    }
  }
  text += "        </Pnts>\n        <Faces>\n";
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int a = id(column, row), b = id(column + 1, row), c = id(column + 1, row + 1), d = id(column, row + 1);
      std::snprintf(line, sizeof line, "          <F>%d %d %d</F>\n          <F>%d %d %d</F>\n", a, b, c, a, c, d);
      text += line;
    }
  }
  return text + "        </Faces>\n      </Definition>\n    </Surface>\n  </Surfaces>\n</LandXML>\n";
}

// The generated TIN's file in the temporary directory, written when first asked for and removed
// when the program ends.
struct GeneratedTinFile {
  GeneratedTinFile() : path(QDir::temp().filePath(QStringLiteral("quillet-bench-tin-1e6.xml")).toStdString()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << generatedTin();
  }
  ~GeneratedTinFile() { std::remove(path.c_str()); }
  GeneratedTinFile(const GeneratedTinFile&) = delete;
  GeneratedTinFile& operator=(const GeneratedTinFile&) = delete;
  std::string path;
};

const std::string& generatedTinPath() {
  static const GeneratedTinFile file;
  return file.path;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isNumberByte(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

// The limit: the file's bytes read and every run of number characters converted; returns the sum
// of the numbers, so that none of the work can be left out.
double numbersOfFile(const std::string& path) {
  const std::string bytes = fileBytes(path);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  double sum = 0.0;
  while (p < end) {
    if (!isNumberByte(*p)) {
      ++p;
      continue;
    }
    const char* const begin = p;
    while (p < end && isNumberByte(*p)) ++p;
    double value = 0.0;
    if (std::from_chars(begin, p, value).ec == std::errc()) sum += value;
  }
  return sum;
}

std::size_t fileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<std::size_t>(in.tellg());
}

// The shortest of a few passes of the limit, the reader and the whole import, taken in turns so
// that a pause of the machine during one pass does not show as a ratio.
void BM_TerrainRead(benchmark::State& state, const std::string& (*path)()) {
  const std::string& file = path();
  const QString name = QString::fromStdString(file);
  double limit = 0.0, reader = 0.0, import = 0.0;
  std::size_t triangles = 0;
  for (auto _ : state) {
    for (int pass = 0; pass < kPasses; ++pass) {
      const double l = secondsFor([&] { benchmark::DoNotOptimize(numbersOfFile(file)); });
      const double r = secondsFor([&] {
        const auto document = quillet::builders::landxml::parseLandXmlFile(name);
        triangles = document.surfaces.empty() ? 0 : document.surfaces.front().faces.size();
        benchmark::DoNotOptimize(triangles);
      });
      const double i =
          secondsFor([&] { benchmark::DoNotOptimize(quillet::builders::readLandXml(name).surfaces.size()); });
      limit = pass == 0 ? l : std::min(limit, l);
      reader = pass == 0 ? r : std::min(reader, r);
      import = pass == 0 ? i : std::min(import, i);
    }
  }
  const double megabytes = static_cast<double>(fileSize(file)) / 1e6;
  state.counters["MB"] = megabytes;
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["limit_MB_per_s"] = megabytes / limit;
  state.counters["reader_MB_per_s"] = megabytes / reader;
  state.counters["import_MB_per_s"] = megabytes / import;
  state.counters["reader_speed_over_limit"] = limit / reader;
  state.counters["reader_speed_over_limit_goal"] = kGoalSpeedOverLimit;
}

const std::string& m3Terrain() {
  static const std::string path = m3TerrainPath();
  return path;
}

void registerFiles() {
  for (auto [name, path] :
       {std::pair{"BM_TerrainRead/M3", &m3Terrain}, std::pair{"BM_TerrainRead/generated_1e6", &generatedTinPath}}) {
    benchmark::RegisterBenchmark(name, BM_TerrainRead, path)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerFiles();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
