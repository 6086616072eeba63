// Where each value of a JSON text starts, for messages that name the line.
#include "readers/JsonLocator.h"

#include <cstdint>
#include <set>

#include "builders/InputLimits.h"

namespace quillet::cli {

std::string memberPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

std::string elementPath(const std::string& parent, int index) { return parent + "[" + std::to_string(index) + "]"; }

namespace {

// Paths are kept as 64-bit FNV-1a hashes of their text, built piece by piece as the scan goes
// down, so that the index takes memory for its values only, however long the names above them.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t extendHash(std::uint64_t hash, const std::string& piece) {
  for (const char c : piece) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

std::uint64_t hashOf(const std::string& path) { return extendHash(kFnvOffset, path); }

// One open object or array while scanning, and the path of the value it is.
struct Container {
  bool isObject;
  std::uint64_t pathHash = kFnvOffset;
  bool rootPath = true;       // its path is "" (the root)
  std::string piece;          // what its path adds to its parent's: ".name", "name" or "[3]"
  int nextIndex = 0;          // arrays: index of the next element
  std::string pendingKey;     // objects: the member whose value comes next
  bool expectKey = true;      // objects: a string now is a member name
  std::set<std::string> keys;
};

// A path one step below `parent`, as memberPath and elementPath write it.
struct Step {
  std::uint64_t hash;
  std::string piece;
};

Step memberStep(const Container& parent, const std::string& key) {
  const std::string piece = parent.rootPath ? key : "." + key;
  return {extendHash(parent.pathHash, piece), piece};
}

Step elementStep(const Container& parent, int index) {
  const std::string piece = "[" + std::to_string(index) + "]";
  return {extendHash(parent.pathHash, piece), piece};
}

// The text of the path below the open containers, ending in `last`.
std::string pathText(const std::vector<Container>& stack, const std::string& last) {
  std::string text;
  for (const Container& c : stack) text += c.piece;
  return text + last;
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

}  // namespace

JsonLocator::JsonLocator(const std::string& text) {
  std::vector<Container> stack;
  int line = 1;
  // The path of the value that starts now, given the innermost open container.
  auto valueStep = [&stack]() -> Step {
    if (stack.empty()) return {kFnvOffset, ""};
    Container& top = stack.back();
    if (top.isObject) return memberStep(top, top.pendingKey);
    return elementStep(top, top.nextIndex++);
  };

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
        duplicates_.push_back({pathText(stack, memberStep(top, top.pendingKey).piece), keyLine});
      continue;
    }
    const Step step = valueStep();
    spots_.emplace(step.hash, Spot{line, i});
    if (c == '{' || c == '[') {
      if (stack.size() >= static_cast<std::size_t>(builders::kMaxJsonDepth)) {
        // Scanning stops here: the reader refuses the text, and deeper paths would only cost memory.
        tooDeepLine_ = line;
        return;
      }
      Container next;
      next.isObject = c == '{';
      next.pathHash = step.hash;
      next.rootPath = stack.empty() || (stack.back().rootPath && step.piece.empty());
      next.piece = step.piece;
      stack.push_back(next);
      ++i;
      continue;
    }
    if (c == '"') {
      scanString(text, i, line);
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != '\n' &&
             text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        ++i;
    }
    if (!stack.empty() && stack.back().isObject) stack.back().expectKey = true;
  }
}

int JsonLocator::lineOf(const std::string& path) const {
  std::string probe = path;
  for (;;) {
    const auto it = spots_.find(hashOf(probe));
    if (it != spots_.end()) return it->second.line;
    if (probe.empty()) return 1;
    const std::size_t cut = probe.find_last_of(".[");
    probe = cut == std::string::npos ? std::string() : probe.substr(0, cut);
  }
}

std::size_t JsonLocator::offsetOf(const std::string& path) const {
  const auto it = spots_.find(hashOf(path));
  return it == spots_.end() ? std::string::npos : it->second.offset;
}

int JsonLocator::lineAtOffset(const std::string& text, int offset) {
  int line = 1;
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset < 0 ? 0 : offset));
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace quillet::cli
