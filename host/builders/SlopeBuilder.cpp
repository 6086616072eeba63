// Adds slope subassemblies to a road.
#include "builders/SlopeBuilder.h"

#include <cmath>
#include <string>

#include "Slope/SlopeSettings.h"
#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

using Slope = pavix::standin::SlopeDesign;

// Checks a slope description in full, then creates the slope as a child of the road and copies the
// settings into it. The same roadside checks serve the description itself and each of its
// stretches, with a text prefix telling the messages apart. Any value refused ends the call with a
// BuildError before the road has gained a slope.
void checkNotNegative(double value, const std::string& what) {
  if (!std::isfinite(value) || value < 0.0) throw BuildError(what + " must be a number not below 0");
}

void checkPositive(double value, const std::string& what) {
  // Unlike checkNotNegative, this refuses 0 as well.
  if (!std::isfinite(value) || !(value > 0.0)) throw BuildError(what + " must be positive");
}

void checkForm(const Slope::SlopeForm& form, const std::string& which) {
  checkNotNegative(form.ratio, which + " slope ratio");
  checkNotNegative(form.bermWidth, which + " berm width");
  checkNotNegative(form.bermInterval, which + " berm interval");
  for (std::size_t k = 0; k < form.stages.size(); ++k) {
    const std::string part = which + " slope part " + std::to_string(k + 1);
    checkNotNegative(form.stages[k].ratio, part + " ratio");
    // The last part's height is left unchecked: of three parts, the first two need a positive
    // height, and a single part needs none.
    if (k + 1 < form.stages.size()) checkPositive(form.stages[k].height, part + " height");
  }
}

void checkDitch(const Slope::Ditch& ditch) {
  checkNotNegative(ditch.foreslope, "ditch foreslope");
  checkNotNegative(ditch.backslope, "ditch backslope");
  checkNotNegative(ditch.bottomWidth, "ditch bottom width");
  checkNotNegative(ditch.depth, "ditch depth");
  for (std::size_t k = 0; k < ditch.bottom.size(); ++k) {
    const Slope::Ditch::GradePoint& p = ditch.bottom[k];
    if (!std::isfinite(p.stake) || !std::isfinite(p.elevation))
      throw BuildError("ditch bottom point " + std::to_string(k + 1) + " must be finite");
    // An empty bottom line passes, and so does a single point; from the second point on, stakes
    // must strictly increase.
    if (k > 0 && !(p.stake > ditch.bottom[k - 1].stake))
      throw BuildError("ditch bottom point " + std::to_string(k + 1) + ": stake " + messageNumber(p.stake) +
                       " must be greater than the previous point's " + messageNumber(ditch.bottom[k - 1].stake));
  }
}

void checkRoadside(const Slope::Roadside& side, const std::string& where) {
  checkForm(side.fill, where + "fill");
  checkForm(side.cut, where + "cut");
  // Ditch and limit values count only when their flag is set, so whatever they hold otherwise
  // cannot cause a refusal.
  if (side.hasDitch) checkDitch(side.ditch);
  if (side.hasLimit) checkPositive(side.limit, where + "limit");
}

}  // namespace

pavix::CRBSlopeSubassemblyObj* addSlope(pavix::CRBRoadObj& road, pavix::standin::SlopeDesign::Side side,
                                        const SlopeDescription& description) {
  checkRoadside(description, "");
  for (std::size_t k = 0; k < description.stretches.size(); ++k) {
    const RoadsideStretch& s = description.stretches[k];
    // The prefix runs through to the innermost check, giving messages such as "stretch 2: cut
    // slope part 1 height must be positive".
    const std::string where = "stretch " + std::to_string(k + 1) + ": ";
    // Written as a negated comparison so that a NaN stake is refused too. A stretch with equal
    // ends passes.
    if (!(s.to >= s.from)) throw BuildError(where + "its end stake lies before its start stake");
    checkRoadside(s.roadside, where);
  }
  checkNotNegative(description.fallbackHeight, "fallback height");
  if (!std::isfinite(description.reach) || !(description.reach > 0.0)) throw BuildError("slope reach must be positive");
  // The road is the parent from this line on, so the caller must not delete the result. The checks
  // stand above it because a throw after this point would leave a half-set slope in the road.
  auto* slope = new pavix::CRBSlopeSubassemblyObj(&road);
  pavix::standin::setSlopeSide(*slope, side);
  pavix::standin::setRoadside(*slope, description);
  for (const RoadsideStretch& s : description.stretches) pavix::standin::addStretch(*slope, s.from, s.to, s.roadside);
  pavix::standin::setTerrainId(*slope, description.terrainId);
  pavix::standin::setFallbackHeight(*slope, description.fallbackHeight);
  pavix::standin::setReach(*slope, description.reach);
  return slope;
}

std::pair<pavix::CRBSlopeSubassemblyObj*, pavix::CRBSlopeSubassemblyObj*> addSlopes(
    pavix::CRBRoadObj& road, const SlopeDescription& description) {
  // Both calls check the same description, so a refused one throws here, before either side has
  // been added.
  auto* left = addSlope(road, pavix::standin::SlopeDesign::kLeft, description);
  auto* right = addSlope(road, pavix::standin::SlopeDesign::kRight, description);
  return {left, right};
}

}  // namespace quillet::builders
