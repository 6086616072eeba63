// The compact JSON tree: lines of values, and the same texts taken and the same values read as
// Qt's parser takes and reads them.
#include "readers/JsonTree.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "readers/JsonPrecheck.h"

namespace {

using quillet::cli::JsonTree;
using quillet::cli::JsonValue;

std::unique_ptr<JsonTree> treeOf(std::string text) { return JsonTree::parse(text); }

// The value at a path such as "alignment.jds[1].y" (names without dots or brackets).
JsonValue at(JsonValue value, const std::string& path) {
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') ++i;
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      int index = std::stoi(path.substr(i + 1, close - i - 1));
      JsonValue child = value.firstChild();
      while (index-- > 0 && child.exists()) child = value.nextChild(child);
      value = child;
      i = close + 1;
    } else {
      const std::size_t next = path.find_first_of(".[", i);
      value = value.member(path.substr(i, next == std::string::npos ? std::string::npos : next - i));
      i = next == std::string::npos ? path.size() : next;
    }
  }
  return value;
}

// Lines counted by hand in the text below (line 1 is the opening brace).
const char* const kText =
    "{\n"                                              // 1
    "  \"name\": \"a {tricky: \\\"text\\\"} [x]\",\n"  // 2: braces, colon and quotes inside a string
    "  \"alignment\": {\n"                             // 3
    "    \"jds\": [\n"                                 // 4
    "      {\"x\": 1, \"y\": 2},\n"                    // 5
    "      {\"x\": 3,\n"                               // 6
    "       \"y\": 4}\n"                               // 7
    "    ],\n"                                         // 8
    "    \"end\":\n"                                   // 9
    "      [5, 6]\n"                                   // 10: a value on the line after its key
    "  }\n"                                            // 11
    "}\n";

TEST(JsonTree, LinesOfNestedValues) {
  const auto tree = treeOf(kText);
  ASSERT_TRUE(tree);
  struct Case {
    const char* path;
    int line;
  } cases[] = {
      {"", 1},
      {"name", 2},
      {"alignment", 3},
      {"alignment.jds", 4},
      {"alignment.jds[0]", 5},
      {"alignment.jds[0].y", 5},
      {"alignment.jds[1]", 6},
      {"alignment.jds[1].y", 7},
      {"alignment.end", 10},
      {"alignment.end[1]", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const JsonValue value = at(tree->root(), c.path);
    ASSERT_TRUE(value.exists());
    EXPECT_EQ(value.line(), c.line);
  }
  EXPECT_FALSE(at(tree->root(), "alignment.jds[2]").exists());
  EXPECT_FALSE(at(tree->root(), "settings").exists());
  EXPECT_EQ(at(tree->root(), "name").text(), "a {tricky: \"text\"} [x]");
  EXPECT_EQ(at(tree->root(), "alignment.jds[1].y").key(), "y");
  EXPECT_EQ(at(tree->root(), "alignment.end[1]").key(), "");  // an element has no name
}

// Values below a long name, and names with escapes, are found by their decoded names.
TEST(JsonTree, NamesAndManyValues) {
  const std::string name(30000, 'k');
  std::string text = "{\"" + name + "\": [\n0";
  for (int i = 1; i < 17000; ++i) text += ",0";
  text += "], \"s\":\n {\"radi\\u0075s\":\n 5, \"a\\\"\": 1}}";
  const auto tree = treeOf(text);
  ASSERT_TRUE(tree);
  EXPECT_EQ(at(tree->root(), name).line(), 1);
  EXPECT_EQ(at(tree->root(), name + "[16999]").line(), 2);
  EXPECT_FALSE(at(tree->root(), name + "[17000]").exists());
  EXPECT_EQ(at(tree->root(), "s.radius").line(), 4);
  EXPECT_EQ(at(tree->root(), "s.radius").key(), "radius");
  EXPECT_EQ(at(tree->root(), "s.a\"").number(), 1.0);
}

// The bits of a double: a negative zero differs from a zero.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Compares a tree's value with Qt's, recursively; members by name, as Qt keeps them.
void expectSame(const QJsonValue& qt, const JsonValue& ours, const std::string& where) {
  SCOPED_TRACE(where);
  switch (qt.type()) {
    case QJsonValue::Null:
      EXPECT_EQ(ours.kind(), JsonValue::Kind::Null);
      return;
    case QJsonValue::Bool:
      ASSERT_EQ(ours.kind(), JsonValue::Kind::Bool);
      EXPECT_EQ(ours.boolean(), qt.toBool());
      return;
    case QJsonValue::Double: {
      ASSERT_EQ(ours.kind(), JsonValue::Kind::Number);
      const double a = qt.toDouble();
      const double b = ours.number();
      EXPECT_EQ(bitsOf(a), bitsOf(b)) << a << " vs " << b;
      return;
    }
    case QJsonValue::String:
      ASSERT_EQ(ours.kind(), JsonValue::Kind::Text);
      EXPECT_EQ(ours.text(), qt.toString().toStdString());
      return;
    case QJsonValue::Array: {
      ASSERT_EQ(ours.kind(), JsonValue::Kind::Array);
      const QJsonArray array = qt.toArray();
      JsonValue child = ours.firstChild();
      for (int i = 0; i < array.size(); ++i) {
        ASSERT_TRUE(child.exists());
        expectSame(array.at(i), child, where + "[" + std::to_string(i) + "]");
        child = ours.nextChild(child);
      }
      EXPECT_FALSE(child.exists());
      return;
    }
    case QJsonValue::Object: {
      ASSERT_EQ(ours.kind(), JsonValue::Kind::Object);
      const QJsonObject object = qt.toObject();
      int count = 0;
      for (JsonValue m = ours.firstChild(); m.exists(); m = ours.nextChild(m)) ++count;
      EXPECT_EQ(count, object.size());
      for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        std::string inner = where;
        inner += ".";
        inner += key;
        expectSame(it.value(), ours.member(key), inner);
      }
      return;
    }
    default:
      FAIL() << "unexpected Qt value";
  }
}

// Qt's verdict and values for one text against the tree's. Texts with a name twice in an object
// or too deep are left out: the reader refuses them before either parser sees them.
void expectSameAsQt(const std::string& text) {
  const quillet::cli::JsonPrecheck check(text);
  if (!check.duplicates().empty() || check.tooDeepLine() > 0) return;
  SCOPED_TRACE(text);
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  const bool qtTakes = error.error == QJsonParseError::NoError && doc.isObject();
  const auto tree = treeOf(text);
  ASSERT_EQ(tree != nullptr, qtTakes);
  if (tree) expectSame(doc.object(), tree->root(), "");
}

TEST(JsonTree, TakesAndReadsWhatQtDoes) {
  // Numbers at and beyond the edges of the integer and double conversions, each on its own.
  const char* const numbers[] = {
      "0",
      "-0",
      "-0.0",
      "-0.",
      "-0e0",
      "0.0",
      "1.0",
      "1.50",
      "-1.5e3",
      "1E5",
      "1e+2",
      "2.5E-3",
      "1e400",
      "-1e400",
      "1e-400",
      "4.9e-324",
      "2.2250738585072014e-308",
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775808",
      "-9223372036854775809",
      "12345678901234567890123",
      "0.1",
      "0.30000000000000004",
      "123456789012345678.0",
      "9007199254740993",
      "1.",
      ".5",
      "-",
      "1e",
      "01",
      "+1",
      "1.5.3",
      "-.5",
      "1e5e",
      "0x10",
      "NaN",
      "Infinity",
      "1",
      "-1.",
      "00",
      "1E-0",
      "1e-",
      "--1",
      "1.e5",
  };
  for (const char* number : numbers) expectSameAsQt(std::string("{\"a\": ") + number + "}");
  // Doubles of every exponent, written as writers write them: shortest, 17 digits, 20 exponent digits.
  std::mt19937_64 random(42);
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[64];
    const char* const formats[] = {"%.17g", "%.20e", "%.3f"};
    std::snprintf(text, sizeof text, formats[i % 3], i % 3 == 2 ? std::fmod(value, 1e6) : value);
    expectSameAsQt(std::string("{\"a\": ") + text + "}");
  }
  const char* const cases[] = {
      // strings: escapes Qt takes loosely, bytes that are not UTF-8, raw control characters
      "{\"a\": \"\\x41\", \"b\": \"\\u00e9\\u00C5\", \"c\": \"\\ud800\", \"d\": \"\\ud83d\\ude00\"}",
      "{\"a\": \"\\u12\"}",
      "{\"a\": \"\\uZZZZ\"}",
      "{\"a\": \"tab\there\", \"b\": \"line\nbreak\"}",
      "{\"a\": \"\xC3\xA9\xE4\xB8\xAD\"}",
      "{\"a\": \"\xC3\"}",
      "{\"a\": \"\xFF\"}",
      "{\"a\": \"\xED\xA0\x80\"}",
      "{\"a\": \"\xC0\xAF\"}",
      "{\"a\": \"\\\\\", \"b\\\\\": \"\\/\\b\\f\\n\\r\\t\"}",
      "{\"a\": \"unterminated}",
      // literals and structure
      "{\"a\": null, \"b\": true, \"c\": false}",
      "{\"a\": nul}",
      "{\"a\": tru}",
      "{\"a\": fals}",
      "{\"a\": nulll}",
      "{}",
      "{ }",
      "[]",
      "[{}]",
      "\"text\"",
      "",
      " ",
      "{",
      "}",
      "{\"a\"}",
      "{\"a\" 1}",
      "{\"a\": }",
      "{\"a\": 1,}",
      "{,\"a\": 1}",
      "{\"a\": [1,]}",
      "{\"a\": [,1]}",
      "{\"a\": [1 2]}",
      "{\"a\": 1} x",
      "{\"a\": 1}{}",
      "\xEF\xBB\xBF{\"a\": 1}",
      "\xEF\xBB\xBF",
      " \t\r\n{ \"a\" \t:\r\n [ 1 , { } , [ ] ] } \n",
      "{\"a\": 1}\n\n",
      "{'a': 1}",
      "{a: 1}",
      "{\"a\": [1, [2, [3, {\"b\": {\"c\": [\"d\"]}}]]]}",
      "{\"\": 5}",
      "{\"a\":1\x01}",
  };
  for (const char* text : cases) expectSameAsQt(text);
}

// Random slips in a valid text: a character left out, doubled or replaced by another that JSON
// gives a meaning to.
TEST(JsonTree, TakesAndReadsWhatQtDoesAfterSlips) {
  const std::string base =
      "{\"name\": \"Road \\u00e9 \\\"A\\\"\", \"n\": [0, -1.5, 2e3, 1.0, -0, 123456789012],\n"
      " \"o\": {\"t\": true, \"f\": false, \"z\": null, \"e\": {}, \"a\": []}, \"s\": \"x\\\\y\"}";
  const std::string alphabet = "{}[],:\" \\-+.0123456789eEtrufalsn\n\xC3\xA9u";
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string text = base;
    const int slips = 1 + static_cast<int>(random() % 3);
    for (int s = 0; s < slips && !text.empty(); ++s) {
      const std::size_t where = random() % text.size();
      const char other = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text.erase(where, 1);
          break;
        case 1:
          text.insert(where, 1, other);
          break;
        default:
          text[where] = other;
      }
    }
    expectSameAsQt(text);
    if (HasFatalFailure() || HasFailure()) return;
  }
}

}  // namespace
