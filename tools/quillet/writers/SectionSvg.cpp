// One cross-section drawn as SVG with its ground line, outline, pavement, ditches, cut steps and areas.
#include "writers/SectionSvg.h"

#include <algorithm>
#include <cmath>

#include "PavixCore/StandinSectionCodes.h"
#include "writers/DrawingExtent.h"
#include "writers/ReportWords.h"
#include "writers/SvgCanvas.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr int kOutline = 19;
constexpr int kGround = 36;
constexpr int kCutStep = 48;
constexpr int kFinishedGrade = pavix::standin::kFinishedGradeCode;
constexpr int kLayerBoundary = pavix::standin::kLayerBoundaryCode;
constexpr int kDitch = pavix::standin::kDitchCode;

bool hasCode(const SectionRecord::Line& line, int code) {
  return std::find(line.codes.begin(), line.codes.end(), code) != line.codes.end();
}

bool isPointIndex(const SectionRecord& section, int i) { return i >= 0 && i < static_cast<int>(section.points.size()); }

bool hasBothEnds(const SectionRecord& section, const SectionRecord::Line& line) {
  return isPointIndex(section, line.from) && isPointIndex(section, line.to);
}

const CRdVec2d& pointAt(const SectionRecord& section, int i) { return section.points[static_cast<std::size_t>(i)]; }

// The region between a polyline and a horizontal level below or above it, over the polyline's x range.
std::vector<CRdVec2d> regionTo(const std::vector<CRdVec2d>& line, double level) {
  std::vector<CRdVec2d> region = line;
  region.emplace_back(line.back().x, level);
  region.emplace_back(line.front().x, level);
  return region;
}

// The tops of the pavements: the finished grade's lines that are not also outline lines (those lie
// on unpaved bands), chained where one starts at the end of the one before.
std::vector<std::vector<CRdVec2d>> pavementTops(const SectionRecord& section) {
  std::vector<std::vector<CRdVec2d>> tops;
  for (const SectionRecord::Line& line : section.lines) {
    if (!hasCode(line, kFinishedGrade) || hasCode(line, kOutline)) continue;
    if (!hasBothEnds(section, line)) continue;
    const CRdVec2d& a = pointAt(section, line.from);
    const CRdVec2d& b = pointAt(section, line.to);
    if (tops.empty() || tops.back().back() != a) tops.push_back({a});
    tops.back().push_back(b);
  }
  return tops;
}

// The pavement under a top: the top from left to right, then back along the outline beneath it.
std::vector<CRdVec2d> pavementRegion(const std::vector<CRdVec2d>& top, const std::vector<CRdVec2d>& outline) {
  std::vector<CRdVec2d> region = top;
  const double left = std::min(top.front().x, top.back().x) - 1e-6;
  const double right = std::max(top.front().x, top.back().x) + 1e-6;
  for (auto p = outline.rbegin(); p != outline.rend(); ++p)
    if (p->x >= left && p->x <= right) region.push_back(*p);
  return region;
}

// What the drawing shows: the outline, the ground and the ends of every line but the ground's
// (those may reach far beyond the road); made at least a fifth as high as it is wide and 2 units
// high about its middle, and -10 to 10 by -2 to 2 when there is nothing to show.
WorldBox sectionExtent(const SectionRecord& section, const std::vector<CRdVec2d>& outline) {
  WorldBox box;
  for (const CRdVec2d& p : outline) box.add(p);
  for (const CRdVec2d& p : section.ground) box.add(p);
  for (const auto& line : section.lines)
    if (!hasCode(line, kGround))
      for (const int i : {line.from, line.to})
        if (isPointIndex(section, i)) box.add(pointAt(section, i));
  if (box.empty()) box = WorldBox{{-10.0, 10.0}, {-2.0, 2.0}};
  const double minSpanY = std::max(box.x.span() / 5.0, 2.0);
  if (box.y.span() < minSpanY) {
    const double mid = 0.5 * (box.y.hi + box.y.lo);
    box.y = Interval{mid - 0.5 * minSpanY, mid + 0.5 * minSpanY};
  }
  return box;
}

// Fill (ground below the outline) and cut (ground above it) shaded, each clipped to its side of
// the outline between levels far beyond the drawing.
void shadeFillAndCut(SvgCanvas& canvas, const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground,
                     const WorldBox& box, double pad) {
  if (outline.size() < 2 || ground.size() < 2) return;
  const double low = box.y.lo - 10.0 * (pad + 1.0);
  const double high = box.y.hi + 10.0 * (pad + 1.0);
  canvas.clipPath("belowOutline", regionTo(outline, low));
  canvas.clipPath("aboveOutline", regionTo(outline, high));
  canvas.polygon(regionTo(ground, high), "fill:#7fbf7f;fill-opacity:0.55;stroke:none", "belowOutline");
  canvas.polygon(regionTo(ground, low), "fill:#e0a060;fill-opacity:0.6;stroke:none", "aboveOutline");
}

// The lines drawn plainly, under the outline: layer boundaries and the other lines of the road
// that are neither ground, cut step, outline nor finished grade (those are drawn in their colours).
void drawPlainLines(SvgCanvas& canvas, const SectionRecord& section) {
  for (const auto& line : section.lines) {
    if (hasCode(line, kGround) || hasCode(line, kCutStep) || hasCode(line, kOutline) || hasCode(line, kFinishedGrade))
      continue;
    if (!hasBothEnds(section, line)) continue;
    const std::string style =
        hasCode(line, kLayerBoundary) ? "stroke:#3c3c3c;stroke-width:0.6" : "stroke:#8a8a8a;stroke-width:0.8";
    canvas.line(pointAt(section, line.from), pointAt(section, line.to), style);
  }
}

// A key entry of the second legend line: a swatch and its text; returns the x after it.
double keyEntry(SvgCanvas& canvas, double x, const std::string& swatch, const std::string& text) {
  const double y = SvgCanvas::kLegendLine2;
  canvas.raw("<rect x=\"" + fixedNumber(x, 2) + "\" y=\"" + fixedNumber(y - 8, 2) +
             "\" width=\"10\" height=\"8\" style=\"" + swatch + "\"/>\n");
  canvas.pixelText(x + 13, y, text, "font-size:10px;fill:#333");
  return x + 13 + 5.6 * static_cast<double>(text.size()) + 12;
}

std::string areaText(float area, const std::string& unit) { return fixedNumber(area, 2) + " " + unit + "\u00b2"; }

// The stored areas on the first legend line, with a warning where the section was not measured,
// and the key to the colours on the second.
void writeAreasAndKey(SvgCanvas& canvas, const SectionRecord& section, const SectionWords& w,
                      const std::string& lengthUnit) {
  const double legendY = SvgCanvas::kLegendLine1;
  const std::string legend = "font-size:12px;fill:#111";
  canvas.pixelText(canvas.plotLeft() + 4, legendY, std::string(w.fill) + " " + areaText(section.fill, lengthUnit),
                   legend);
  canvas.pixelText(canvas.plotLeft() + 170, legendY, std::string(w.cut) + " " + areaText(section.cut, lengthUnit),
                   legend);
  canvas.pixelText(canvas.plotLeft() + 330, legendY,
                   std::string(w.cutSteps) + " " + areaText(section.cutStepArea, lengthUnit), legend);
  if (!section.measured) canvas.pixelText(canvas.plotLeft() + 530, legendY, w.notMeasured, "font-size:12px;fill:#b00");
  double x = canvas.plotLeft() + 4;
  const char* const colours[8] = {"fill:#7fbf7f", "fill:#e0a060", "fill:#8c8c8c", "fill:#6b4a1e",
                                  "fill:#1f3f9f", "fill:#111",    "fill:#0a8f8f", "fill:#c01010"};
  for (int k = 0; k < 8; ++k) x = keyEntry(canvas, x, colours[k], w.keys[k]);
}

}  // namespace

std::string sectionSvg(const SectionRecord& section, const std::string& stakeText, const std::string& lengthUnit,
                       Language language) {
  const SectionWords& w = sectionWords(language);
  const std::vector<CRdVec2d> outline = outlineOf(section);
  const std::vector<CRdVec2d>& ground = section.ground;

  // Equal scales, 5 % of the width and half a unit around what is shown, a grid of about ten steps.
  const WorldBox box = sectionExtent(section, outline);
  const double spanX = box.x.span();
  const double pad = 0.05 * spanX + 0.5;
  SvgCanvas canvas = canvasAround(box, pad, pad, 760.0, 46.0, 1.0);
  canvas.grid(niceStep(spanX + 2 * pad, 10), niceStep(spanX + 2 * pad, 10));

  shadeFillAndCut(canvas, outline, ground, box, pad);
  canvas.polyline(ground, "stroke:#6b4a1e;stroke-width:1.6");
  for (const std::vector<CRdVec2d>& top : pavementTops(section))
    canvas.polygon(pavementRegion(top, outline), "fill:#8c8c8c;fill-opacity:0.75;stroke:none");
  drawPlainLines(canvas, section);
  canvas.polyline(outline, "stroke:#1f3f9f;stroke-width:1.8");
  for (const auto& [a, b] : section.linesWithCode(kDitch)) canvas.line(a, b, "stroke:#0a8f8f;stroke-width:2.6");
  for (const auto& [a, b] : section.linesWithCode(kFinishedGrade)) canvas.line(a, b, "stroke:#111;stroke-width:1.3");
  for (const auto& [a, b] : section.linesWithCode(kCutStep)) canvas.line(a, b, "stroke:#c01010;stroke-width:1.3");
  // The centre line.
  canvas.line({0.0, box.y.lo - pad}, {0.0, box.y.hi + pad}, "stroke:#444;stroke-width:0.7;stroke-dasharray:6,3");
  writeAreasAndKey(canvas, section, w, lengthUnit);

  const std::string title = std::string(w.section) + " " + stakeText + "   " + w.centreElevation + " " +
                            fixedNumber(section.centerElevation, 3) + " " + lengthUnit;
  return canvas.document(title);
}

}  // namespace quillet::cli
