// Progress of reading a large LandXML file, shown on stderr only when stderr is a terminal.
#pragma once
#include <QString>

namespace quillet::builders::landxml {

class ReadProgress {
 public:
  // Shows nothing for files below `kMinimumBytes` or when stderr is not a terminal.
  ReadProgress(const QString& fileName, qint64 totalBytes);
  ~ReadProgress();  // clears the progress line
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  // `bytesRead` of the total are done; redraws only when the whole percentage changes.
  void update(qint64 bytesRead);

  static constexpr qint64 kMinimumBytes = 1 << 20;

 private:
  QString fileName_;
  qint64 totalBytes_ = 0;
  bool shown_ = false;
  int lastPercent_ = -1;
};

}  // namespace quillet::builders::landxml
