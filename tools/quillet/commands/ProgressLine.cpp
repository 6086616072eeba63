// The line on stderr that shows how far the reading of a large input file has got.
#include "commands/ProgressLine.h"

#include <ostream>

namespace quillet::cli {

void ProgressLine::progressed(const QString& fileName, int percent) {
  if (!ctx_.progress) return;
  ctx_.err << "\rreading " << fileName.toLocal8Bit().constData() << ": " << percent << "%" << std::flush;
}

void ProgressLine::finished(const QString&) {
  if (ctx_.progress) ctx_.err << "\r\033[K" << std::flush;
}

}  // namespace quillet::cli
