// The limits of every input, and reading an input file within them.
#include "builders/InputLimits.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>

#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

// Reads a whole input file under a size limit that an environment variable can lower. The limit is
// looked up for each file, compared with the reported size before the file is opened, and checked
// again as the pieces arrive. Problems end in BuildError, naming the file or the variable.
[[noreturn]] void fail(const QString& path, const std::string& problem) {
  throw BuildError(path.toStdString() + ": " + problem);
}

// Returns 0 for text that is not an acceptable size, which maxInputBytes turns into an error.
long long parsedSize(const QString& text) {
  QString digits = text.trimmed();
  long long unit = 1;
  const QChar suffix = digits.isEmpty() ? QChar() : digits.back().toUpper();
  if (suffix == QLatin1Char('K') || suffix == QLatin1Char('M') || suffix == QLatin1Char('G')) {
    unit = suffix == QLatin1Char('K') ? 1024LL : suffix == QLatin1Char('M') ? 1024LL * 1024 : 1024LL * 1024 * 1024;
    digits.chop(1);
  }
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok);
  // Dividing the limit by the unit, before multiplying, rules out overflow. For G the quotient is
  // 2, so 2G passes and 3G is refused.
  if (!ok || value == 0 || value > static_cast<qulonglong>(kDefaultMaxInputBytes / unit)) return 0;
  return static_cast<long long>(value) * unit;
}

}  // namespace

long long maxInputBytes() {
  const char* text = std::getenv(kMaxInputSizeVariable);
  // A variable that is set but empty counts as not set.
  if (!text || !*text) return kDefaultMaxInputBytes;
  const long long limit = parsedSize(QString::fromLocal8Bit(text));
  if (limit == 0)
    throw BuildError(std::string(kMaxInputSizeVariable) +
                     ": expected a size from 1 to 2G (bytes, or with K, M or G), got '" + text + "'");
  return limit;
}

QByteArray readInputFile(const QString& path) {
  const long long limit = maxInputBytes();
  const QFileInfo info(path);
  if (!info.exists()) fail(path, "cannot open: it does not exist");
  // A device or a FIFO could deliver without end; only regular files are read.
  if (!info.isFile()) fail(path, "cannot open: it is not a regular file");
  const std::string limitText = std::to_string(limit) + " bytes (" + kMaxInputSizeVariable + ")";
  if (info.size() >= limit)
    fail(path, "the file is " + std::to_string(info.size()) + " bytes; input files must be smaller than " + limitText);
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) fail(path, "cannot open: " + in.errorString().toStdString());
  // Read in pieces and no more than the limit, even from a file that grows while it is read.
  constexpr qint64 kPiece = 1 << 20;
  QByteArray bytes;
  // The cast fits: the size is below the limit, which is at most 2^31.
  bytes.reserve(static_cast<int>(info.size()));
  for (;;) {
    const QByteArray piece = in.read(kPiece);
    // An empty piece means the end of the file or a read error, so the error state is tested after
    // the loop.
    if (piece.isEmpty()) break;
    // Tested before appending, and summed as long long so that the addition cannot overflow an
    // int.
    if (bytes.size() + static_cast<long long>(piece.size()) >= limit)
      fail(path, "the file grew while it was read; input files must be smaller than " + limitText);
    bytes += piece;
  }
  if (in.error() != QFileDevice::NoError) fail(path, "cannot read the file: " + in.errorString().toStdString());
  return bytes;
}

// Only words the message; comparing and throwing are up to the caller. For example: "20001 stakes
// are more than the limit of 20000 stakes per run".
std::string tooManyText(std::size_t count, std::size_t limit, const std::string& what, const std::string& owner) {
  return std::to_string(count) + " " + what + " are more than the limit of " + std::to_string(limit) + " " + what +
         " per " + owner;
}

}  // namespace quillet::builders
