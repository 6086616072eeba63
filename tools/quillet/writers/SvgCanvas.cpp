// A small SVG builder mapping a world window onto a drawing area.
#include "writers/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Maps a world window onto pixels and gathers SVG elements as text. The constructor fixes the
// scales and the height, sx and sy apply them, and the drawing calls append markup to one body
// string, so later elements lie over earlier ones. Clip paths gather in a string of their own,
// which document() writes ahead of the body. The constant is the height in pixels kept above the
// top margin for the title and the legend baselines at 42 and 58.
constexpr double kTitleBand = 66.0;

std::string px(double v) { return fixedNumber(v, 2); }

// More grid lines than this along one axis would be a solid fill, not a grid.
constexpr double kMaxGridLines = 1000.0;

// Values value(i) for i = 0 .. count - 1, or none when two of them are not increasing.
template <class Value>
std::vector<double> increasingValues(double count, const Value& value) {
  std::vector<double> values;
  // Written as a negated range so that a NaN count is turned away too; it also keeps the cast to
  // int below within range.
  if (!(count >= 1.0 && count <= kMaxGridLines)) return values;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double v = value(i);
    // One value that fails to grow drops the whole list: near 1e300 with a step of 1, the second
    // value equals the first.
    if (!values.empty() && !(v > values.back())) return {};
    values.push_back(v);
  }
  return values;
}

}  // namespace

std::vector<double> steppedValues(double start, double end, double step) {
  if (!(step > 0.0)) return {};
  // From 0 to 10 by 2.5 the count is floor(4.0...) + 1 = 5. The 1e-9 keeps the end value when
  // rounding leaves it a hair short.
  return increasingValues(std::floor((end + 1e-9 - start) / step) + 1.0, [&](int i) { return start + i * step; });
}

std::vector<double> gridValues(double low, double high, double step) {
  if (!(step > 0.0)) return {};
  // Counts in whole steps: for -3 to 12 by 5 the first multiple is 0 and the last is 2, giving 0,
  // 5 and 10.
  const double first = std::ceil(low / step);
  return increasingValues(std::floor((high + 1e-9) / step) - first + 1.0, [&](int i) { return (first + i) * step; });
}

// Rounds the raw step up, so the span takes no more than about `count` steps: 30 over 10 gives 3
// and returns 5. An empty or NaN span, or a count below 1, gives 1.
double niceStep(double span, int count) {
  if (!(span > 0.0) || count < 1) return 1.0;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (raw <= m * power) return m * power;
  // Reached when the raw step is above 5 times the power: 8.4 becomes 10.
  return 10.0 * power;
}

SvgCanvas::SvgCanvas(double minX, double maxX, double minY, double maxY, double width, double margin,
                     double verticalExaggeration)
    : minX_(minX), maxX_(maxX), minY_(minY), maxY_(maxY), width_(width), margin_(margin), top_(kTitleBand + margin) {
  // An empty, reversed or NaN range becomes one unit wide from its low edge; this must come before
  // the scales, which divide by it.
  if (!(maxX_ > minX_)) maxX_ = minX_ + 1.0;
  if (!(maxY_ > minY_)) maxY_ = minY_ + 1.0;
  scaleX_ = horizontalScale(minX_, maxX_, width_, margin_);
  scaleY_ = scaleX_ * verticalExaggeration;
  // The height is derived from the vertical scale, so a tall box makes a tall page and is not
  // squeezed to fit.
  height_ = top_ + (maxY_ - minY_) * scaleY_ + margin_;
}

double SvgCanvas::horizontalScale(double minX, double maxX, double width, double margin) {
  // With a width of 760 and margins of 46, 668 pixels remain, so 40 units get 16.7 pixels each.
  return (width - 2.0 * margin) / (maxX > minX ? maxX - minX : 1.0);
}

double SvgCanvas::sx(double x) const { return margin_ + (x - minX_) * scaleX_; }
// Flips the axis: maxY lands on the top of the plot and minY on its bottom.
double SvgCanvas::sy(double y) const { return top_ + (maxY_ - y) * scaleY_; }

std::string SvgCanvas::pointsAttr(const std::vector<CRdVec2d>& points) const {
  std::string out;
  for (const CRdVec2d& p : points) out += (out.empty() ? "" : " ") + px(sx(p.x)) + "," + px(sy(p.y));
  return out;
}

void SvgCanvas::polyline(const std::vector<CRdVec2d>& points, const std::string& style, const std::string& id) {
  if (points.size() < 2) return;
  // The style follows fill:none, so a fill named in it takes over.
  body_ += "<polyline" + (id.empty() ? std::string() : " id=\"" + id + "\"") + " points=\"" + pointsAttr(points) +
           "\" style=\"fill:none;" + style + "\"/>\n";
}

void SvgCanvas::polygon(const std::vector<CRdVec2d>& points, const std::string& style, const std::string& clipId) {
  if (points.size() < 3) return;
  body_ += "<polygon points=\"" + pointsAttr(points) + "\" style=\"" + style + "\"" +
           (clipId.empty() ? std::string() : " clip-path=\"url(#" + clipId + ")\"") + "/>\n";
}

void SvgCanvas::line(const CRdVec2d& a, const CRdVec2d& b, const std::string& style) {
  body_ += "<line x1=\"" + px(sx(a.x)) + "\" y1=\"" + px(sy(a.y)) + "\" x2=\"" + px(sx(b.x)) + "\" y2=\"" +
           px(sy(b.y)) + "\" style=\"" + style + "\"/>\n";
}

void SvgCanvas::circle(const CRdVec2d& c, double radiusPx, const std::string& style) {
  body_ += "<circle cx=\"" + px(sx(c.x)) + "\" cy=\"" + px(sy(c.y)) + "\" r=\"" + px(radiusPx) + "\" style=\"" +
           style + "\"/>\n";
}

void SvgCanvas::text(const CRdVec2d& at, double dxPx, double dyPx, const std::string& utf8Text,
                     const std::string& style, const std::string& anchor) {
  // The offsets are added after mapping, so a positive dyPx moves the text down the page.
  pixelText(sx(at.x) + dxPx, sy(at.y) + dyPx, utf8Text, style, anchor);
}

void SvgCanvas::pixelText(double x, double y, const std::string& utf8Text, const std::string& style,
                          const std::string& anchor) {
  body_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anchor + "\" style=\"" + style + "\">" +
           xmlEscape(utf8Text) + "</text>\n";
}

void SvgCanvas::pixelLine(double x1, double y1, double x2, double y2, const std::string& style) {
  body_ += "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) + "\" style=\"" +
           style + "\"/>\n";
}

void SvgCanvas::clipPath(const std::string& id, const std::vector<CRdVec2d>& points) {
  // Points go through the same mapping as the shapes, so a clip and the polygon using its id line
  // up.
  defs_ += "<clipPath id=\"" + id + "\"><polygon points=\"" + pointsAttr(points) + "\"/></clipPath>\n";
}

void SvgCanvas::grid(double stepX, double stepY) {
  const std::string lineStyle = "stroke:#d0d0d0;stroke-width:0.6";
  const std::string labelStyle = "font-size:10px;fill:#555";
  // Call this before the shapes that should cover the grid. An axis with no grid values gets
  // neither lines nor labels.
  for (const double x : gridValues(minX_, maxX_, stepX)) {
    body_ += "<line x1=\"" + px(sx(x)) + "\" y1=\"" + px(plotTop()) + "\" x2=\"" + px(sx(x)) + "\" y2=\"" +
             px(sy(minY_)) + "\" style=\"" + lineStyle + "\"/>\n";
    // Adding 0.0 turns a negative zero into a plain one.
    pixelText(sx(x), sy(minY_) + 12, shortestNumber(x + 0.0), labelStyle, "middle");
  }
  for (const double y : gridValues(minY_, maxY_, stepY)) {
    body_ += "<line x1=\"" + px(plotLeft()) + "\" y1=\"" + px(sy(y)) + "\" x2=\"" + px(plotRight()) + "\" y2=\"" +
             px(sy(y)) + "\" style=\"" + lineStyle + "\"/>\n";
    pixelText(plotLeft() - 3, sy(y) + 3, shortestNumber(y + 0.0), labelStyle, "end");
  }
}

std::string SvgCanvas::document(const std::string& title) const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
         "width=\"" + px(width_) + "\" height=\"" + px(height_) + "\" viewBox=\"0 0 " + px(width_) + " " +
         px(height_) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<title>" + xmlEscape(title) +
         "</title>\n<defs>\n" + defs_ + "</defs>\n<rect x=\"0\" y=\"0\" width=\"" + px(width_) + "\" height=\"" +
         px(height_) + "\" style=\"fill:#ffffff\"/>\n<text x=\"" + px(margin_) +
         "\" y=\"22\" style=\"font-size:15px;font-weight:bold;fill:#111\">" + xmlEscape(title) + "</text>\n" +
         body_ + "</svg>\n";
}

}  // namespace quillet::cli
