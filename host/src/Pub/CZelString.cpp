// The host's wide string: Windows-style formatting on top of the C library of this platform.
#include "Pub/CZelString.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <cstdarg>
#include <cwchar>
#include <vector>

#if !defined(_WIN32)
#include <locale.h>
#endif

namespace {

// Rewrites a Windows wide format for this platform's C library: there %s and %c in a wide format
// take wide texts, %hs and %hc narrow ones; here %s is narrow and %ls wide.
std::wstring toPlatformWideFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    if (p[1] == L'%') {
      out += *++p;
      continue;
    }
    // Copy flags, width, precision and length modifiers up to the conversion character.
    bool narrow = false;
    bool hasLong = false;
    while (p[1] && std::wcschr(L"-+ #0123456789.*hlLqjzt", p[1])) {
      ++p;
      if (*p == L'h') {
        narrow = true;
        continue;  // dropped: %hs means a plain narrow %s here
      }
      if (*p == L'l') hasLong = true;
      out += *p;
    }
    if (!p[1]) break;
    const wchar_t conversion = *++p;
    if ((conversion == L's' || conversion == L'c') && !narrow && !hasLong) out += L'l';
    if (narrow && conversion != L's' && conversion != L'c') out += L'h';
    out += conversion;
  }
  return out;
}

std::wstring fromAnsi(const char* text) {
  if (!text) return {};
  QTextCodec* gbk = QTextCodec::codecForName("GBK");
  const QString decoded = gbk ? gbk->toUnicode(text) : QString::fromLocal8Bit(text);
  return decoded.toStdWString();
}

// Cell texts never depend on the process locale: numbers are formatted in the "C" locale.
class ClassicLocaleScope {
 public:
#if defined(_WIN32)
  ClassicLocaleScope() {}
#else
  ClassicLocaleScope() : previous_(uselocale(classic())) {}
  ~ClassicLocaleScope() { uselocale(previous_); }

 private:
  static locale_t classic() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
#endif
};

}  // namespace

CZelString::CZelString(const wchar_t* text) : text_(text ? text : L"") {}

CZelString::CZelString(const char* text) : text_(fromAnsi(text)) {}

CZelString& CZelString::operator=(const wchar_t* text) {
  text_ = text ? text : L"";
  return *this;
}

CZelString& CZelString::operator=(const char* text) {
  text_ = fromAnsi(text);
  return *this;
}

CZelString CZelString::operator+(const CZelString& other) const {
  CZelString sum(*this);
  sum.text_ += other.text_;
  return sum;
}

CZelString CZelString::operator+(const wchar_t* other) const {
  CZelString sum(*this);
  if (other) sum.text_ += other;
  return sum;
}

void CZelString::Format(const wchar_t* format, ...) {
  if (!format) {
    text_.clear();
    return;
  }
  const std::wstring platformFormat = toPlatformWideFormat(format);
  const ClassicLocaleScope classicLocale;
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list args;
    va_start(args, format);
    const int written = std::vswprintf(buffer.data(), buffer.size(), platformFormat.c_str(), args);
    va_end(args);
    if (written >= 0 && static_cast<std::size_t>(written) < buffer.size()) {
      text_.assign(buffer.data(), static_cast<std::size_t>(written));
      return;
    }
    // vswprintf reports a too-small buffer and a bad format alike, as failure; no cell text comes
    // near a million characters, so past that the format itself is at fault.
    if (buffer.size() >= (1u << 20)) {
      text_.clear();
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}

int CZelString::Replace(const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) return 0;
  const std::wstring needle(from);
  const std::wstring replacement(to ? to : L"");
  int count = 0;
  std::size_t pos = 0;
  while ((pos = text_.find(needle, pos)) != std::wstring::npos) {
    text_.replace(pos, needle.size(), replacement);
    pos += replacement.size();
    ++count;
  }
  return count;
}
