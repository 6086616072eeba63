// The stand-in's section line: plain values that a test can set to anything a host might answer.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "PavixCore/ISectionLine.h"

namespace pavix::standin {

// The codes a line carries, at most seven different ones, kept inside the line: the section code
// asks every line for its codes, and a list elsewhere would cost a memory read more each time.
// A code given twice is kept once; an eighth different code is refused with std::length_error.
class LineCodes {
 public:
  static constexpr std::size_t kCapacity = 7;
  LineCodes() = default;
  LineCodes(std::initializer_list<ISectionLine::ECode> codes) {
    for (ISectionLine::ECode code : codes) add(code);
  }
  // The codes, ascending.
  std::vector<int> ascending() const {
    std::vector<int> values(codes_.begin(), codes_.begin() + count_);
    std::sort(values.begin(), values.end());
    return values;
  }
  bool contains(ISectionLine::ECode code) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (codes_[i] == code) return true;
    }
    return false;
  }

 private:
  void add(ISectionLine::ECode code) {
    if (contains(code)) return;
    if (count_ == kCapacity) throw std::length_error("a section line carries at most 7 different codes");
    codes_[count_++] = code;
  }
  std::array<ISectionLine::ECode, kCapacity> codes_{};
  std::uint8_t count_ = 0;
};

// The line keeps its own copies of its end points beside their indices, so that a test can make
// the points and the indices disagree, or give indices outside the section's point list.
class StandinSectionLine final : public ISectionLine {
 public:
  StandinSectionLine() = default;
  StandinSectionLine(SectionPoint startPoint, int startIdx, SectionPoint endPoint, int endIdx, LineCodes lineCodes)
      : start(startPoint), startIndex(startIdx), end(endPoint), endIndex(endIdx), codes(lineCodes) {}

  SectionPoint StartPoint() const override { return start; }
  int StartIndex() const override { return startIndex; }
  SectionPoint EndPoint() const override { return end; }
  int EndIndex() const override { return endIndex; }
  bool HasCode(ECode code) const override { return codes.contains(code); }

  SectionPoint start;
  int startIndex = -1;
  SectionPoint end;
  int endIndex = -1;
  LineCodes codes;
};

}  // namespace pavix::standin
