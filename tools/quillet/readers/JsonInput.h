// Checked reading of a JSON input file: every value is looked up by name, has its type and range
// tested, and every failure names the file, the line and the field.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/CliErrors.h"
#include "readers/JsonPrecheck.h"
#include "readers/JsonTree.h"

namespace quillet::cli {

// The whole input file `file`, within the input limits; InputError naming the file when it is not
// a regular file, is too large or cannot be read.
std::string readInputText(const std::string& file);

// A parsed JSON file, which knows the line of each value. Throws InputError for a file that cannot
// be read, is not valid JSON, has a member twice in one object, or whose root is not an object.
class JsonSource {
 public:
  static std::shared_ptr<const JsonSource> load(const std::string& file);
  static std::shared_ptr<const JsonSource> fromText(const std::string& file, std::string text);

  const std::string& file() const { return file_; }
  JsonValue root() const { return tree_->root(); }
  // "FILE:LINE: PATH: MESSAGE", the path left out at the root.
  [[noreturn]] void fail(int line, const std::string& path, const std::string& message) const;

 private:
  JsonSource(std::string file, std::unique_ptr<JsonTree> tree);
  std::string file_;
  std::unique_ptr<JsonTree> tree_;
};

// Bounds of a number; the message of a value outside them says which bound it broke.
struct NumberRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minOpen = false;  // true: the value must be strictly greater than min
  static NumberRange any() { return {}; }
  static NumberRange positive() { return {0.0, std::numeric_limits<double>::infinity(), true}; }
  static NumberRange nonNegative() { return {0.0, std::numeric_limits<double>::infinity(), false}; }
  static NumberRange between(double lo, double hi) { return {lo, hi, false}; }
};

class JsonArrayReader;

// One JSON object of the input. Each getter marks its member as known; finish() rejects every
// member that no getter asked for, so a misspelt field is an error rather than a silent default.
// A misspelt field is named as unknown with the closest field the reader asks for ("alignmnet:
// unknown field; did you mean \"alignment\"?"), also when it stands in for a required one.
class JsonObjectReader {
 public:
  JsonObjectReader(std::shared_ptr<const JsonSource> source, JsonValue object, std::string path);

  bool has(const char* key) const;
  bool isText(const char* key) const;
  double number(const char* key, double fallback, NumberRange range = NumberRange::any());
  double requiredNumber(const char* key, NumberRange range = NumberRange::any());
  int integer(const char* key, int fallback, int min, int max);
  bool flag(const char* key, bool fallback);
  std::string text(const char* key, const std::string& fallback);
  std::string requiredText(const char* key);
  // One of `choices`; the message lists them. An empty fallback makes the field required.
  std::string choice(const char* key, const std::string& fallback, const std::set<std::string>& choices);
  JsonObjectReader object(const char* key);
  JsonArrayReader array(const char* key);
  // A member that may be absent: false when it is.
  bool optionalObject(const char* key, const std::function<void(JsonObjectReader&)>& read);

  // The names of the members, in the order the file gives them.
  std::vector<std::string> keys() const;

  // Rejects the first member (in file order) that no getter asked for.
  void finish() const;

  std::string pathOf(const char* key) const { return memberPath(path_, key); }
  const std::string& path() const { return path_; }
  // The line where this object starts, and where member `key` does (this object's without it).
  int line() const { return object_.line(); }
  int lineOf(const std::string& key) const;
  [[noreturn]] void fail(const char* key, const std::string& message) const;
  // A fault of the object as a whole, named at its line.
  [[noreturn]] void failWhole(const std::string& message) const;

 private:
  JsonValue member(const char* key);
  JsonValue required(const char* key);
  // The members in the order in which Qt's object lists them (by name); names give the order of
  // the messages about unknown members, as they always did.
  std::vector<JsonValue> membersByName() const;
  [[noreturn]] void failUnknown(const std::string& key, const std::string& meant) const;
  // The member not asked for whose name is a slip for `key`, or empty.
  std::string misspeltMember(const std::string& key) const;

  std::shared_ptr<const JsonSource> source_;
  JsonValue object_;
  std::string path_;
  std::set<std::string> known_;
  mutable std::set<std::string> asked_;  // every name looked for, present or not
};

// One JSON array of the input.
class JsonArrayReader {
 public:
  JsonArrayReader(std::shared_ptr<const JsonSource> source, JsonValue array, std::string path);

  int size() const { return size_; }
  JsonObjectReader object(int index) const;
  JsonArrayReader array(int index) const;
  double number(int index, NumberRange range = NumberRange::any()) const;
  int integer(int index, int min, int max) const;
  // A text element that is one of `choices`; the message lists them.
  std::string choice(int index, const std::set<std::string>& choices) const;
  bool isText(int index) const { return at(index).isText(); }
  // The text at `index` (which isText).
  std::string text(int index) const { return at(index).text(); }
  // Requires at least `count` elements.
  void requireAtLeast(int count, const std::string& what) const;
  // Allows at most `limit` elements: "N WHAT are more than the limit of LIMIT WHAT per OWNER".
  void requireAtMost(std::size_t limit, const std::string& what, const std::string& owner) const;
  // Requires exactly `count` elements.
  void requireSize(int count, const std::string& what) const;

  std::string pathOf(int index) const { return elementPath(path_, index); }
  const std::string& path() const { return path_; }
  // The line where element `index` starts (the array's when there is no such element).
  int lineOf(int index) const;
  [[noreturn]] void fail(int index, const std::string& message) const;
  [[noreturn]] void failWhole(const std::string& message) const;

 private:
  // Element `index`, or none. Readers walk an array in order, so the walk goes on from the
  // element asked for last.
  JsonValue at(int index) const;

  std::shared_ptr<const JsonSource> source_;
  JsonValue array_;
  std::string path_;
  int size_ = 0;
  mutable int cursorIndex_ = -1;
  mutable JsonValue cursor_;
};

// A number as the messages print it: shortest round-trip text, independent of the locale.
std::string numberText(double value);

}  // namespace quillet::cli
