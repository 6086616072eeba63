// Curve widenings of a road: region definitions with their four widening sections.
#include "builders/WideningBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "Axis/CRDAxis.h"
#include "Road/CurveWideningRegion2.h"
#include "Road/GetBandScheme.h"
#include "Road/RoadSettings.h"
#include "Road/SegmentWidenSection.h"
#include "Road/WideningRegionSettings.h"
#include "Subassembly/CRDBandScheme.h"
#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

// Collects curve widenings for a road and turns each into a widening object with four named
// sections. Entries are stored unchecked; building first checks the whole list, then picks the
// band on the inside of the curve for each entry and hands the finished object to the road. The
// check and the band choice both look at the middle of the full range, and the band choice relies
// on the alignment and band scheme the check found there.
const wchar_t kWidenStartName[] = L"加宽开始";
const wchar_t kFullWidenStartName[] = L"全加宽开始";
const wchar_t kFullWidenEndName[] = L"全加宽结束";
const wchar_t kWidenEndName[] = L"加宽结束";

// Counts from 1 for messages: index 0 reads "widening 1".
std::string wideningLabel(std::size_t index) { return "widening " + std::to_string(index + 1); }

// Needed beside the order test, which infinite stakes could pass.
bool allFinite(const CurveWidening& w) {
  return std::isfinite(w.widenStart) && std::isfinite(w.fullStart) && std::isfinite(w.fullEnd) &&
         std::isfinite(w.widenEnd) && std::isfinite(w.fullWiden);
}

// The outermost band on the inside of the curve at `stake`: the turn of the alignment's unit there.
int insideBand(const pavix::CRBRoadObj& road, double stake) {
  // Neither the alignment nor the band scheme is tested for null here, so check() must have passed
  // for the same road and stake.
  const CRDAxis* axis = road.Axis();
  OdGePoint3d point;
  int unitIndex = 0;
  axis->GetPointAtStake(stake, point, &unitIndex, nullptr, false);
  const CCurveData* unit = axis->At(unitIndex);
  // A missing unit counts as not turning left and so leads to the last band. With 6 bands a left
  // turn gives 0, anything else 5.
  const bool left = unit && unit->nTurn == -1;
  const pavix::CRDBandScheme* scheme = pavix::GetBandScheme(&road, stake);
  return left ? 0 : static_cast<int>(scheme->GetBandArray().size()) - 1;
}

pavix::SegmentWidenSection section(double stake, const wchar_t* name, int band, double widen) {
  pavix::SegmentWidenSection s;
  s.dStake = stake;
  s.strName = name;
  s.vecEntries.push_back({band, widen});
  // The flag follows the value exactly, so the two end sections, built with 0.0, carry an entry
  // for the band but are marked as having no widening.
  s.bHasWiden = widen != 0.0;
  return s;
}

}  // namespace

// Keeps only the address, so the road must outlive the builder.
WideningBuilder::WideningBuilder(pavix::CRBRoadObj& road) : road_(&road) {}

// Stores a copy and returns the builder, so calls can be chained; bad values surface only in
// build().
WideningBuilder& WideningBuilder::widening(const CurveWidening& widening) {
  widenings_.push_back(widening);
  return *this;
}

void WideningBuilder::check() const {
  for (std::size_t i = 0; i < widenings_.size(); ++i) {
    const CurveWidening& w = widenings_[i];
    const std::string label = wideningLabel(i);
    if (!allFinite(w)) throw BuildError(label + ": every stake and the widening must be finite");
    // Equal neighbours are allowed: 100, 100, 150, 150 is a widening without transitions.
    if (!(w.widenStart <= w.fullStart && w.fullStart <= w.fullEnd && w.fullEnd <= w.widenEnd)) {
      throw BuildError(label + ": stakes must run widening start <= full start <= full end <= widening end");
    }
    if (!(w.fullWiden > 0.0)) throw BuildError(label + ": the full widening must be positive");
    if (!road_->Axis()) throw BuildError(label + ": the road has no alignment");
    // Must stay the same stake that build() passes to insideBand: a full range from 120 to 180 is
    // looked up at 150 in both.
    const double middle = 0.5 * (w.fullStart + w.fullEnd);
    if (!pavix::GetBandScheme(road_, middle)) {
      throw BuildError(label + ": no band scheme at stake " + messageNumber(middle));
    }
  }
}

std::vector<pavix::CRBWideningObj*> WideningBuilder::build() const {
  // Runs over all entries before the first one is added, so a bad third widening does not leave
  // the first two on the road.
  check();
  std::vector<pavix::CRBWideningObj*> added;
  for (const CurveWidening& w : widenings_) {
    auto region = std::make_shared<pavix::CurveWideningRegion2>();
    pavix::standin::setWideningRange(*region, w.widenStart, w.widenEnd);
    pavix::standin::setFullRange(*region, w.fullStart, w.fullEnd);
    const int band = insideBand(*road_, 0.5 * (w.fullStart + w.fullEnd));
    // Stakes 100, 120, 180, 200 with a full widening of 0.5 give the values 0, 0.5, 0.5, 0, all
    // for the one band chosen at 150.
    region->vecSections = {section(w.widenStart, kWidenStartName, band, 0.0),
                           section(w.fullStart, kFullWidenStartName, band, w.fullWiden),
                           section(w.fullEnd, kFullWidenEndName, band, w.fullWiden),
                           section(w.widenEnd, kWidenEndName, band, 0.0)};
    added.push_back(
        pavix::standin::addWidening(*road_, std::make_unique<pavix::CRBWideningObj>(w.widenStart, w.widenEnd, region)));
  }
  return added;
}

}  // namespace quillet::builders
