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

const char* typeName(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a boolean";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a text";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    default: return "nothing";
  }
}

std::string expected(const char* what, const QJsonValue& got) {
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
  if (!std::isfinite(value)) return "must be a finite number";
  if (range.minOpen && !(value > range.min))
    return "must be greater than " + numberText(range.min) + " (got " + numberText(value) + ")";
  if (!range.minOpen && value < range.min)
    return "must be at least " + numberText(range.min) + " (got " + numberText(value) + ")";
  if (value > range.max) return "must be at most " + numberText(range.max) + " (got " + numberText(value) + ")";
  return {};
}

double checkedNumber(const QJsonValue& value, const NumberRange& range, const std::function<void(std::string)>& fail) {
  if (!value.isDouble()) fail(expected("a number", value));
  const double v = value.toDouble();
  const std::string problem = rangeProblem(v, range);
  if (!problem.empty()) fail(problem);
  return v;
}

int checkedInteger(const QJsonValue& value, int min, int max, const std::function<void(std::string)>& fail) {
  const double v = checkedNumber(value, NumberRange::between(min, max), fail);
  if (v != std::floor(v)) fail("must be a whole number (got " + numberText(v) + ")");
  return static_cast<int>(v);
}

}  // namespace

std::string numberText(double value) { return QString::number(value, 'g', 15).toStdString(); }

JsonSource::JsonSource(std::string file, JsonLocator locator, QJsonObject root)
    : file_(std::move(file)), root_(std::move(root)), locator_(std::move(locator)) {}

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

std::shared_ptr<const JsonSource> JsonSource::fromText(const std::string& file, const std::string& text) {
  // Repeated keys are refused before Qt parses the text: its parser loses memory on them.
  JsonLocator locator(text);
  if (locator.tooDeepLine() > 0)
    throw InputError(
        file, locator.tooDeepLine(),
        "nested deeper than " + std::to_string(builders::kMaxJsonDepth) + " levels (the JSON depth limit)");
  if (!locator.duplicates().empty()) {
    const JsonLocator::Duplicate& d = locator.duplicates().front();
    throw InputError(file, d.line, d.path + ": given twice");
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  if (error.error != QJsonParseError::NoError)
    throw InputError(file, JsonLocator::lineAtOffset(text, error.offset),
                     "not valid JSON: " + error.errorString().toStdString());
  if (!doc.isObject()) throw InputError(file, 1, "the file must hold one JSON object");
  return std::shared_ptr<const JsonSource>(new JsonSource(file, std::move(locator), doc.object()));
}

void JsonSource::fail(const std::string& path, const std::string& message) const {
  throw InputError(file_, lineOf(path), (path.empty() ? std::string() : path + ": ") + message);
}

JsonObjectReader::JsonObjectReader(std::shared_ptr<const JsonSource> source, QJsonObject object, std::string path)
    : source_(std::move(source)), object_(std::move(object)), path_(std::move(path)) {}

bool JsonObjectReader::has(const char* key) const {
  asked_.insert(key);
  return object_.contains(QLatin1String(key));
}

bool JsonObjectReader::isText(const char* key) const {
  asked_.insert(key);
  return object_.value(QLatin1String(key)).isString();
}

QJsonValue JsonObjectReader::member(const char* key) {
  known_.insert(key);
  asked_.insert(key);
  return object_.value(QLatin1String(key));
}

std::string JsonObjectReader::misspeltMember(const std::string& key) const {
  std::string found;
  int foundLine = 0;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string name = it.key().toStdString();
    if (asked_.count(name) || closestName(name, {key}).empty()) continue;
    const int line = source_->lineOf(memberPath(path_, name));
    if (found.empty() || line < foundLine) {
      found = name;
      foundLine = line;
    }
  }
  return found;
}

void JsonObjectReader::failUnknown(const std::string& key, const std::string& meant) const {
  source_->fail(memberPath(path_, key),
                "unknown field" + (meant.empty() ? std::string() : "; did you mean \"" + meant + "\"?"));
}

QJsonValue JsonObjectReader::required(const char* key) {
  if (!has(key)) {
    const std::string misspelt = misspeltMember(key);
    if (!misspelt.empty()) failUnknown(misspelt, key);
    source_->fail(path_, std::string("the field \"") + key + "\" is missing");
  }
  return member(key);
}

void JsonObjectReader::fail(const char* key, const std::string& message) const {
  source_->fail(pathOf(key), message);
}

double JsonObjectReader::number(const char* key, double fallback, NumberRange range) {
  if (!has(key)) return fallback;
  return requiredNumber(key, range);
}

double JsonObjectReader::requiredNumber(const char* key, NumberRange range) {
  return checkedNumber(required(key), range, [&](const std::string& m) { fail(key, m); });
}

int JsonObjectReader::integer(const char* key, int fallback, int min, int max) {
  if (!has(key)) {
    member(key);
    return fallback;
  }
  return checkedInteger(member(key), min, max, [&](const std::string& m) { fail(key, m); });
}

bool JsonObjectReader::flag(const char* key, bool fallback) {
  const QJsonValue value = member(key);
  if (value.isUndefined()) return fallback;
  if (!value.isBool()) fail(key, expected("true or false", value));
  return value.toBool();
}

std::string JsonObjectReader::text(const char* key, const std::string& fallback) {
  const QJsonValue value = member(key);
  if (value.isUndefined()) return fallback;
  if (!value.isString()) fail(key, expected("a text", value));
  return value.toString().toStdString();
}

std::string JsonObjectReader::requiredText(const char* key) {
  const QJsonValue value = required(key);
  if (!value.isString()) fail(key, expected("a text", value));
  return value.toString().toStdString();
}

std::string JsonObjectReader::choice(const char* key, const std::string& fallback,
                                     const std::set<std::string>& choices) {
  if (fallback.empty() && !has(key)) source_->fail(path_, std::string("the field \"") + key + "\" is missing");
  std::string value = text(key, fallback);
  if (choices.count(value)) return value;
  fail(key, notOneOf(value, choices));
}

JsonObjectReader JsonObjectReader::object(const char* key) {
  const QJsonValue value = required(key);
  if (!value.isObject()) fail(key, expected("an object", value));
  return JsonObjectReader(source_, value.toObject(), pathOf(key));
}

JsonArrayReader JsonObjectReader::array(const char* key) {
  const QJsonValue value = required(key);
  if (!value.isArray()) fail(key, expected("an array", value));
  return JsonArrayReader(source_, value.toArray(), pathOf(key));
}

bool JsonObjectReader::optionalObject(const char* key, const std::function<void(JsonObjectReader&)>& read) {
  if (!has(key)) return false;
  JsonObjectReader inner = object(key);
  read(inner);
  inner.finish();
  return true;
}

std::vector<std::string> JsonObjectReader::keys() const {
  std::vector<std::string> names;
  for (auto it = object_.begin(); it != object_.end(); ++it) names.push_back(it.key().toStdString());
  std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
    return source_->offsetOf(memberPath(path_, a)) < source_->offsetOf(memberPath(path_, b));
  });
  return names;
}

void JsonObjectReader::finish() const {
  int firstLine = 0;
  std::string firstKey;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string key = it.key().toStdString();
    if (known_.count(key)) continue;
    const int line = source_->lineOf(memberPath(path_, key));
    if (firstKey.empty() || line < firstLine) {
      firstLine = line;
      firstKey = key;
    }
  }
  if (firstKey.empty()) return;
  std::set<std::string> absent;
  for (const std::string& name : asked_)
    if (!object_.contains(QString::fromStdString(name))) absent.insert(name);
  failUnknown(firstKey, closestName(firstKey, absent));
}

JsonArrayReader::JsonArrayReader(std::shared_ptr<const JsonSource> source, QJsonArray array, std::string path)
    : source_(std::move(source)), array_(std::move(array)), path_(std::move(path)) {}

void JsonArrayReader::fail(int index, const std::string& message) const { source_->fail(pathOf(index), message); }

void JsonArrayReader::failWhole(const std::string& message) const { source_->fail(path_, message); }

JsonObjectReader JsonArrayReader::object(int index) const {
  const QJsonValue value = array_.at(index);
  if (!value.isObject()) fail(index, expected("an object", value));
  return JsonObjectReader(source_, value.toObject(), pathOf(index));
}

JsonArrayReader JsonArrayReader::array(int index) const {
  const QJsonValue value = array_.at(index);
  if (!value.isArray()) fail(index, expected("an array", value));
  return JsonArrayReader(source_, value.toArray(), pathOf(index));
}

double JsonArrayReader::number(int index, NumberRange range) const {
  return checkedNumber(array_.at(index), range, [&](const std::string& m) { fail(index, m); });
}

int JsonArrayReader::integer(int index, int min, int max) const {
  return checkedInteger(array_.at(index), min, max, [&](const std::string& m) { fail(index, m); });
}

std::string JsonArrayReader::choice(int index, const std::set<std::string>& choices) const {
  const QJsonValue value = array_.at(index);
  if (!value.isString()) fail(index, expected("a text", value));
  std::string text = value.toString().toStdString();
  if (!choices.count(text)) fail(index, notOneOf(text, choices));
  return text;
}

void JsonArrayReader::requireAtLeast(int count, const std::string& what) const {
  if (size() < count) failWhole("needs at least " + std::to_string(count) + " " + what + " (got " +
                                std::to_string(size()) + ")");
}

void JsonArrayReader::requireAtMost(std::size_t limit, const std::string& what, const std::string& owner) const {
  const auto count = static_cast<std::size_t>(size());
  if (count > limit) failWhole(builders::tooManyText(count, limit, what, owner));
}

void JsonArrayReader::requireSize(int count, const std::string& what) const {
  if (size() != count)
    failWhole("needs exactly " + std::to_string(count) + " " + what + " (got " + std::to_string(size()) + ")");
}

}  // namespace quillet::cli
