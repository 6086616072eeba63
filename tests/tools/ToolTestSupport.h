// Helpers of the tool tests: running the command line in-process, scratch files, XML checks.
// Header-only: the suite is built from its *Test.cpp files.
#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sstream>
#include <string>
#include <vector>

#include "commands/Cli.h"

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
