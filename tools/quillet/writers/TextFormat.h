// Locale-free text for numbers, host strings, JSON strings and XML, shared by every writer.
#pragma once
#include <string>

class CZelString;

namespace quillet::cli {

// Shortest text that reads back as the same double (or float), with '.' whatever the locale;
// "null" for a value that is not finite.
std::string shortestNumber(double value);
std::string shortestNumber(float value);
// The same text appended to `out`, for writers that build one long text.
void appendShortest(std::string& out, double value);
void appendShortest(std::string& out, float value);
void appendInteger(std::string& out, int value);
// `value` with exactly `decimals` decimals, '.' separator; "-0.00" is written "0.00".
std::string fixedNumber(double value, int decimals);
// A length as a person types it back: to a tenth of a millimetre, a final zero dropped, so that a
// length of 852.4295 reads "852.4295" and one of 200 reads "200.000".
std::string lengthNumber(double value);
// A host cell as UTF-8.
std::string utf8(const CZelString& text);
// A JSON string literal, quotes included; and the same appended to `out`.
std::string jsonString(const std::string& utf8Text);
void appendJsonString(std::string& out, const std::string& utf8Text);
// An RFC 4180 CSV cell: quoted, quotes doubled, when it holds a comma, a quote or a line break.
std::string csvCell(const std::string& cell);
// Text escaped for XML character data and attribute values.
std::string xmlEscape(const std::string& utf8Text);

}  // namespace quillet::cli
