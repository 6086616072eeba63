// Where each value of a JSON text starts: QJsonDocument keeps no positions, so the tool scans the
// raw text once more and keeps a path -> line index for its messages.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillet::cli {

// Paths name values as a reader would: "alignment.points[2].radius"; the root is "".
class JsonLocator {
 public:
  // Scans `text`, which QJsonDocument has already accepted as valid JSON (UTF-8).
  explicit JsonLocator(const std::string& text);

  // 1-based line where the value at `path` starts; for a path the text does not hold, the line of
  // its nearest enclosing value (1 at the root).
  int lineOf(const std::string& path) const;
  // Byte offset where the value at `path` starts; npos for a path the text does not hold. Orders
  // an object's members as the text gives them (QJsonObject sorts them by name).
  std::size_t offsetOf(const std::string& path) const;

  // The first member name that occurs twice in one object, compared as decoded (QJsonObject
  // would keep only the last).
  struct Duplicate {
    std::string path;
    int line;
  };
  const std::vector<Duplicate>& duplicates() const { return duplicates_; }

  // The line where the text nests deeper than builders::kMaxJsonDepth, or 0; the scan stops there.
  int tooDeepLine() const { return tooDeepLine_; }

  // 1-based line of a byte offset of the text (for QJsonParseError::offset).
  static int lineAtOffset(const std::string& text, int offset);

 private:
  struct Spot {
    int line;
    std::size_t offset;
  };
  std::unordered_map<std::uint64_t, Spot> spots_;  // by the FNV-1a hash of the path
  std::vector<Duplicate> duplicates_;
  int tooDeepLine_ = 0;
};

// The path of member `key` of the object at `parent`, and of element `index` of the array there.
std::string memberPath(const std::string& parent, const std::string& key);
std::string elementPath(const std::string& parent, int index);

}  // namespace quillet::cli
