// Checked reading of a JSON input file, every failure naming the file, the line and the field.
#include "readers/JsonInput.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <algorithm>
#include <cmath>

#include "builders/BuilderErrors.h"
#include "builders/InputLimits.h"
#include "readers/ClosestName.h"

namespace quillet::cli {

namespace {

// Reads a JSON text into a tree and hands out its values through readers that check type and
// range. JsonSource::fromText checks and parses the text; JsonObjectReader and JsonArrayReader
// then walk the tree, passing the shared source and the path so far to the readers they open.
// Failures of the readers end in JsonSource::fail, which throws an InputError with file, line and
// path. Object readers also note which names were asked for and which were read, so finish has to
// come after the last read to report unknown fields.
const char* typeName(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return "null";
    case JsonValue::Kind::Bool:
      return "a boolean";
    case JsonValue::Kind::Number:
      return "a number";
    case JsonValue::Kind::Text:
      return "a text";
    case JsonValue::Kind::Array:
      return "an array";
    case JsonValue::Kind::Object:
      return "an object";
    case JsonValue::Kind::None:
      break;
  }
  return "nothing";
}

std::string expected(const char* what, const JsonValue& got) {
  return std::string("expected ") + what + ", got " + typeName(got);
}

// The message for a text that is none of the choices, listing them.
std::string notOneOf(const std::string& value, const std::set<std::string>& choices) {
  std::string list;
  for (const std::string& c : choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  return "\"" + value + "\" is not one of " + list;
}

// The message for a number outside its range, or empty when it is inside.
std::string rangeProblem(double value, const NumberRange& range) {
  // This test comes first because a NaN compares false with both limits and would otherwise pass
  // as inside the range.
  if (!std::isfinite(value)) return "must be a finite number";
  // An open minimum excludes the limit itself: with min 0, the value 0 is refused when minOpen is
  // set and accepted when it is not.
  if (range.minOpen && !(value > range.min))
    return "must be greater than " + numberText(range.min) + " (got " + numberText(value) + ")";
  if (!range.minOpen && value < range.min)
    return "must be at least " + numberText(range.min) + " (got " + numberText(value) + ")";
  if (value > range.max) return "must be at most " + numberText(range.max) + " (got " + numberText(value) + ")";
  return {};
}

// Relies on `fail` throwing: the code after each call goes on as if the check had passed. The
// readers hand in lambdas around their own fail, so the message gets the right line and path.
double checkedNumber(const JsonValue& value, const NumberRange& range, const std::function<void(std::string)>& fail) {
  if (!value.isNumber()) fail(expected("a number", value));
  const double v = value.number();
  const std::string problem = rangeProblem(v, range);
  if (!problem.empty()) fail(problem);
  return v;
}

// The range is checked before the whole-number test and the cast, so the cast sees a finite value
// that has passed the limits. With limits 1 and 10, 12.5 is reported as too large and 2.5 as not a
// whole number.
int checkedInteger(const JsonValue& value, int min, int max, const std::function<void(std::string)>& fail) {
  const double v = checkedNumber(value, NumberRange::between(min, max), fail);
  if (v != std::floor(v)) fail("must be a whole number (got " + numberText(v) + ")");
  return static_cast<int>(v);
}

// The name of the one of `members` on the earliest line; of those on one line, the first in the
// list (an empty name is passed over, as it always was).
std::string earliestName(const std::vector<JsonValue>& members) {
  std::string first;
  int firstLine = 0;
  for (const JsonValue& m : members) {
    const int line = m.line();
    if (first.empty() || line < firstLine) {
      first = m.key();
      firstLine = line;
    }
  }
  return first;
}

}  // namespace

// Fifteen significant digits hide the rounding noise of binary fractions, so 0.1 + 0.2 appears as
// 0.3 in a message.
std::string numberText(double value) { return QString::number(value, 'g', 15).toStdString(); }

JsonSource::JsonSource(std::string file, std::unique_ptr<JsonTree> tree)
    : file_(std::move(file)), tree_(std::move(tree)) {}

std::string readInputText(const std::string& file) {
  try {
    return builders::readInputFile(QString::fromStdString(file)).toStdString();
  } catch (const builders::BuildError& e) {
    const std::string message = e.what();
    const std::string prefix = file + ": ";
    throw InputError(file, 0, message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message);
  }
}

std::shared_ptr<const JsonSource> JsonSource::load(const std::string& file) {
  return fromText(file, readInputText(file));
}

// Goes from the cheap checks on the raw text to the full parse: depth first, then repeated keys,
// then the tree. Each step throws on failure, so a returned source holds a parsed tree whose root
// is an object.
std::shared_ptr<const JsonSource> JsonSource::fromText(const std::string& file, std::string text) {
  // Repeated keys are refused before Qt parses the text: its parser loses memory on them.
  const JsonPrecheck precheck(text);
  // A line of 0 means that no part of the text is nested too deeply.
  if (precheck.tooDeepLine() > 0)
    throw InputError(
        file, precheck.tooDeepLine(),
        "nested deeper than " + std::to_string(builders::kMaxJsonDepth) + " levels (the JSON depth limit)");
  // Only the first repeated key is reported, since the throw ends the reading.
  if (!precheck.duplicates().empty()) {
    const JsonPrecheck::Duplicate& d = precheck.duplicates().front();
    throw InputError(file, d.line, d.path + ": given twice");
  }
  std::unique_ptr<JsonTree> tree = JsonTree::parse(text);
  if (tree) return std::shared_ptr<const JsonSource>(new JsonSource(file, std::move(tree)));
  // The tree takes every object Qt's parser takes; that parser names the fault, and a text it
  // takes is one whose root is not an object.
  QJsonParseError error{};
  // The parsed document is dropped, because this second parse serves only to fill `error`. Its
  // offset is then turned into a line number for the message.
  static_cast<void>(QJsonDocument::fromJson(QByteArray::fromStdString(text), &error));
  if (error.error != QJsonParseError::NoError)
    throw InputError(file, JsonPrecheck::lineAtOffset(text, error.offset),
                     "not valid JSON: " + error.errorString().toStdString());
  throw InputError(file, 1, "the file must hold one JSON object");
}

// Ends in a throw on every call, which the readers depend on after a failed check. The root object
// has an empty path, so its messages carry no "path: " in front.
void JsonSource::fail(int line, const std::string& path, const std::string& message) const {
  throw InputError(file_, line, (path.empty() ? std::string() : path + ": ") + message);
}

JsonObjectReader::JsonObjectReader(std::shared_ptr<const JsonSource> source, JsonValue object, std::string path)
    : source_(std::move(source)), object_(object), path_(std::move(path)) {}

// Notes the name as asked for but not as read. A field that is merely probed is thus still refused
// by finish if nobody reads it.
bool JsonObjectReader::has(const char* key) const {
  asked_.insert(key);
  return object_.member(key).exists();
}

bool JsonObjectReader::isText(const char* key) const {
  asked_.insert(key);
  return object_.member(key).isText();
}

// Marks the name as read, which is what makes finish accept it; checking the value is left to the
// caller.
JsonValue JsonObjectReader::member(const char* key) {
  known_.insert(key);
  asked_.insert(key);
  return object_.member(key);
}

// An absent field has no line, so a message about it points to the line of the object that should
// hold it.
int JsonObjectReader::lineOf(const std::string& key) const {
  const JsonValue value = object_.member(key);
  return value.exists() ? value.line() : line();
}

// The order by name settles which of several members on the same line earliestName reports, so
// messages do not depend on the order in which the tree gives its children.
std::vector<JsonValue> JsonObjectReader::membersByName() const {
  std::vector<std::pair<QString, JsonValue>> named;
  for (JsonValue m = object_.firstChild(); m.exists(); m = object_.nextChild(m))
    named.emplace_back(QString::fromStdString(m.key()), m);
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<JsonValue> members;
  members.reserve(named.size());
  for (const auto& n : named) members.push_back(n.second);
  return members;
}

// Looks for a member that could be a slip for `key`. Names already asked for are left out, because
// they are fields in their own right. If "radius" is required and the object holds "raduis", that
// is one swap and counts as a slip.
std::string JsonObjectReader::misspeltMember(const std::string& key) const {
  std::vector<JsonValue> slips;
  for (const JsonValue& m : membersByName()) {
    const std::string name = m.key();
    if (!asked_.count(name) && !closestName(name, {key}).empty()) slips.push_back(m);
  }
  return earliestName(slips);
}

void JsonObjectReader::failUnknown(const std::string& key, const std::string& meant) const {
  source_->fail(lineOf(key), memberPath(path_, key),
                "unknown field" + (meant.empty() ? std::string() : "; did you mean \"" + meant + "\"?"));
}

JsonValue JsonObjectReader::required(const char* key) {
  // A likely misspelling is reported before the missing field, as it points to the line that needs
  // the change. Both calls throw, so member is reached only for a field that is there.
  if (!has(key)) {
    const std::string misspelt = misspeltMember(key);
    if (!misspelt.empty()) failUnknown(misspelt, key);
    failWhole(std::string("the field \"") + key + "\" is missing");
  }
  return member(key);
}

void JsonObjectReader::fail(const char* key, const std::string& message) const {
  source_->fail(lineOf(key), pathOf(key), message);
}

void JsonObjectReader::failWhole(const std::string& message) const { source_->fail(line(), path_, message); }

double JsonObjectReader::number(const char* key, double fallback, NumberRange range) {
  // The fallback is returned without a range check, so a caller may use a value outside the range
  // to mean "not given".
  if (!has(key)) return fallback;
  return requiredNumber(key, range);
}

double JsonObjectReader::requiredNumber(const char* key, NumberRange range) {
  return checkedNumber(required(key), range, [&](const std::string& m) { fail(key, m); });
}

// As with number, the limits apply to a value from the file and not to the fallback.
int JsonObjectReader::integer(const char* key, int fallback, int min, int max) {
  if (!has(key)) {
    member(key);
    return fallback;
  }
  return checkedInteger(member(key), min, max, [&](const std::string& m) { fail(key, m); });
}

// An absent field gives the fallback, but a present one must be a real boolean: 0, 1 or "true" as
// a text are refused.
bool JsonObjectReader::flag(const char* key, bool fallback) {
  const JsonValue value = member(key);
  if (!value.exists()) return fallback;
  if (!value.isBool()) fail(key, expected("true or false", value));
  return value.boolean();
}

std::string JsonObjectReader::text(const char* key, const std::string& fallback) {
  const JsonValue value = member(key);
  if (!value.exists()) return fallback;
  if (!value.isText()) fail(key, expected("a text", value));
  return value.text();
}

std::string JsonObjectReader::requiredText(const char* key) {
  const JsonValue value = required(key);
  if (!value.isText()) fail(key, expected("a text", value));
  return value.text();
}

std::string JsonObjectReader::choice(const char* key, const std::string& fallback,
                                     const std::set<std::string>& choices) {
  // An empty fallback makes the field required. A fallback that is not empty goes through the same
  // test as a typed value, so it must itself be one of the choices.
  if (fallback.empty() && !has(key)) failWhole(std::string("the field \"") + key + "\" is missing");
  std::string value = text(key, fallback);
  if (choices.count(value)) return value;
  fail(key, notOneOf(value, choices));
}

// The reader returned here keeps its own record of names. The caller must call finish on it, as
// finishing the outer reader does not look inside.
JsonObjectReader JsonObjectReader::object(const char* key) {
  const JsonValue value = required(key);
  if (!value.isObject()) fail(key, expected("an object", value));
  return JsonObjectReader(source_, value, pathOf(key));
}

JsonArrayReader JsonObjectReader::array(const char* key) {
  const JsonValue value = required(key);
  if (!value.isArray()) fail(key, expected("an array", value));
  return JsonArrayReader(source_, value, pathOf(key));
}

// Returns false without calling `read` when the field is absent. Otherwise the inner reader is
// finished only after `read` has taken its fields, since an earlier finish would refuse them all
// as unknown.
bool JsonObjectReader::optionalObject(const char* key, const std::function<void(JsonObjectReader&)>& read) {
  if (!has(key)) return false;
  JsonObjectReader inner = object(key);
  read(inner);
  inner.finish();
  return true;
}

// Listing the names does not mark them as read. An object with free keys still needs a member call
// or a typed read for each one before finish.
std::vector<std::string> JsonObjectReader::keys() const {
  std::vector<std::string> names;
  for (JsonValue m = object_.firstChild(); m.exists(); m = object_.nextChild(m)) names.push_back(m.key());
  return names;
}

void JsonObjectReader::finish() const {
  bool anyUnknown = false;
  // This first pass stops at the first unknown member and spares the usual case, where every field
  // is known, the copying and sorting in membersByName.
  for (JsonValue m = object_.firstChild(); m.exists() && !anyUnknown; m = object_.nextChild(m))
    anyUnknown = !known_.count(m.key());
  if (!anyUnknown) return;
  std::vector<JsonValue> unknown;
  for (const JsonValue& m : membersByName())
    if (!known_.count(m.key())) unknown.push_back(m);
  const std::string firstKey = earliestName(unknown);
  if (firstKey.empty()) return;
  // Only names that were asked for and are absent can be what was meant; a field already present
  // was evidently spelt right. With "radius" and "length" asked for and the object holding
  // "length" and "raduis", the one candidate is "radius".
  std::set<std::string> absent;
  for (const std::string& name : asked_)
    if (!object_.member(name).exists()) absent.insert(name);
  failUnknown(firstKey, closestName(firstKey, absent));
}

JsonArrayReader::JsonArrayReader(std::shared_ptr<const JsonSource> source, JsonValue array, std::string path)
    : source_(std::move(source)), array_(array), path_(std::move(path)) {
  // The children are linked one to the next, so they are counted once here instead of at each call
  // for the size.
  for (JsonValue e = array_.firstChild(); e.exists(); e = array_.nextChild(e)) ++size_;
}

// Keeps the last position in a cursor, so a loop with rising index takes one step per element
// instead of starting over each time. After at(3), at(5) takes two steps, while at(2) restarts
// from the first child. An index outside the array gives an empty value. The cursor moves although
// the method is const, so threads must not share a reader.
JsonValue JsonArrayReader::at(int index) const {
  if (index < 0 || index >= size_) return {};
  if (cursorIndex_ < 0 || index < cursorIndex_) {
    cursorIndex_ = 0;
    cursor_ = array_.firstChild();
  }
  for (; cursorIndex_ < index; ++cursorIndex_) cursor_ = array_.nextChild(cursor_);
  return cursor_;
}

// An index without an element falls back to the line of the array itself.
int JsonArrayReader::lineOf(int index) const {
  const JsonValue value = at(index);
  return value.exists() ? value.line() : array_.line();
}

void JsonArrayReader::fail(int index, const std::string& message) const {
  source_->fail(lineOf(index), pathOf(index), message);
}

void JsonArrayReader::failWhole(const std::string& message) const { source_->fail(array_.line(), path_, message); }

JsonObjectReader JsonArrayReader::object(int index) const {
  const JsonValue value = at(index);
  if (!value.isObject()) fail(index, expected("an object", value));
  return JsonObjectReader(source_, value, pathOf(index));
}

JsonArrayReader JsonArrayReader::array(int index) const {
  const JsonValue value = at(index);
  if (!value.isArray()) fail(index, expected("an array", value));
  return JsonArrayReader(source_, value, pathOf(index));
}

double JsonArrayReader::number(int index, NumberRange range) const {
  return checkedNumber(at(index), range, [&](const std::string& m) { fail(index, m); });
}

int JsonArrayReader::integer(int index, int min, int max) const {
  return checkedInteger(at(index), min, max, [&](const std::string& m) { fail(index, m); });
}

// There is no fallback as in the object reader: an element must be a text and one of the choices.
std::string JsonArrayReader::choice(int index, const std::set<std::string>& choices) const {
  const JsonValue value = at(index);
  if (!value.isText()) fail(index, expected("a text", value));
  std::string text = value.text();
  if (!choices.count(text)) fail(index, notOneOf(text, choices));
  return text;
}

void JsonArrayReader::requireAtLeast(int count, const std::string& what) const {
  if (size() < count)
    failWhole("needs at least " + std::to_string(count) + " " + what + " (got " + std::to_string(size()) + ")");
}

// The wording comes from builders::tooManyText, while line and path are those of the whole array;
// a count equal to the limit passes.
void JsonArrayReader::requireAtMost(std::size_t limit, const std::string& what, const std::string& owner) const {
  const auto count = static_cast<std::size_t>(size());
  if (count > limit) failWhole(builders::tooManyText(count, limit, what, owner));
}

void JsonArrayReader::requireSize(int count, const std::string& what) const {
  if (size() != count)
    failWhole("needs exactly " + std::to_string(count) + " " + what + " (got " + std::to_string(size()) + ")");
}

}  // namespace quillet::cli
