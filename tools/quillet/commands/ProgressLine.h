// The line on stderr that shows how far the reading of a large input file has got, when stderr is
// a terminal.
#pragma once
#include "builders/LandXmlProgress.h"
#include "commands/CliContext.h"

namespace quillet::cli {

// Draws "reading FILE: N%" over itself on ctx.err and clears it when the reading ends; shows
// nothing unless ctx.progress.
class ProgressLine : public builders::landxml::ReadProgressListener {
 public:
  explicit ProgressLine(const CliContext& ctx) : ctx_(ctx) {}
  void progressed(const QString& fileName, int percent) override;
  void finished(const QString& fileName) override;

 private:
  const CliContext& ctx_;
};

}  // namespace quillet::cli
