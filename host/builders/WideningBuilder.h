// Adds curve widenings to a road: full widening on the inside of a curve with linear transitions.
#pragma once
#include <vector>

#include "Road/CRBRoadObj.h"
#include "Road/CRBWideningObj.h"

namespace quillet::builders {

// One curve widening. Stakes are in the alignment's measure: the start transition runs from
// `widenStart` to `fullStart`, the full widening `fullWiden` (metres) applies from `fullStart` to
// `fullEnd`, and the end transition runs from there to `widenEnd`.
struct CurveWidening {
  double widenStart = 0.0;
  double fullStart = 0.0;
  double fullEnd = 0.0;
  double widenEnd = 0.0;
  double fullWiden = 0.0;
};

// Collects widenings; build() adds them to the road as its widening objects.
class WideningBuilder {
 public:
  // The widenings go to `road`, which must run on an alignment (CRBRoadObj::Axis()).
  explicit WideningBuilder(pavix::CRBRoadObj& road);

  WideningBuilder& widening(const CurveWidening& widening);

  // Adds one widening object per widening, in the order given, and returns them (owned by the
  // road). Each covers [widenStart, widenEnd] and holds four sections:
  //   widenStart  "加宽开始"   no widening
  //   fullStart   "全加宽开始" full widening
  //   fullEnd     "全加宽结束" full widening
  //   widenEnd    "加宽结束"   no widening
  // each with one entry for the outermost band on the inside of the curve (the alignment's turn
  // in the middle of the full range: band 0 on a left turn, the last band otherwise, of the band
  // scheme in force there). Throws BuildError, naming the widening (1-based), for a value that is
  // not finite, stakes out of order, a full widening that is not positive, a road without
  // alignment, or no band scheme in the middle of the full range.
  std::vector<pavix::CRBWideningObj*> build() const;

 private:
  void check() const;

  pavix::CRBRoadObj* road_;
  std::vector<CurveWidening> widenings_;
};

}  // namespace quillet::builders
