// The stand-in's section line: plain values that a test can set to anything a host might answer.
#pragma once
#include <utility>
#include <vector>

#include "PavixCore/ISectionLine.h"

namespace pavix::standin {

// The line keeps its own copies of its end points beside their indices, so that a test can make
// the points and the indices disagree, or give indices outside the section's point list.
class StandinSectionLine final : public ISectionLine {
 public:
  StandinSectionLine() = default;
  StandinSectionLine(SectionPoint startPoint, int startIdx, SectionPoint endPoint, int endIdx,
                     std::vector<ECode> lineCodes)
      : start(startPoint), startIndex(startIdx), end(endPoint), endIndex(endIdx), codes(std::move(lineCodes)) {}

  SectionPoint StartPoint() const override { return start; }
  int StartIndex() const override { return startIndex; }
  SectionPoint EndPoint() const override { return end; }
  int EndIndex() const override { return endIndex; }
  bool HasCode(ECode code) const override;

  SectionPoint start;
  int startIndex = -1;
  SectionPoint end;
  int endIndex = -1;
  std::vector<ECode> codes;
};

}  // namespace pavix::standin
