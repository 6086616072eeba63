// Where each value of a JSON text starts, for messages that name the line.
#include "readers/JsonLocator.h"

#include <set>

namespace quillet::cli {

std::string memberPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

std::string elementPath(const std::string& parent, int index) { return parent + "[" + std::to_string(index) + "]"; }

namespace {

// One open object or array while scanning.
struct Container {
  bool isObject;
  std::string path;
  int nextIndex = 0;          // arrays: index of the next element
  std::string pendingKey;     // objects: the member whose value comes next
  bool expectKey = true;      // objects: a string now is a member name
  std::set<std::string> keys;
};

// Reads a JSON string starting at text[i] == '"'; returns the decoded-enough text (escapes kept
// as their second character, which is all a member name comparison needs) and moves i past it.
std::string scanString(const std::string& text, std::size_t& i, int& line) {
  std::string value;
  ++i;
  while (i < text.size() && text[i] != '"') {
    if (text[i] == '\\' && i + 1 < text.size()) {
      value += text[i];
      ++i;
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
  auto valuePath = [&stack]() -> std::string {
    if (stack.empty()) return "";
    Container& top = stack.back();
    if (top.isObject) return memberPath(top.path, top.pendingKey);
    return elementPath(top.path, top.nextIndex++);
  };
  auto noteValue = [&](const std::string& path) { lines_.emplace(path, line); };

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
      if (!top.keys.insert(top.pendingKey).second)
        duplicates_.push_back({memberPath(top.path, top.pendingKey), keyLine});
      continue;
    }
    const std::string path = valuePath();
    noteValue(path);
    if (c == '{' || c == '[') {
      Container next;
      next.isObject = c == '{';
      next.path = path;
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
    const auto it = lines_.find(probe);
    if (it != lines_.end()) return it->second;
    if (probe.empty()) return 1;
    const std::size_t cut = probe.find_last_of(".[");
    probe = cut == std::string::npos ? std::string() : probe.substr(0, cut);
  }
}

int JsonLocator::lineAtOffset(const std::string& text, int offset) {
  int line = 1;
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset < 0 ? 0 : offset));
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace quillet::cli
