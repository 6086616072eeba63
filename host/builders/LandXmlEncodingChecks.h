// The checks and the one repair a LandXML file's bytes get before the XML reader sees them: its
// encoding and its line ends.
#pragma once
#include <QByteArray>
#include <QString>

namespace quillet::builders::landxml {

// Some exporters end lines with CR CR LF. The XML reader counts that as two lines, every editor and
// grep as one; dropping the CR that precedes another CR keeps the reported lines where users look.
// Only whitespace between elements changes. Files in a 16- or 32-bit encoding are returned as given.
QByteArray withSingleCarriageReturns(QByteArray data);

// A file read as UTF-8 (no byte order mark, no other declared encoding) must be UTF-8; the XML
// reader notices a stray byte but reports it at the start of its read-ahead, so the line of the
// byte is found here. Throws BuildError "FILE:LINE: XML: byte 0x.. is not UTF-8; ...".
void checkUtf8(const QByteArray& data, const QString& fileName);

// True when every ASCII byte of the file stands for that ASCII character: UTF-8 (the default, with
// or without a byte order mark) and the declared single-byte encodings that extend ASCII.
bool isAsciiSuperset(const QByteArray& data);

}  // namespace quillet::builders::landxml
