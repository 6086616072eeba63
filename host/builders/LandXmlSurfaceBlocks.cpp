// The points and faces blocks of TIN surfaces, read straight from a file's bytes.
//
// A block is read here when it has this shape, and left to the XML reader otherwise:
//   <Pnts> then, separated by blanks and line ends (LF or CR LF), elements <P id="12">N E Z</P>,
//   then </Pnts>; the same for <Faces> with <F>A B C</F>. A start tag holds attributes written
//   name="value" (printable ASCII, no '<', '&' or quote in the value; none twice; none of the
//   xml family, which could change the namespace), separated by blanks, on one line. The text holds
//   the values separated by blanks and line ends. Every value must read as the XML reader's path
//   reads it without complaint (ids as 64-bit integers, three finite numbers or ids per element),
//   and no block may hold more points or faces than a surface may have.
// The line of an element is the line of its start tag, as the XML reader counts lines.
#include "builders/LandXmlSurfaceBlocks.h"

#include "builders/InputLimits.h"
#include "builders/LandXmlEncodingChecks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace quillet::builders::landxml {
namespace {

// Longer numbers are left to the XML reader's path, which may round them its own way.
constexpr std::size_t kLongestNumber = 40;
constexpr std::size_t kMostAttributes = 16;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameByte(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '-'; }
bool isValueByte(char c) { return c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != '"'; }
// A value's bytes: whatever is not one of these ends it, and is refused unless it is a separator.
bool isNumberByte(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '+' || c == '-'; }

bool startsWithXml(std::string_view name) {
  return name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
}

// A whole token as a finite number that stays finite in metres, or nothing.
std::optional<double> numberOf(std::string_view token) {
  if (token.size() > kLongestNumber) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (!std::isfinite(value) || !std::isfinite(value * kLargestUnitInMetres)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> idOf(std::string_view token) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// One element of a block as written: its attributes and the tokens of its text.
struct ElementText {
  std::array<std::pair<std::string_view, std::string_view>, kMostAttributes> attributes{};
  std::size_t attributeCount = 0;
  std::array<std::string_view, 4> tokens{};  // a fourth one marks too many
  std::size_t tokenCount = 0;
  qint64 line = 0;

  std::string_view attribute(std::string_view name) const {
    for (std::size_t i = 0; i < attributeCount; ++i)
      if (attributes[i].first == name) return attributes[i].second;
    return {};
  }
};

// Walks the bytes of one block; every read returns false where the block leaves the shape above.
class BlockScanner {
 public:
  BlockScanner(const char* at, const char* end, qint64 line) : p_(at), end_(end), line_(line) {}

  const char* at() const { return p_; }
  qint64 line() const { return line_; }

  bool literal(std::string_view text) {
    if (static_cast<std::size_t>(end_ - p_) < text.size() || std::memcmp(p_, text.data(), text.size()) != 0)
      return false;
    p_ += text.size();
    return true;
  }

  // Blanks and line ends; false on a carriage return that does not end a line.
  bool space() {
    while (p_ < end_) {
      if (isBlank(*p_)) {
        ++p_;
      } else if (*p_ == '\n') {
        ++p_;
        ++line_;
      } else if (*p_ == '\r') {
        if (p_ + 1 >= end_ || p_[1] != '\n') return false;
        p_ += 2;
        ++line_;
      } else {
        break;
      }
    }
    return true;
  }

  // `<NAME attributes>text</NAME>` where `open` is "<NAME" and `close` "</NAME>".
  bool element(std::string_view open, std::string_view close, ElementText& e) {
    e.line = line_;
    if (!literal(open) || !attributes(e)) return false;
    e.tokenCount = 0;
    while (true) {
      if (!space()) return false;
      if (p_ < end_ && *p_ == '<') return literal(close);
      const char* begin = p_;
      while (p_ < end_ && isNumberByte(*p_)) ++p_;
      if (p_ == begin) return false;
      if (e.tokenCount == e.tokens.size()) return false;
      const std::string_view token(begin, static_cast<std::size_t>(p_ - begin));
      // A comment must not hold "--": the block may stand inside one.
      if (token.find("--") != std::string_view::npos) return false;
      e.tokens[e.tokenCount++] = token;
    }
  }

 private:
  // The attributes up to and past the tag's '>'.
  bool attributes(ElementText& e) {
    e.attributeCount = 0;
    while (true) {
      const char* blanks = p_;
      while (p_ < end_ && isBlank(*p_)) ++p_;
      if (p_ < end_ && *p_ == '>') {
        ++p_;
        return true;
      }
      if (p_ == blanks || p_ >= end_ || !(isLetter(*p_) || *p_ == '_')) return false;
      const char* name = p_;
      while (p_ < end_ && isNameByte(*p_)) ++p_;
      const std::string_view attributeName(name, static_cast<std::size_t>(p_ - name));
      if (startsWithXml(attributeName) || !literal("=\"")) return false;
      const char* value = p_;
      while (p_ < end_ && isValueByte(*p_)) ++p_;
      const std::string_view attributeValue(value, static_cast<std::size_t>(p_ - value));
      if (!literal("\"")) return false;
      if (e.attributeCount == kMostAttributes ||
          std::any_of(e.attributes.begin(), e.attributes.begin() + static_cast<std::ptrdiff_t>(e.attributeCount),
                      [&](const auto& a) { return a.first == attributeName; }))
        return false;
      e.attributes[e.attributeCount++] = {attributeName, attributeValue};
    }
  }

  const char* p_;
  const char* end_;
  qint64 line_;
};

std::optional<SurfacePoint> pointOf(const ElementText& e) {
  const std::string_view idText = e.attribute("id");
  if (idText.empty() || e.tokenCount != 3) return std::nullopt;
  const std::optional<std::int64_t> id = idOf(idText);
  const std::optional<double> north = numberOf(e.tokens[0]);
  const std::optional<double> east = numberOf(e.tokens[1]);
  const std::optional<double> z = numberOf(e.tokens[2]);
  if (!id || !north || !east || !z) return std::nullopt;
  return SurfacePoint{*id, *east, *north, *z, static_cast<int>(e.line)};
}

std::optional<Face> faceOf(const ElementText& e) {
  if (e.tokenCount != 3) return std::nullopt;
  Face face;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::optional<std::int64_t> id = idOf(e.tokens[k]);
    if (!id) return std::nullopt;
    face.ids[k] = *id;
  }
  face.invisible = e.attribute("i") == "1";
  face.line = static_cast<int>(e.line);
  return face;
}

// The items of one block from just after its start tag: `item` makes one of an element, nullopt
// refusing it. False (and `items` left as they stand) where the block leaves the shape above or
// holds more than `limit` items; else the scanner stands just past the block's end tag.
template <typename Item, typename MakeItem>
bool readBlock(BlockScanner& scan, std::string_view open, std::string_view close, std::string_view blockClose,
               std::size_t limit, MakeItem item, std::vector<Item>& items) {
  ElementText e;
  while (true) {
    if (!scan.space()) return false;
    if (scan.literal(blockClose)) return true;
    if (items.size() == limit || !scan.element(open, close, e)) return false;
    const std::optional<Item> made = item(e);
    if (!made) return false;
    items.push_back(*made);
  }
}

// The blocks named by one start tag, e.g. "<Pnts>".
struct BlockKind {
  std::string_view startTag;
  std::string_view endTag;
  std::string_view elementOpen;
  std::string_view elementClose;
};

constexpr BlockKind kPoints{"<Pnts>", "</Pnts>", "<P", "</P>"};
constexpr BlockKind kFaces{"<Faces>", "</Faces>", "<F", "</F>"};

bool hasLoneCarriageReturn(std::string_view bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') return true;
  }
  return false;
}

// Files whose every byte the XML reader sees as written, where lines are LF or CR LF.
bool blocksCanBeRead(const QByteArray& data) {
  const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
  return isAsciiSuperset(data) && bytes.find("<![CDATA[") == std::string_view::npos &&
         bytes.find("<!DOCTYPE") == std::string_view::npos && !hasLoneCarriageReturn(bytes);
}

template <typename Item>
std::optional<std::vector<Item>> takenAt(std::map<TagEnd, std::vector<Item>>& blocks, const TagEnd& end) {
  const auto found = blocks.find(end);
  if (found == blocks.end()) return std::nullopt;
  std::vector<Item> items = std::move(found->second);
  blocks.erase(found);
  return items;
}

}  // namespace

SurfaceBlocks SurfaceBlocks::takeFrom(QByteArray& data) {
  SurfaceBlocks blocks;
  if (!blocksCanBeRead(data)) return blocks;
  const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
  const auto at = [&bytes](std::size_t offset) { return bytes.begin() + static_cast<std::ptrdiff_t>(offset); };
  QByteArray left;  // the bytes left to the XML reader, up to `copied` of `data`
  std::size_t copied = 0;
  qint64 removed = 0;        // bytes of `data` before `copied` that are not in `left`
  qint64 lineStartLeft = 0;  // in `left`, where the line at `copied` starts
  qint64 line = 1;           // of offset `counted`
  std::size_t counted = 0;
  std::size_t from = 0;
  // The next start tag of each kind at or after `from`, found again only once `from` has passed it.
  std::size_t points = bytes.find(kPoints.startTag), faces = bytes.find(kFaces.startTag);
  while (true) {
    if (points != std::string_view::npos && points < from) points = bytes.find(kPoints.startTag, from);
    if (faces != std::string_view::npos && faces < from) faces = bytes.find(kFaces.startTag, from);
    const std::size_t start = std::min(points, faces);
    if (start == std::string_view::npos) break;
    const BlockKind& kind = start == points ? kPoints : kFaces;
    line += std::count(at(counted), at(start), '\n');
    counted = start;
    from = start + kind.startTag.size();
    // The column counts characters: it is the byte count where the line is ASCII up to the tag.
    const std::size_t lastLineEnd = bytes.rfind('\n', start);
    const bool lineStartsAfterCopied = lastLineEnd != std::string_view::npos && lastLineEnd >= copied;
    const std::size_t lineStart = lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1;
    if (std::any_of(at(lineStart), at(start), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) continue;
    const qint64 lineStartInLeft = lineStartsAfterCopied ? static_cast<qint64>(lineStart) - removed : lineStartLeft;
    const TagEnd end{line, static_cast<qint64>(from) - removed - lineStartInLeft};
    BlockScanner scan(bytes.data() + from, bytes.data() + bytes.size(), line);
    bool read = false;
    if (&kind == &kPoints) {
      std::vector<SurfacePoint> items;
      read = readBlock(scan, kind.elementOpen, kind.elementClose, kind.endTag, kMaxTerrainPoints, pointOf, items);
      if (read) blocks.points_.emplace(end, std::move(items));
    } else {
      std::vector<Face> items;
      read = readBlock(scan, kind.elementOpen, kind.elementClose, kind.endTag, kMaxTerrainFaces, faceOf, items);
      if (read) blocks.faces_.emplace(end, std::move(items));
    }
    if (!read) continue;
    // The content gives way to its line ends; the end tag stays.
    const std::size_t contentEnd = static_cast<std::size_t>(scan.at() - bytes.data()) - kind.endTag.size();
    if (left.isEmpty()) left.reserve(data.size());
    left.append(data.constData() + copied, static_cast<int>(from - copied));
    const qint64 lineEnds = scan.line() - line;
    left.append(QByteArray(static_cast<int>(lineEnds), '\n'));
    lineStartLeft = lineEnds > 0 ? left.size() : lineStartInLeft;
    removed += static_cast<qint64>(contentEnd - from) - lineEnds;
    blocks.removed_.emplace_back(left.size(), removed);
    copied = contentEnd;
    counted = contentEnd;
    line = scan.line();
    from = contentEnd;
  }
  if (blocks.removed_.empty()) return blocks;
  left.append(data.constData() + copied, static_cast<int>(bytes.size() - copied));
  data = std::move(left);
  return blocks;
}

std::optional<std::vector<SurfacePoint>> SurfaceBlocks::takePoints(const TagEnd& end) { return takenAt(points_, end); }

std::optional<std::vector<Face>> SurfaceBlocks::takeFaces(const TagEnd& end) { return takenAt(faces_, end); }

qint64 SurfaceBlocks::originalOffset(qint64 offset) const {
  const auto after = std::upper_bound(removed_.begin(), removed_.end(), offset,
                                      [](qint64 at, const std::pair<qint64, qint64>& r) { return at < r.first; });
  return offset + (after == removed_.begin() ? 0 : std::prev(after)->second);
}

}  // namespace quillet::builders::landxml
