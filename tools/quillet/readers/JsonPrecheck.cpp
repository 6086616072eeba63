// The duplicate-name and depth checks of a JSON text.
#include "readers/JsonPrecheck.h"

#include <set>

#include "builders/InputLimits.h"

namespace quillet::cli {

std::string memberPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

std::string elementPath(const std::string& parent, int index) { return parent + "[" + std::to_string(index) + "]"; }

namespace {

// One open object or array while scanning.
struct Container {
  bool isObject;
  int nextIndex = 0;       // arrays: index of the next element
  std::string pendingKey;  // objects: the member whose value comes next (or is open now)
  bool expectKey = true;   // objects: a string now is a member name
  std::set<std::string> keys;
};

// `path` extended by the member `key` or, in an array, the element `index`.
void extendPath(std::string& path, const Container& parent, const std::string& key, int index) {
  if (!parent.isObject) {
    path += "[" + std::to_string(index) + "]";
  } else {
    if (!path.empty()) path += '.';
    path += key;
  }
}

// The path of the member `key` of the innermost open object. Each open container is the value its
// parent is at: the parent's pending member, or its element before the next.
std::string memberPathText(const std::vector<Container>& stack, const std::string& key) {
  std::string path;
  for (std::size_t k = 1; k < stack.size(); ++k)
    extendPath(path, stack[k - 1], stack[k - 1].pendingKey, stack[k - 1].nextIndex - 1);
  extendPath(path, stack.back(), key, 0);
  return path;
}

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The four hex digits at text[i]; false when they are not four hex digits.
bool hexQuad(const std::string& text, std::size_t i, unsigned& value) {
  if (i + 4 > text.size()) return false;
  value = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

// Decodes the escape at text[i] == '\\' into `out` and moves i past it, so that a member name
// written with escapes ("radi\u0075s") is the name the parser makes of it ("radius").
void decodeEscape(const std::string& text, std::size_t& i, std::string& out) {
  const char kind = i + 1 < text.size() ? text[i + 1] : '\\';
  i += 2;
  switch (kind) {
    case 'b':
      out += '\b';
      return;
    case 'f':
      out += '\f';
      return;
    case 'n':
      out += '\n';
      return;
    case 'r':
      out += '\r';
      return;
    case 't':
      out += '\t';
      return;
    case 'u':
      break;
    default:
      out += kind;
      return;  // \" \\ \/
  }
  unsigned code = 0;
  if (!hexQuad(text, i, code)) return;  // invalid; the parser reports it
  i += 4;
  unsigned low = 0;
  if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u' &&
      hexQuad(text, i + 2, low) && low >= 0xDC00 && low < 0xE000) {
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    i += 6;
  }
  appendUtf8(out, code);
}

// Reads a JSON string starting at text[i] == '"'; returns its decoded text and moves i past it.
std::string scanString(const std::string& text, std::size_t& i, int& line) {
  std::string value;
  ++i;
  while (i < text.size() && text[i] != '"') {
    if (text[i] == '\\') {
      decodeEscape(text, i, value);
      continue;
    }
    if (text[i] == '\n') ++line;
    value += text[i];
    ++i;
  }
  ++i;
  return value;
}

// Moves i past the JSON string starting at text[i] == '"', counting its lines, without decoding it.
void skipString(const std::string& text, std::size_t& i, int& line) {
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '\n')
      ++line;
  }
  ++i;
}

}  // namespace

JsonPrecheck::JsonPrecheck(const std::string& text) {
  std::vector<Container> stack;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
      ++i;
      continue;
    }
    if (c == ':') {
      if (!stack.empty()) stack.back().expectKey = false;
      ++i;
      continue;
    }
    if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
      if (!stack.empty() && stack.back().isObject) stack.back().expectKey = true;
      ++i;
      continue;
    }
    if (c == '"' && !stack.empty() && stack.back().isObject && stack.back().expectKey) {
      const int keyLine = line;
      Container& top = stack.back();
      top.pendingKey = scanString(text, i, line);
      if (!top.keys.insert(top.pendingKey).second && duplicates_.empty())
        duplicates_.push_back({memberPathText(stack, top.pendingKey), keyLine});
      continue;
    }
    if (!stack.empty() && !stack.back().isObject) ++stack.back().nextIndex;
    if (c == '{' || c == '[') {
      if (stack.size() >= static_cast<std::size_t>(builders::kMaxJsonDepth)) {
        // Scanning stops here: the reader refuses the text.
        tooDeepLine_ = line;
        return;
      }
      Container next;
      next.isObject = c == '{';
      stack.push_back(std::move(next));
      ++i;
      continue;
    }
    if (c == '"') {
      skipString(text, i, line);
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != '\n' &&
             text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        ++i;
    }
    if (!stack.empty() && stack.back().isObject) stack.back().expectKey = true;
  }
}

int JsonPrecheck::lineAtOffset(const std::string& text, int offset) {
  int line = 1;
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset < 0 ? 0 : offset));
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace quillet::cli
