// Progress of reading a large LandXML file, handed to whoever shows it: the reader writes nothing
// itself.
#pragma once
#include <QString>

namespace quillet::builders::landxml {

// Told how far the reading of a file has got; the caller decides where, and whether, to show it.
class ReadProgressListener {
 public:
  virtual ~ReadProgressListener() = default;
  // `percent` of `fileName` is read; called each time the whole percentage changes.
  virtual void progressed(const QString& fileName, int percent) = 0;
  // The reading of `fileName` ended (done or failed) after at least one `progressed`.
  virtual void finished(const QString& fileName) = 0;
};

// Tells a listener (none: nobody) of the reading of one file, only for files of at least
// `kMinimumBytes`.
class ReadProgress {
 public:
  ReadProgress(const QString& fileName, qint64 totalBytes, ReadProgressListener* listener);
  ~ReadProgress();  // tells the listener that the reading ended
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  // `bytesRead` of the total are done; tells the listener only when the whole percentage changes.
  void update(qint64 bytesRead);

  static constexpr qint64 kMinimumBytes = 1 << 20;

 private:
  QString fileName_;
  qint64 totalBytes_ = 0;
  ReadProgressListener* listener_ = nullptr;
  int lastPercent_ = -1;
};

}  // namespace quillet::builders::landxml
