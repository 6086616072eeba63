// One cross-section drawn as SVG with its ground line, outline, pavement, ditches, cut steps and areas.
#include "writers/SectionSvg.h"

#include <algorithm>
#include <cmath>

#include "PavixCore/StandinSectionCodes.h"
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

struct Box {
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  void add(const CRdVec2d& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
};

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
  const int n = static_cast<int>(section.points.size());
  for (const SectionRecord::Line& line : section.lines) {
    if (!hasCode(line, kFinishedGrade) || hasCode(line, kOutline)) continue;
    if (line.from < 0 || line.from >= n || line.to < 0 || line.to >= n) continue;
    const CRdVec2d& a = section.points[static_cast<std::size_t>(line.from)];
    const CRdVec2d& b = section.points[static_cast<std::size_t>(line.to)];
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

// A key entry of the second legend line: a swatch and its text; returns the x after it.
double keyEntry(SvgCanvas& canvas, double x, const std::string& swatch, const std::string& text) {
  const double y = SvgCanvas::kLegendLine2;
  canvas.raw("<rect x=\"" + fixedNumber(x, 2) + "\" y=\"" + fixedNumber(y - 8, 2) +
             "\" width=\"10\" height=\"8\" style=\"" + swatch + "\"/>\n");
  canvas.pixelText(x + 13, y, text, "font-size:10px;fill:#333");
  return x + 13 + 5.6 * static_cast<double>(text.size()) + 12;
}

std::string areaText(float area, const std::string& unit) { return fixedNumber(area, 2) + " " + unit + "\u00b2"; }

}  // namespace

std::string sectionSvg(const SectionRecord& section, const std::string& stakeText, const std::string& lengthUnit,
                       Language language) {
  const SectionWords& w = sectionWords(language);
  const std::vector<CRdVec2d> outline = outlineOf(section);
  const std::vector<CRdVec2d>& ground = section.ground;
  const auto steps = section.linesWithCode(kCutStep);

  Box box;
  for (const CRdVec2d& p : outline) box.add(p);
  for (const CRdVec2d& p : ground) box.add(p);
  for (const auto& line : section.lines)
    if (std::find(line.codes.begin(), line.codes.end(), kGround) == line.codes.end())
      for (const int i : {line.from, line.to})
        if (i >= 0 && i < static_cast<int>(section.points.size())) box.add(section.points[static_cast<std::size_t>(i)]);
  if (box.empty()) box = Box{-10.0, 10.0, -2.0, 2.0};
  const double spanX = box.maxX - box.minX;
  const double minSpanY = std::max(spanX / 5.0, 2.0);
  if (box.maxY - box.minY < minSpanY) {
    const double mid = 0.5 * (box.maxY + box.minY);
    box.minY = mid - 0.5 * minSpanY;
    box.maxY = mid + 0.5 * minSpanY;
  }
  const double pad = 0.05 * spanX + 0.5;
  SvgCanvas canvas(box.minX - pad, box.maxX + pad, box.minY - pad, box.maxY + pad, 760.0, 46.0, 1.0);
  canvas.grid(niceStep(spanX + 2 * pad, 10), niceStep(spanX + 2 * pad, 10));

  const double low = box.minY - 10.0 * (pad + 1.0);
  const double high = box.maxY + 10.0 * (pad + 1.0);
  if (outline.size() >= 2 && ground.size() >= 2) {
    canvas.clipPath("belowOutline", regionTo(outline, low));
    canvas.clipPath("aboveOutline", regionTo(outline, high));
    canvas.polygon(regionTo(ground, high), "fill:#7fbf7f;fill-opacity:0.55;stroke:none", "belowOutline");
    canvas.polygon(regionTo(ground, low), "fill:#e0a060;fill-opacity:0.6;stroke:none", "aboveOutline");
  }
  canvas.polyline(ground, "stroke:#6b4a1e;stroke-width:1.6");
  for (const std::vector<CRdVec2d>& top : pavementTops(section))
    canvas.polygon(pavementRegion(top, outline), "fill:#8c8c8c;fill-opacity:0.75;stroke:none");
  for (const auto& line : section.lines) {
    if (hasCode(line, kGround) || hasCode(line, kCutStep) || hasCode(line, kOutline) || hasCode(line, kFinishedGrade))
      continue;
    const int n = static_cast<int>(section.points.size());
    if (line.from < 0 || line.from >= n || line.to < 0 || line.to >= n) continue;
    const std::string style =
        hasCode(line, kLayerBoundary) ? "stroke:#3c3c3c;stroke-width:0.6" : "stroke:#8a8a8a;stroke-width:0.8";
    canvas.line(section.points[static_cast<std::size_t>(line.from)], section.points[static_cast<std::size_t>(line.to)],
                style);
  }
  canvas.polyline(outline, "stroke:#1f3f9f;stroke-width:1.8");
  for (const auto& [a, b] : section.linesWithCode(kDitch)) canvas.line(a, b, "stroke:#0a8f8f;stroke-width:2.6");
  for (const auto& [a, b] : section.linesWithCode(kFinishedGrade)) canvas.line(a, b, "stroke:#111;stroke-width:1.3");
  for (const auto& [a, b] : steps) canvas.line(a, b, "stroke:#c01010;stroke-width:1.3");
  canvas.line({0.0, box.minY - pad}, {0.0, box.maxY + pad}, "stroke:#444;stroke-width:0.7;stroke-dasharray:6,3");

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

  const std::string title = std::string(w.section) + " " + stakeText + "   " + w.centreElevation + " " +
                            fixedNumber(section.centerElevation, 3) + " " + lengthUnit;
  return canvas.document(title);
}

}  // namespace quillet::cli
