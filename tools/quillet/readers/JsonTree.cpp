// A compact JSON tree that accepts exactly the texts Qt's parser accepts and reads every value as
// that parser does: numbers through QByteArray's conversions, strings with escapes or other than
// ASCII through the parser itself, so that the tool's results do not depend on which one read
// the file.
#include "readers/JsonTree.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace quillet::cli {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number token as Qt's parser delimits it: an optional minus, a zero or digits, a fraction, an
// exponent, each part as far as it goes. The parser tries it as a 64-bit integer first when it
// has no exponent and every fraction digit is a zero (`isInteger`); it is `strict` JSON when every
// part it has has its digits.
struct NumberToken {
  std::size_t end = 0;
  bool isInteger = true;
  bool strict = true;
};

NumberToken numberToken(const std::string& text, std::size_t i) {
  const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  const auto digitsFrom = [&](std::size_t& k) {
    const std::size_t first = k;
    while (digit(k)) ++k;
    return k > first;
  };
  NumberToken token;
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else {
    token.strict = digitsFrom(i);
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t first = i;
    for (; digit(i); ++i) token.isInteger = token.isInteger && text[i] == '0';
    token.strict = token.strict && i > first;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    token.isInteger = false;
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    token.strict = digitsFrom(i) && token.strict;
  }
  token.end = i;
  return token;
}

// The value of the number token at text[begin], as Qt's parser converts it; none when it refuses
// the token. Strict JSON numbers are converted by from_chars: both conversions round correctly, so
// they agree wherever both succeed, and from_chars fails where the parser's does (out of range).
std::optional<double> numberValue(const std::string& text, std::size_t begin, const NumberToken& token) {
  double value = 0.0;
  const char* const first = text.data() + begin;
  const char* const last = text.data() + token.end;
  const auto fast = std::from_chars(first, last, value);
  if (!token.strict || fast.ec != std::errc() || fast.ptr != last) {
    const QByteArray digits = QByteArray::fromRawData(first, static_cast<int>(last - first));
    bool ok = false;
    if (token.isInteger) {
      const qlonglong whole = digits.toLongLong(&ok);
      if (ok) return static_cast<double>(whole);
    }
    value = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
  }
  // The parser keeps a whole number of the 64-bit range as an integer: negative zero reads as 0.
  return value == 0.0 ? 0.0 : value;
}

// The end of the string token whose opening quote is text[i] (one past its closing quote, or
// npos when it does not close), and whether it holds escapes or bytes other than ASCII.
std::size_t stringEnd(const std::string& text, std::size_t i, bool& plain) {
  plain = true;
  for (++i; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"') return i + 1;
    if (c == '\\') {
      plain = false;
      ++i;
    } else if (c >= 0x80) {
      plain = false;
    }
  }
  return std::string::npos;
}

// The decoded text of a string token that is not plain, as Qt's parser makes it; none when the
// parser refuses it (a bad escape, bytes that are not UTF-8).
std::optional<std::string> decodedString(const std::string& text, std::size_t begin, std::size_t end) {
  QByteArray wrapped;
  wrapped.reserve(static_cast<int>(end - begin + 2));
  wrapped.append('[');
  wrapped.append(text.data() + begin, static_cast<int>(end - begin));
  wrapped.append(']');
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  return doc.array().at(0).toString().toStdString();
}

// Where a literal's letters end when text[i] starts `word` as Qt's parser checks it (it wants one
// character beyond the word, which a closing bracket always gives); npos otherwise.
std::size_t literalEnd(const std::string& text, std::size_t i, const char* word) {
  const std::size_t length = std::char_traits<char>::length(word);
  if (text.size() - i <= length) return std::string::npos;
  return text.compare(i, length, word) == 0 ? i + length : std::string::npos;
}

}  // namespace

// Reads a text into a tree in one pass, without recursion: the open containers are a stack.
class JsonTreeParser {
 public:
  explicit JsonTreeParser(JsonTree& tree) : tree_(tree), text_(tree.text_) {}

  bool run() {
    if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
    tree_.nodes_.reserve(valueCount());
    if (text_.size() > 3 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;
    skipSpace();
    if (i_ >= text_.size() || text_[i_] != '{') return false;
    if (!value()) return false;
    while (!open_.empty())
      if (!step()) return false;
    skipSpace();
    return i_ == text_.size();
  }

 private:
  struct Open {
    std::uint32_t node;
    bool isObject;
    bool empty;
  };

  // Every value but the root opens an array, follows a comma in an array, or follows a colon:
  // room for that many, so that the nodes are allocated once.
  std::size_t valueCount() const {
    std::size_t count = 1;
    std::vector<bool> inObject;
    for (std::size_t k = 0; k < text_.size(); ++k) {
      const char c = text_[k];
      if (c == '"') {
        bool plain = true;
        const std::size_t end = stringEnd(text_, k, plain);
        if (end == std::string::npos) break;
        k = end - 1;
      } else if (c == '{' || c == '[') {
        inObject.push_back(c == '{');
        if (c == '[') ++count;
      } else if (c == '}' || c == ']') {
        if (!inObject.empty()) inObject.pop_back();
      } else if (c == ':' || (c == ',' && !inObject.empty() && !inObject.back())) {
        ++count;
      }
    }
    return count;
  }

  void skipSpace() {
    while (i_ < text_.size() && isSpace(text_[i_])) ++i_;
  }

  // One step inside the innermost open container: a member or element, or its end.
  bool step() {
    Open& top = open_.back();
    skipSpace();
    if (i_ >= text_.size()) return false;
    const char close = top.isObject ? '}' : ']';
    if (text_[i_] == close) {
      tree_.nodes_[top.node].end = static_cast<std::uint32_t>(tree_.nodes_.size());
      open_.pop_back();
      ++i_;
      return true;
    }
    if (!top.empty) {
      if (text_[i_] != ',') return false;
      ++i_;
      skipSpace();
    }
    top.empty = false;
    if (top.isObject && !member()) return false;
    skipSpace();
    return i_ < text_.size() && value();
  }

  // A member's name and its colon.
  bool member() {
    if (i_ >= text_.size() || text_[i_] != '"' || !string()) return false;
    skipSpace();
    if (i_ >= text_.size() || text_[i_] != ':') return false;
    ++i_;
    return true;
  }

  bool string() {
    bool plain = true;
    const std::size_t end = stringEnd(text_, i_, plain);
    if (end == std::string::npos || (!plain && !decodedString(text_, i_, end))) return false;
    i_ = end;
    return true;
  }

  // The value at text[i_]; a container is opened, its contents follow in later steps.
  bool value() {
    const auto index = static_cast<std::uint32_t>(tree_.nodes_.size());
    tree_.nodes_.push_back({static_cast<std::uint32_t>(i_), index + 1});
    const char c = text_[i_];
    if (c == '{' || c == '[') {
      open_.push_back({index, c == '{', true});
      ++i_;
      return true;
    }
    if (c == '"') return string();
    std::size_t end = std::string::npos;
    if (c == 'n')
      end = literalEnd(text_, i_, "null");
    else if (c == 't')
      end = literalEnd(text_, i_, "true");
    else if (c == 'f')
      end = literalEnd(text_, i_, "false");
    else
      return number();
    if (end == std::string::npos) return false;
    i_ = end;
    return true;
  }

  bool number() {
    const NumberToken token = numberToken(text_, i_);
    if (token.end >= text_.size() || !numberValue(text_, i_, token)) return false;
    i_ = token.end;
    return true;
  }

  JsonTree& tree_;
  const std::string& text_;
  std::size_t i_ = 0;
  std::vector<Open> open_;
};

std::unique_ptr<JsonTree> JsonTree::parse(std::string& text) {
  std::unique_ptr<JsonTree> tree(new JsonTree(std::move(text)));
  if (JsonTreeParser(*tree).run()) return tree;
  text = std::move(tree->text_);
  return nullptr;
}

int JsonTree::lineAt(std::size_t offset) const {
  std::call_once(linesIndexed_, [this] {
    for (std::size_t k = text_.find('\n'); k != std::string::npos; k = text_.find('\n', k + 1))
      newlines_.push_back(static_cast<std::uint32_t>(k));
  });
  const auto before = std::lower_bound(newlines_.begin(), newlines_.end(), offset);
  return 1 + static_cast<int>(before - newlines_.begin());
}

JsonValue::Kind JsonValue::kind() const {
  if (!tree_) return Kind::None;
  switch (tree_->text_[offset()]) {
    case '{':
      return Kind::Object;
    case '[':
      return Kind::Array;
    case '"':
      return Kind::Text;
    case 'n':
      return Kind::Null;
    case 't':
    case 'f':
      return Kind::Bool;
    default:
      return Kind::Number;
  }
}

std::size_t JsonValue::offset() const { return tree_->nodes_[index_].offset; }

int JsonValue::line() const { return tree_->lineAt(offset()); }

double JsonValue::number() const {
  if (!isNumber()) return 0.0;
  return numberValue(tree_->text_, offset(), numberToken(tree_->text_, offset())).value_or(0.0);
}

bool JsonValue::boolean() const { return isBool() && tree_->text_[offset()] == 't'; }

namespace {

// The decoded text of the string token at text[begin].
std::string stringAt(const std::string& text, std::size_t begin) {
  bool plain = true;
  const std::size_t end = stringEnd(text, begin, plain);
  if (plain) return text.substr(begin + 1, end - begin - 2);
  return decodedString(text, begin, end).value_or(std::string());
}

// The opening quote of the member name before the value at text[valueStart]. Inside a string
// every quote follows an odd run of backslashes, so the first quote before the name's closing
// one that follows an even run opens it.
std::size_t keyStart(const std::string& text, std::size_t valueStart) {
  std::size_t k = valueStart;
  const auto skipSpaceBack = [&] {
    while (k > 0 && isSpace(text[k - 1])) --k;
  };
  skipSpaceBack();
  if (k == 0 || text[k - 1] != ':') return std::string::npos;  // not a member's value
  --k;
  skipSpaceBack();
  if (k == 0 || text[k - 1] != '"') return std::string::npos;
  --k;  // the name's closing quote
  while (k > 0) {
    --k;
    if (text[k] != '"') continue;
    std::size_t slashes = 0;
    while (k > slashes && text[k - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) return k;
  }
  return std::string::npos;
}

}  // namespace

std::string JsonValue::text() const { return isText() ? stringAt(tree_->text_, offset()) : std::string(); }

std::string JsonValue::key() const {
  const std::size_t start = keyStart(tree_->text_, offset());
  return start == std::string::npos ? std::string() : stringAt(tree_->text_, start);
}

JsonValue JsonValue::firstChild() const {
  if (!isObject() && !isArray()) return {};
  const std::uint32_t child = index_ + 1;
  return child < tree_->nodes_[index_].end ? JsonValue(tree_, child) : JsonValue();
}

JsonValue JsonValue::nextChild(const JsonValue& child) const {
  const std::uint32_t next = tree_->nodes_[child.index_].end;
  return next < tree_->nodes_[index_].end ? JsonValue(tree_, next) : JsonValue();
}

JsonValue JsonValue::member(const std::string& key) const {
  if (!isObject()) return {};
  const std::string& text = tree_->text_;
  for (JsonValue child = firstChild(); child.exists(); child = nextChild(child)) {
    const std::size_t start = keyStart(text, child.offset());
    bool plain = true;
    stringEnd(text, start, plain);
    // A plain name is compared where it stands; only names with escapes are decoded.
    const bool same = plain ? text.compare(start + 1, key.size(), key) == 0 && text[start + 1 + key.size()] == '"'
                            : stringAt(text, start) == key;
    if (same) return child;
  }
  return {};
}

}  // namespace quillet::cli
