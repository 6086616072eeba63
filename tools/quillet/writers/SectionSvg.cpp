// One cross-section drawn as SVG with its ground line, outline, cut steps and areas.
#include "writers/SectionSvg.h"

#include <algorithm>
#include <cmath>

#include "writers/SvgCanvas.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr int kOutline = 19;
constexpr int kGround = 36;
constexpr int kCutStep = 48;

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

std::string areaText(float area, const std::string& unit) { return fixedNumber(area, 2) + " " + unit + "\u00b2"; }

}  // namespace

std::string sectionSvg(const SectionRecord& section, const std::string& stakeText, const std::string& lengthUnit) {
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
  for (const auto& line : section.lines) {
    const bool isGround = std::find(line.codes.begin(), line.codes.end(), kGround) != line.codes.end();
    const bool isStep = std::find(line.codes.begin(), line.codes.end(), kCutStep) != line.codes.end();
    const bool isOutline = std::find(line.codes.begin(), line.codes.end(), kOutline) != line.codes.end();
    if (isGround || isStep || isOutline) continue;
    const int n = static_cast<int>(section.points.size());
    if (line.from < 0 || line.from >= n || line.to < 0 || line.to >= n) continue;
    canvas.line(section.points[static_cast<std::size_t>(line.from)], section.points[static_cast<std::size_t>(line.to)],
                "stroke:#8a8a8a;stroke-width:0.8");
  }
  canvas.polyline(outline, "stroke:#1f3f9f;stroke-width:1.8");
  for (const auto& [a, b] : steps) canvas.line(a, b, "stroke:#c01010;stroke-width:1.3");
  canvas.line({0.0, box.minY - pad}, {0.0, box.maxY + pad}, "stroke:#444;stroke-width:0.7;stroke-dasharray:6,3");

  const double legendY = SvgCanvas::kLegendLine1;
  const std::string legend = "font-size:12px;fill:#111";
  canvas.pixelText(canvas.plotLeft() + 4, legendY, "Fill " + areaText(section.fill, lengthUnit), legend);
  canvas.pixelText(canvas.plotLeft() + 170, legendY, "Cut " + areaText(section.cut, lengthUnit), legend);
  canvas.pixelText(canvas.plotLeft() + 330, legendY, "Cut steps " + areaText(section.cutStepArea, lengthUnit), legend);
  if (!section.measured) canvas.pixelText(canvas.plotLeft() + 530, legendY, "not measured", "font-size:12px;fill:#b00");
  const std::string key = "font-size:10px;fill:#333";
  const double keyY = SvgCanvas::kLegendLine2;
  canvas.raw("<rect x=\"" + fixedNumber(canvas.plotLeft() + 4, 2) + "\" y=\"" + fixedNumber(keyY - 8, 2) +
             "\" width=\"10\" height=\"8\" style=\"fill:#7fbf7f\"/>\n<rect x=\"" +
             fixedNumber(canvas.plotLeft() + 54, 2) + "\" y=\"" + fixedNumber(keyY - 8, 2) +
             "\" width=\"10\" height=\"8\" style=\"fill:#e0a060\"/>\n");
  canvas.pixelText(canvas.plotLeft() + 17, keyY, "fill", key);
  canvas.pixelText(canvas.plotLeft() + 67, keyY, "cut", key);
  canvas.pixelText(canvas.plotLeft() + 100, keyY, "ground: brown  outline: blue  cut steps: red", key);

  const std::string title = "Section " + stakeText + "   centre elevation " +
                            fixedNumber(section.centerElevation, 3) + " " + lengthUnit;
  return canvas.document(title);
}

}  // namespace quillet::cli
