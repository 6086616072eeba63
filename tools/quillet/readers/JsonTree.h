// A compact, read-only tree over a JSON text that keeps the text: eight bytes per value (where
// it starts and where its contents end), with numbers and strings converted from the text when
// they are read. The tool reads files of millions of values; a tree of Qt values takes some ten
// times the file, this one about one time more.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillet::cli {

class JsonTree;

// One value of a tree, or none (a member or element that is not there).
class JsonValue {
 public:
  enum class Kind { None, Null, Bool, Number, Text, Array, Object };

  JsonValue() = default;
  Kind kind() const;
  bool exists() const { return tree_ != nullptr; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // The value as the text gives it; 0, false or "" for a value of another kind.
  double number() const;
  bool boolean() const;
  std::string text() const;

  // 1-based line where the value starts, and its byte offset in the text.
  int line() const;
  std::size_t offset() const;

  // Objects: the member named `key` (compared as decoded), or none.
  JsonValue member(const std::string& key) const;
  // Objects and arrays: the first child (a member's value or an element), or none; and the child
  // after `child` of this value.
  JsonValue firstChild() const;
  JsonValue nextChild(const JsonValue& child) const;
  // A member's name, decoded (for a value inside an object).
  std::string key() const;

 private:
  friend class JsonTree;
  JsonValue(const JsonTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
  const JsonTree* tree_ = nullptr;
  std::uint32_t index_ = 0;
};

class JsonTree {
 public:
  // The tree of `text`, which it then holds (`text` is left empty), or null when the text is not
  // one JSON object as Qt's parser reads it (`text` is left as it was, for that parser to name the
  // fault). Member names given twice are the caller's to refuse first: a lookup finds the first.
  static std::unique_ptr<JsonTree> parse(std::string& text);

  JsonValue root() const { return {this, 0}; }
  const std::string& text() const { return text_; }
  // 1-based line of a byte offset.
  int lineAt(std::size_t offset) const;

 private:
  friend class JsonValue;
  friend class JsonTreeParser;
  // Where a value starts in the text, and the index one past its last descendant.
  struct Node {
    std::uint32_t offset;
    std::uint32_t end;
  };
  explicit JsonTree(std::string text) : text_(std::move(text)) {}

  std::string text_;
  std::vector<Node> nodes_;
  mutable std::once_flag linesIndexed_;
  mutable std::vector<std::uint32_t> newlines_;  // offsets of the line feeds, made on first use
};

}  // namespace quillet::cli
