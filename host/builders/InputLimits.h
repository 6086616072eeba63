// The limits that every input is held to before memory is taken for it: file size, nesting, and
// the counts of elements, points, faces and stakes. Each message names its limit.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

namespace quillet::builders {

// Input files are read whole; by default one must be smaller than 2 GiB, the most one read can
// hold. The environment variable QUILLET_MAX_INPUT_SIZE sets a lower limit (bytes, or with a
// suffix K, M or G for KiB, MiB, GiB).
constexpr long long kDefaultMaxInputBytes = 2147483648LL;
constexpr const char* kMaxInputSizeVariable = "QUILLET_MAX_INPUT_SIZE";

// Objects and arrays nested in a JSON file, the root object counted.
constexpr int kMaxJsonDepth = 256;

// Stakes of one run (sections or table rows), cross sections of one file.
constexpr std::size_t kMaxStakes = 20000;
// Elements (or intersection points) of one alignment, grade points of one profile.
constexpr std::size_t kMaxAlignmentElements = 100000;
constexpr std::size_t kMaxProfilePoints = 100000;
// Points and faces of one terrain surface: 10^7 points, 2 * 10^7 triangles.
constexpr std::size_t kMaxTerrainPoints = 10000000;
constexpr std::size_t kMaxTerrainFaces = 20000000;
// Points of one line of a cross section (a ground line, an outline).
constexpr std::size_t kMaxSectionPoints = 100000;

// The plan extent of one terrain surface, metres: wider than any projected coordinate zone.
constexpr double kMaxTerrainExtent = 1.0e7;
// The largest station magnitude, metres (a million kilometres).
constexpr double kMaxStation = 1.0e9;
// The largest curvature times length of one clothoid: a transition from a straight that turns a
// full circle has 4 pi.
constexpr double kMaxClothoidCurvatureLength = 12.566370614359172;

// The size limit in force: kDefaultMaxInputBytes, or what QUILLET_MAX_INPUT_SIZE says. Throws
// BuildError naming the variable for a value that is not a size from 1 byte to the default.
long long maxInputBytes();

// The whole file at `path`. Throws BuildError "PATH: problem" for a path that is not a regular
// file (a device, a FIFO, a folder), a file at or over the size limit, or one that cannot be read.
QByteArray readInputFile(const QString& path);

// "more than LIMIT WHAT (the limit of WHAT per OWNER)", for a count beyond its limit.
std::string tooManyText(std::size_t count, std::size_t limit, const std::string& what, const std::string& owner);

}  // namespace quillet::builders
