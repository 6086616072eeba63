// Cross-section sheets as SVG pages.
//
// A frame: a band of labels at the top (offset / elevation of each break and catch point, set
// upright and spread so that none overlaps, each tied to its point by a leader), the plot (grid
// lines every grid step from the datum with their elevations at the left, the ground, the outline,
// the cut steps, the centre line, the slopes along the outline), and a title line at the bottom.
#include "writers/SectionSheetSvg.h"

#include <algorithm>
#include <cmath>

#include "writers/LabelLayout.h"
#include "writers/ReportWords.h"
#include "writers/SvgCanvas.h"
#include "writers/SvgPen.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr double kPageWidth = 1000.0;
constexpr double kPageMargin = 20.0;
constexpr double kTitleBand = 56.0;
constexpr int kColumns = 2;
constexpr double kFrameGap = 12.0;
constexpr double kLabelBand = 84.0;   // above the plot: upright point labels
constexpr double kFrameTitle = 34.0;  // below the plot: station and areas
constexpr double kAxisRoom = 44.0;    // left of the plot: elevation values
constexpr double kMaxPlotHeight = 250.0;
constexpr double kFont = 9.0;
constexpr double kLabelPitch = 11.0;  // least distance between two upright labels

struct Frame {
  double x = 0.0, y = 0.0;  // the frame's top-left corner on the page
  double width = 0.0;
  double plotTop = 0.0;    // y of the plot's top (the sheet's top elevation)
  double scale = 1.0;      // pixels per metre, both ways
  double plotWidth = 0.0;  // the room for the plot; the section is centred in it
  const SectionSheet* s = nullptr;
  double plotLeft() const { return x + kAxisRoom + 0.5 * (plotWidth - (s->right - s->left) * scale); }
  double centreX() const { return plotLeft() + (0.0 - s->left) * scale; }
  double sx(double offset) const { return centreX() + offset * scale; }
  double sy(double elevation) const { return plotTop + (s->top - elevation) * scale; }
  double plotBottom() const { return sy(s->datum); }
};

// Upright labels in the band above the plot: in the order of their points, each at its point's x or,
// where the one before is too close, pushed right; then pulled back left where they ran past the end.
std::vector<double> spreadLabels(const std::vector<double>& xs, double left, double right) {
  std::vector<double> placed(xs);
  for (std::size_t i = 1; i < placed.size(); ++i) placed[i] = std::max(placed[i], placed[i - 1] + kLabelPitch);
  if (!placed.empty() && placed.back() > right) placed.back() = right;
  for (std::size_t i = placed.size(); i-- > 1;) placed[i - 1] = std::min(placed[i - 1], placed[i] - kLabelPitch);
  for (double& x : placed) x = std::max(x, left);
  return placed;
}

// The pixels of section points in the frame.
std::vector<CRdVec2d> onPage(const Frame& f, const std::vector<CRdVec2d>& points) {
  std::vector<CRdVec2d> pixels;
  pixels.reserve(points.size());
  for (const CRdVec2d& p : points) pixels.emplace_back(f.sx(p.x), f.sy(p.y));
  return pixels;
}

void drawFrame(SvgPen& page, const Frame& f, const SheetWords& w, Language language) {
  const SectionSheet& s = *f.s;
  const double plotLeft = f.plotLeft();
  const double plotRight = f.sx(s.right);
  // Every grid line is drawn, every n-th labelled so that the values stand clear of each other.
  const int labelEvery = std::max(1, static_cast<int>(std::ceil(1.4 * kFont / (s.gridStep * f.scale))));
  page.rect(f.x, f.y, f.width, f.plotBottom() + kFrameTitle - f.y, "fill:none;stroke:#999;stroke-width:0.8");
  int line = 0;
  for (const double z : steppedValues(s.datum, s.top, s.gridStep)) {
    const bool datum = line == 0;
    page.line(plotLeft, f.sy(z), plotRight, f.sy(z),
              datum ? "stroke:#555;stroke-width:0.9" : "stroke:#ddd;stroke-width:0.6");
    if (line % labelEvery == 0) page.text(plotLeft - 3.0, f.sy(z) + 3.0, fixedNumber(z, 2), kFont, "#555", "end");
    ++line;
  }
  page.text(plotLeft + 2.0, f.plotBottom() + 11.0, w.datum + fixedNumber(s.datum, 2) + " " + s.lengthUnit(), kFont,
            "#555", "start");
  page.line(f.sx(0.0), f.sy(s.top), f.sx(0.0), f.plotBottom(),
            "stroke:#9a3fb0;stroke-width:0.8;stroke-dasharray:6,3,1,3");
  page.polyline(onPage(f, s.ground), "fill:none;stroke:#6b4a1e;stroke-width:1.3");
  for (const auto& steps : s.cutSteps) page.polyline(onPage(f, steps), "fill:none;stroke:#c01010;stroke-width:1.2");
  for (const auto& layer : s.layerBoundaries) page.polyline(onPage(f, layer), "fill:none;stroke:#777;stroke-width:0.6");
  page.polyline(onPage(f, s.outline), "fill:none;stroke:#1f3f9f;stroke-width:1.6");
  for (const auto& ditch : s.ditches) page.polyline(onPage(f, ditch), "fill:none;stroke:#0a8f8f;stroke-width:2.2");
  for (const auto& top : s.finishedGrade) page.polyline(onPage(f, top), "fill:none;stroke:#111;stroke-width:1.2");

  // Slopes above their lines, where the line is long enough on the page to carry the text.
  for (const SheetLabel& l : s.slopes) {
    const double width = estimatedTextWidth(l.text, kFont);
    const auto next = std::find_if(s.outline.begin(), s.outline.end(), [&](const CRdVec2d& p) { return p.x > l.at.x; });
    if (next == s.outline.begin() || next == s.outline.end()) continue;
    const CRdVec2d& a = *(next - 1);
    const CRdVec2d& b = *next;
    if (std::hypot(b.x - a.x, b.y - a.y) * f.scale < width + 4.0) continue;
    const double angle = -std::atan2(b.y - a.y, b.x - a.x) * 180.0 / 3.14159265358979323846;
    page.text(f.sx(l.at.x), f.sy(l.at.y) - 3.0, l.text, kFont, "#1f3f9f", "middle", angle);
  }

  std::vector<double> xs;
  for (const SheetLabel& l : s.points) xs.push_back(f.sx(l.at.x));
  const std::vector<double> placed = spreadLabels(xs, plotLeft + kFont, f.x + f.width - 4.0);
  const double bandBottom = f.plotTop - 4.0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const SheetLabel& l = s.points[i];
    const bool catchPoint = l.kind == SheetLabel::Kind::CatchPoint;
    const std::string colour = catchPoint ? "#c01010" : "#1f3f9f";
    page.circle(xs[i], f.sy(l.at.y), 2.2, "fill:" + colour);
    page.line(xs[i], f.sy(l.at.y) - 2.0, placed[i], bandBottom,
              "stroke:" + colour + ";stroke-width:0.4;stroke-dasharray:2,2");
    page.text(placed[i] + 3.0, bandBottom - 2.0, l.text, kFont, colour, "start", -90.0);
  }
  page.text(f.x + 0.5 * f.width, f.plotBottom() + 13.0, s.stakeText, 12.0, "#111", "middle");
  page.text(f.x + 0.5 * f.width, f.plotBottom() + 27.0, s.areasText(language), 10.0, "#111", "middle");
}

}  // namespace

std::string sectionSheetSvg(const std::vector<SectionSheet>& sections, const std::string& title, Language language) {
  const SheetWords& w = sheetWords(language);
  const double frameWidth = (kPageWidth - 2.0 * kPageMargin - (kColumns - 1) * kFrameGap) / kColumns;
  const double plotWidth = frameWidth - kAxisRoom - 8.0;
  // One scale for the page: every frame's width fits, and no plot is taller than kMaxPlotHeight.
  double scale = 1e9, tallest = 0.0;
  for (const SectionSheet& s : sections) {
    scale = std::min(scale, plotWidth / (s.right - s.left));
    tallest = std::max(tallest, s.top - s.datum);
  }
  if (sections.empty()) scale = 1.0;
  scale = std::min(scale, kMaxPlotHeight / std::max(tallest, 1.0));
  const double rowHeight = kLabelBand + tallest * scale + kFrameTitle + kFrameGap;

  SvgPen page;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Frame f;
    f.s = &sections[i];
    f.scale = scale;
    f.width = frameWidth;
    f.plotWidth = plotWidth;
    f.x = kPageMargin + static_cast<double>(i % kColumns) * (frameWidth + kFrameGap);
    const std::size_t row = i / kColumns;
    f.y = kTitleBand + static_cast<double>(row) * rowHeight;
    // The frame's datum lines up across a row; its top elevation lies as high as its own height needs.
    f.plotTop = f.y + kLabelBand + (tallest - (f.s->top - f.s->datum)) * scale;
    drawFrame(page, f, w, language);
  }
  // A scale bar of 5 length units under the title: the sheet prints true to it.
  const std::string unit = sections.empty() ? std::string("m") : sections.front().lengthUnit();
  const double bar = 5.0 * scale;
  page.line(kPageWidth - kPageMargin - bar, 30.0, kPageWidth - kPageMargin, 30.0, "stroke:#111;stroke-width:2");
  page.text(kPageWidth - kPageMargin - bar - 4.0, 33.0, "5 " + unit, 10.0, "#111", "end");
  const std::size_t rows = (sections.size() + kColumns - 1) / kColumns;
  const double height = kTitleBand + static_cast<double>(rows) * rowHeight + kPageMargin;
  page.text(kPageMargin, 36.0, w.elevationsIn + unit + w.elevationsKey, 10.0, "#333");
  page.text(kPageMargin, 49.0, w.linesKey, 10.0, "#333");
  return page.document(kPageWidth, height, title);
}

std::string sectionSheetTitle(const std::string& alignment, std::size_t page, std::size_t pages, Language language) {
  const SheetWords& w = sheetWords(language);
  return w.title + alignment + w.sheet + std::to_string(page) + w.of + std::to_string(pages) + w.titleEnd;
}

}  // namespace quillet::cli
