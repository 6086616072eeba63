// The checks a JSON text passes before it is read: no member name twice in one object (Qt's
// parser would keep only the last) and no nesting beyond the depth limit. The scan is lenient, so
// that these faults are named even in a text that is not valid JSON otherwise.
#pragma once
#include <string>
#include <vector>

namespace quillet::cli {

// Paths name values as a reader would: "alignment.points[2].radius"; the root is "".
class JsonPrecheck {
 public:
  explicit JsonPrecheck(const std::string& text);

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
  std::vector<Duplicate> duplicates_;
  int tooDeepLine_ = 0;
};

// The path of member `key` of the object at `parent`, and of element `index` of the array there.
std::string memberPath(const std::string& parent, const std::string& key);
std::string elementPath(const std::string& parent, int index);

}  // namespace quillet::cli
