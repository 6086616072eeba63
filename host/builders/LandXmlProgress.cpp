// Progress of reading a large LandXML file, shown on stderr only when stderr is a terminal.
#include "builders/LandXmlProgress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define QUILLET_ISATTY _isatty
#define QUILLET_FILENO _fileno
#else
#include <unistd.h>
#define QUILLET_ISATTY isatty
#define QUILLET_FILENO fileno
#endif

namespace quillet::builders::landxml {

ReadProgress::ReadProgress(const QString& fileName, qint64 totalBytes)
    : fileName_(fileName),
      totalBytes_(totalBytes),
      shown_(totalBytes >= kMinimumBytes && QUILLET_ISATTY(QUILLET_FILENO(stderr)) != 0) {}

ReadProgress::~ReadProgress() {
  if (shown_ && lastPercent_ >= 0) std::fprintf(stderr, "\r\033[K");
}

void ReadProgress::update(qint64 bytesRead) {
  if (!shown_ || totalBytes_ <= 0) return;
  const int percent = static_cast<int>(bytesRead * 100 / totalBytes_);
  if (percent == lastPercent_) return;
  lastPercent_ = percent;
  std::fprintf(stderr, "\rreading %s: %d%%", fileName_.toLocal8Bit().constData(), percent);
  std::fflush(stderr);
}

}  // namespace quillet::builders::landxml
