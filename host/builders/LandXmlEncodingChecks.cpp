// The checks and the one repair a LandXML file's bytes get before the XML reader sees them.
#include "builders/LandXmlEncodingChecks.h"

#include "builders/BuilderErrors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quillet::builders::landxml {
namespace {

// A byte order mark or NUL bytes at the start mean a 16- or 32-bit encoding.
bool isWideEncoding(const QByteArray& data) {
  if (data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE")) return true;
  for (int i = 0; i < std::min(4, data.size()); ++i) {
    if (data.at(i) == '\0') return true;
  }
  return false;
}

// The encoding that the XML declaration names, or empty when it names none.
QByteArray declaredEncoding(const QByteArray& data) {
  if (!data.startsWith("<?xml")) return QByteArray();
  const int end = data.indexOf("?>");
  const QByteArray declaration = data.left(end < 0 ? 0 : end);
  const int key = declaration.indexOf("encoding");
  if (key < 0) return QByteArray();
  const int open = declaration.indexOf('=', key) + 1;
  int begin = open;
  while (begin < declaration.size() &&
         (declaration.at(begin) == ' ' || declaration.at(begin) == '"' || declaration.at(begin) == '\''))
    ++begin;
  int stop = begin;
  while (stop < declaration.size() && declaration.at(stop) != '"' && declaration.at(stop) != '\'') ++stop;
  return declaration.mid(begin, stop - begin);
}

bool eightAsciiBytes(const char* bytes) {
  std::uint64_t eight = 0;
  std::memcpy(&eight, bytes, sizeof eight);
  return (eight & 0x8080808080808080ull) == 0;
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or -1.
int firstInvalidUtf8(const QByteArray& data) {
  const int size = data.size();
  int i = 0;
  while (i < size) {
    // Runs of ASCII, the bulk of any LandXML file, eight bytes at a time.
    if (i + 8 <= size && eightAsciiBytes(data.constData() + i)) {
      i += 8;
      continue;
    }
    const unsigned char lead = static_cast<unsigned char>(data.at(i));
    const int trailing = lead < 0x80           ? 0
                         : (lead >> 5) == 0x6  ? 1
                         : (lead >> 4) == 0xE  ? 2
                         : (lead >> 3) == 0x1E ? 3
                                               : -1;
    if (trailing < 0 || (trailing == 1 && lead < 0xC2) || i + trailing >= size) return i;
    for (int k = 1; k <= trailing; ++k) {
      if ((static_cast<unsigned char>(data.at(i + k)) & 0xC0) != 0x80) return i;
    }
    i += trailing + 1;
  }
  return -1;
}

}  // namespace

QByteArray withSingleCarriageReturns(QByteArray data) {
  if (isWideEncoding(data) || !data.contains("\r\r\n")) return data;
  QByteArray out;
  out.reserve(data.size());
  for (int i = 0; i < data.size(); ++i) {
    if (data.at(i) == '\r' && i + 1 < data.size() && data.at(i + 1) == '\r') continue;
    out.append(data.at(i));
  }
  return out;
}

bool isAsciiSuperset(const QByteArray& data) {
  if (isWideEncoding(data)) return false;
  const QByteArray encoding = declaredEncoding(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
  if (encoding.isEmpty()) return true;
  for (const char* known : {"UTF-8", "ISO-8859-1", "ISO-8859-15", "US-ASCII", "latin1", "windows-1252"}) {
    if (encoding.compare(known, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void checkUtf8(const QByteArray& data, const QString& fileName) {
  if (isWideEncoding(data)) return;
  const QByteArray encoding = declaredEncoding(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
  if (!encoding.isEmpty() && encoding.compare("UTF-8", Qt::CaseInsensitive) != 0) return;
  const int bad = firstInvalidUtf8(data);
  if (bad < 0) return;
  const int line = 1 + static_cast<int>(data.left(bad).count('\n'));
  throw BuildError(
      QStringLiteral("%1:%2: XML: byte 0x%3 is not UTF-8; a file in another encoding must name it in its XML "
                     "declaration, e.g. encoding=\"ISO-8859-1\"")
          .arg(fileName)
          .arg(line)
          .arg(QString::number(static_cast<unsigned char>(data.at(bad)), 16)
                   .toUpper()
                   .rightJustified(2, QLatin1Char('0')))
          .toStdString());
}

}  // namespace quillet::builders::landxml
