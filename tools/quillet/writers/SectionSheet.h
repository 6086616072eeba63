// What a cross-section sheet shows of one section, in absolute terms: the ground, the earthwork
// outline and the cut steps at their elevations, an elevation grid over a datum, the break points
// and catch points with their offsets and elevations, the slopes of the outline, the station and
// the areas. The SVG and DXF sheets draw the same content.
//
// Words: a break point is a vertex of the outline where its slope changes; the catch points are the
// outline's two ends, where its side slopes meet the ground. Offsets are negative to the left.
#pragma once
#include <string>
#include <vector>

#include "Zorit/CRdVec2d.h"
#include "model/Language.h"
#include "model/ProjectUnits.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

struct SheetLabel {
  enum class Kind { BreakPoint, CatchPoint, Slope };
  Kind kind = Kind::BreakPoint;
  CRdVec2d at;       // (offset, elevation) of the point, or of the middle of the sloping line
  std::string text;  // "-7.50 / 212.34"; slopes "1:1.50" (steeper than 1:5) or "-2.0%" (falling outwards)
};

struct SectionSheet {
  std::string stakeText;
  double stake = 0.0;
  double centreElevation = 0.0;
  // The frame: offsets [left, right], elevations [datum, top]; grid lines every gridStep from the datum.
  double left = 0.0, right = 0.0;
  double datum = 0.0, top = 0.0;
  double gridStep = 1.0;
  std::vector<CRdVec2d> ground;  // (offset, elevation), left to right
  std::vector<CRdVec2d> outline;
  std::vector<std::vector<CRdVec2d>> cutSteps;
  // Where the road has them: its finished surface over the paved bands, the boundaries between
  // pavement layers, and the side ditches (which are also part of the outline).
  std::vector<std::vector<CRdVec2d>> finishedGrade;
  std::vector<std::vector<CRdVec2d>> layerBoundaries;
  std::vector<std::vector<CRdVec2d>> ditches;
  std::vector<SheetLabel> points;  // break and catch points
  std::vector<SheetLabel> slopes;
  float fill = 0.0f, cut = 0.0f, cutStepArea = 0.0f;  // square lengths
  UnitSystem units = UnitSystem::Metric;              // of every length, elevation and area
  // "fill 12.34 m²  cut 0.00 m²" (and the cut steps when there are any), in `language`.
  std::string areasText(Language language = Language::English) const;
  // The unit symbol of lengths and elevations: "m" or "ft".
  std::string lengthUnit() const { return unitSymbol(units, Quantity::Length); }
};

SectionSheet sectionSheet(const SectionRecord& section, const std::string& stakeText, UnitSystem units);

}  // namespace quillet::cli
