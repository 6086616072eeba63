// Locale-free text for numbers, host strings, JSON strings and XML, shared by every writer.
#include "writers/TextFormat.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Pub/CZelString.h"

namespace quillet::cli {

namespace {

// Kept generic so that a float is formatted at its own precision: 0.1f gives "0.1", while the same
// value widened to double would give "0.10000000149011612".
template <class T>
void appendShortestOf(std::string& out, T value) {
  // to_chars would write "inf" or "nan" here, which are not JSON numbers.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

template <class T>
std::string shortest(T value) {
  std::string text;
  appendShortestOf(text, value);
  return text;
}

}  // namespace

std::string shortestNumber(double value) { return shortest(value); }
std::string shortestNumber(float value) { return shortest(value); }
void appendShortest(std::string& out, double value) { appendShortestOf(out, value); }
void appendShortest(std::string& out, float value) { appendShortestOf(out, value); }

void appendInteger(std::string& out, int value) {
  char buffer[16];
  // to_chars writes no terminating null, so the text ends at result.ptr; the longest 32-bit int,
  // "-2147483648", takes 11 characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string fixedNumber(double value, int decimals) {
  // The largest double has 309 digits before the point; room for those, the sign and the
  // decimals means to_chars never runs out of space.
  std::string text(std::size_t(320) + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  // The test reads the rounded text, not the value: -0.004 at two decimals becomes "-0.00" and
  // loses its sign, while "-0.01" keeps it because of the 1.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string lengthNumber(double value) {
  std::string text = fixedNumber(value, 4);
  // At most one zero goes, so three decimals remain at least: 12.34 becomes "12.3400", then
  // "12.340".
  if (text.back() == '0') text.pop_back();
  return text;
}

std::string utf8(const CZelString& text) { return QString::fromStdWString(text.str()).toUtf8().toStdString(); }

std::string jsonString(const std::string& text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A single pass, so the ampersands it adds are not escaped again. Apostrophes stay as they are, so
// attribute values must be enclosed in double quotes, as headingCell does.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string csvCell(const std::string& cell) {
  // Plain cells return unchanged; a"b comes out as "a""b".
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace quillet::cli
