// What a cross-section sheet shows of one section.
#include "writers/SectionSheet.h"

#include <algorithm>
#include <cmath>

#include "PavixCore/StandinSectionCodes.h"
#include "writers/ReportWords.h"
#include "writers/SectionSvg.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr int kCutStepCode = 48;
// A slope at least this steep (dy/dx) is labelled as a ratio 1:n, a flatter one as a grade in %.
constexpr double kRatioSlope = 0.2;
// Outline lines shorter than this (m) carry no slope label; vertices where the slope turns by less
// than this (dy/dx) are not break points.
constexpr double kShortestLabelledLine = 0.5;
constexpr double kSlopeTurn = 0.005;

double slopeOf(const CRdVec2d& a, const CRdVec2d& b) { return (b.y - a.y) / (b.x - a.x); }

std::string pointText(const CRdVec2d& p) { return fixedNumber(p.x, 2) + " / " + fixedNumber(p.y, 2); }

std::vector<CRdVec2d> absolute(const std::vector<CRdVec2d>& line, double centre) {
  std::vector<CRdVec2d> out;
  out.reserve(line.size());
  for (const CRdVec2d& p : line) out.emplace_back(p.x, p.y + centre);
  return out;
}

void labelPoints(SectionSheet& s) {
  const std::vector<CRdVec2d>& o = s.outline;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const bool end = i == 0 || i + 1 == o.size();
    if (!end && std::fabs(slopeOf(o[i - 1], o[i]) - slopeOf(o[i], o[i + 1])) < kSlopeTurn) continue;
    s.points.push_back({end ? SheetLabel::Kind::CatchPoint : SheetLabel::Kind::BreakPoint, o[i], pointText(o[i])});
  }
}

// Slopes read outwards from the centre line: a grade falling away from it is negative.
void labelSlopes(SectionSheet& s) {
  const std::vector<CRdVec2d>& o = s.outline;
  for (std::size_t i = 1; i < o.size(); ++i) {
    const CRdVec2d& a = o[i - 1];
    const CRdVec2d& b = o[i];
    if (std::hypot(b.x - a.x, b.y - a.y) < kShortestLabelledLine || b.x == a.x) continue;
    const CRdVec2d middle(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
    const double slope = slopeOf(a, b);
    const double outwards = middle.x < 0.0 ? -slope : slope;
    const std::string text = std::fabs(slope) >= kRatioSlope ? "1:" + fixedNumber(1.0 / std::fabs(slope), 2)
                                                             : fixedNumber(100.0 * outwards, 1) + "%";
    s.slopes.push_back({SheetLabel::Kind::Slope, middle, text});
  }
}

// The frame around every line with a margin, and an elevation grid of a round step whose lowest
// line, the datum, lies below everything.
void frame(SectionSheet& s) {
  double lo = s.centreElevation, hi = s.centreElevation, left = -1.0, right = 1.0;
  for (const auto* line : {&s.ground, &s.outline})
    for (const CRdVec2d& p : *line) {
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  const double span = std::max(hi - lo, 1.0);
  s.gridStep = span <= 4.0 ? 0.5 : span <= 10.0 ? 1.0 : span <= 25.0 ? 2.0 : 5.0;
  s.datum = std::floor((lo - 0.5 * s.gridStep) / s.gridStep) * s.gridStep;
  s.top = std::ceil((hi + 0.5 * s.gridStep) / s.gridStep) * s.gridStep;
  const double margin = 0.05 * (right - left) + 1.0;
  s.left = left - margin;
  s.right = right + margin;
}

}  // namespace

std::string SectionSheet::areasText(Language language) const {
  const SheetWords& w = sheetWords(language);
  const std::string unit = " " + unitSymbol(units, Quantity::Area);
  std::string text = w.fill + fixedNumber(fill, 2) + unit + "  " + w.cut + fixedNumber(cut, 2) + unit;
  if (cutStepArea > 0.0f) text += std::string("  ") + w.cutSteps + fixedNumber(cutStepArea, 2) + unit;
  return text;
}

SectionSheet sectionSheet(const SectionRecord& section, const std::string& stakeText, UnitSystem units) {
  SectionSheet s;
  s.units = units;
  s.stakeText = stakeText;
  s.stake = section.stake;
  s.centreElevation = section.centerElevation;
  s.ground = absolute(section.ground, section.centerElevation);
  s.outline = absolute(outlineOf(section), section.centerElevation);
  const auto absoluteLines = [&section](int code) {
    std::vector<std::vector<CRdVec2d>> lines;
    for (const auto& line : section.polylinesWithCode(code)) lines.push_back(absolute(line, section.centerElevation));
    return lines;
  };
  s.cutSteps = absoluteLines(kCutStepCode);
  s.finishedGrade = absoluteLines(pavix::standin::kFinishedGradeCode);
  s.layerBoundaries = absoluteLines(pavix::standin::kLayerBoundaryCode);
  s.ditches = absoluteLines(pavix::standin::kDitchCode);
  s.fill = section.fill;
  s.cut = section.cut;
  s.cutStepArea = section.cutStepArea;
  labelPoints(s);
  labelSlopes(s);
  frame(s);
  return s;
}

}  // namespace quillet::cli
