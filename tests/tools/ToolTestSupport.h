// Helpers of the tool tests: running the command line in-process, scratch files, XML checks.
// Header-only: the suite is built from its *Test.cpp files.
#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/Cli.h"
#include "commands/CliErrors.h"

namespace quillet::test {

// What one in-process run of the tool gave.
struct CliRun {
  int code = -99;  // sentinel: not run
  std::string out;
  std::string err;
};

inline CliRun runCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliRun r;
  r.code = quillet::cli::run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The alignment member of a project: 100 m of straight along +X from the origin. Wrap in braces,
// with any further members.
inline const std::string kStraightAlignmentMember = R"("alignment": {"start": [0, 0], "jds": [], "end": [100, 0]})";

// The diagnostic line ("quillet: FILE:LINE: problem") of the input error that `step` throws, or
// "<no error>" when it throws none.
inline std::string diagnosticOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const quillet::cli::InputError& e) {
    return e.diagnostic();
  }
  return "<no error>";
}

// The members of a project, 40 m of straight along +X with a level grade line 1 m above flat
// ground at 100 m and a two-lane road with level bands and 1:1.5 fill slopes, sections every 20 m:
// every section is a trapezoid of fill 12 m wide at the top and 12 + 2 * 1.5 = 15 m at the bottom,
// (12 + 15) / 2 * 1 = 13.5 m2. Wrap in braces, after any further members.
inline const char* const kFlatFillMembers = R"(
  "alignment": {"start": [0, 0], "jds": [], "end": [40, 0]},
  "profile": {"points": [{"stake": 0, "elevation": 101}, {"stake": 40, "elevation": 101}]},
  "terrain": {"points": [[-50, -50, 100], [250, -50, 100], [250, 50, 100], [-50, 50, 100]],
              "faces": [[0, 1, 2], [0, 2, 3]]},
  "road": {"segments": [{"from": 0, "to": 40, "scheme": "twoLane",
             "layout": {"laneSlope": 0, "hardShoulderSlope": 0, "softShoulderSlope": 0}}],
           "slopes": {"fill": {"ratio": 1.5}, "cut": {"ratio": 1.0}}},
  "sections": {"every": 20})";

// Writes `text` to `name` in `dir`; returns its path.
inline std::string writeFile(const QTemporaryDir& dir, const std::string& name, const std::string& text) {
  const QString path = dir.filePath(QString::fromStdString(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text.data(), static_cast<qint64>(text.size()));
  return path.toStdString();
}

inline std::string readFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll().toStdString();
}

// True when `text` parses as XML from start to end.
inline bool wellFormedXml(const std::string& text) {
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  while (!xml.atEnd()) xml.readNext();
  return !xml.hasError();
}

}  // namespace quillet::test
