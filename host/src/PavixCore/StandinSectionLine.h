// The stand-in's section line: plain values that a test can set to anything a host might answer.
#pragma once
#include <bitset>
#include <initializer_list>

#include "PavixCore/ISectionLine.h"

namespace pavix::standin {

// The codes a line carries, one bit per code value, kept inside the line: the section code asks
// every line for its codes, and a separate list per line would cost a memory read more each time.
class LineCodes {
 public:
  LineCodes() = default;
  LineCodes(std::initializer_list<ISectionLine::ECode> codes) {
    for (ISectionLine::ECode code : codes) bits_.set(code);
  }
  bool contains(ISectionLine::ECode code) const { return bits_.test(code); }

 private:
  std::bitset<256> bits_;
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
