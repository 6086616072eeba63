// Adds slope subassemblies to a road.
#include "builders/SlopeBuilder.h"

#include <cmath>
#include <string>

#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

void checkNotNegative(double value, const std::string& what) {
  if (!std::isfinite(value) || value < 0.0) throw BuildError(what + " must be a number not below 0");
}

void checkForm(const pavix::CRBSlopeSubassemblyObj::SlopeForm& form, const std::string& which) {
  checkNotNegative(form.ratio, which + " slope ratio");
  checkNotNegative(form.bermWidth, which + " berm width");
  checkNotNegative(form.bermInterval, which + " berm interval");
}

}  // namespace

pavix::CRBSlopeSubassemblyObj* addSlope(pavix::CRBRoadObj& road, pavix::CRBSlopeSubassemblyObj::Side side,
                                        const SlopeDescription& description) {
  checkForm(description.fill, "fill");
  checkForm(description.cut, "cut");
  checkNotNegative(description.fallbackHeight, "fallback height");
  if (!std::isfinite(description.reach) || !(description.reach > 0.0)) throw BuildError("slope reach must be positive");
  auto* slope = new pavix::CRBSlopeSubassemblyObj(&road);
  slope->SetSide(side);
  slope->SetFill(description.fill);
  slope->SetCut(description.cut);
  slope->SetTerrainId(description.terrainId);
  slope->SetFallbackHeight(description.fallbackHeight);
  slope->SetReach(description.reach);
  return slope;
}

std::pair<pavix::CRBSlopeSubassemblyObj*, pavix::CRBSlopeSubassemblyObj*> addSlopes(
    pavix::CRBRoadObj& road, const SlopeDescription& description) {
  auto* left = addSlope(road, pavix::CRBSlopeSubassemblyObj::kLeft, description);
  auto* right = addSlope(road, pavix::CRBSlopeSubassemblyObj::kRight, description);
  return {left, right};
}

}  // namespace quillet::builders
