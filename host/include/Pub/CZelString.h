// The host's wide-character string: every table cell is one.
#pragma once
#include <string>

class CZelString {
 public:
  CZelString() = default;
  CZelString(const wchar_t* text);
  // An 8-bit text in the system's ANSI code page (GBK, code page 936, in this host).
  CZelString(const char* text);
  CZelString(const CZelString&) = default;
  CZelString& operator=(const CZelString&) = default;
  CZelString& operator=(const wchar_t* text);
  CZelString& operator=(const char* text);
  ~CZelString() = default;

  bool operator==(const CZelString& other) const { return text_ == other.text_; }
  bool operator!=(const CZelString& other) const { return text_ != other.text_; }
  CZelString operator+(const CZelString& other) const;
  CZelString operator+(const wchar_t* other) const;

  // printf-style formatting into this string. As on the host, %s and %c take wide arguments
  // (%hs and %hc narrow ones) whatever the platform's C library does with them.
  void Format(const wchar_t* format, ...);
  // Replaces every occurrence of `from` by `to`; returns how many were replaced.
  int Replace(const wchar_t* from, const wchar_t* to);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  const wchar_t* GetString() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }

 private:
  std::wstring text_;
};
