// Progress of reading a large LandXML file, handed to the caller's listener.
#include "builders/LandXmlProgress.h"

namespace quillet::builders::landxml {

// Drops the listener up front for small files, which silences both later calls; otherwise update
// reports percentages and the destructor closes the report.
ReadProgress::ReadProgress(const QString& fileName, qint64 totalBytes, ReadProgressListener* listener)
    : fileName_(fileName), totalBytes_(totalBytes), listener_(totalBytes >= kMinimumBytes ? listener : nullptr) {}

ReadProgress::~ReadProgress() {
  // A percentage still at -1 means nothing was reported, so no end is announced.
  if (listener_ && lastPercent_ >= 0) listener_->finished(fileName_);
}

void ReadProgress::update(qint64 bytesRead) {
  if (!listener_ || totalBytes_ <= 0) return;
  const int percent = static_cast<int>(bytesRead * 100 / totalBytes_);
  if (percent == lastPercent_) return;
  lastPercent_ = percent;
  listener_->progressed(fileName_, percent);
}

}  // namespace quillet::builders::landxml
