// A small SVG builder: a world window mapped onto a drawing area with equal or exaggerated vertical
// scale (world y up, SVG y down), and the few elements the tool's drawings use.
#pragma once
#include <string>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::cli {

class SvgCanvas {
 public:
  // The world box [minX, maxX] x [minY, maxY] drawn into a `width`-wide area below a title band
  // (the title and two legend lines), with `margin` pixels around it. The height follows from the
  // box and `verticalExaggeration`.
  SvgCanvas(double minX, double maxX, double minY, double maxY, double width, double margin,
            double verticalExaggeration);

  // Pixel baselines of the two legend lines in the title band.
  static constexpr double kLegendLine1 = 42.0;
  static constexpr double kLegendLine2 = 58.0;
  // Horizontal pixels per world unit for a `width`-wide canvas showing [minX, maxX].
  static double horizontalScale(double minX, double maxX, double width, double margin);

  double sx(double x) const;
  double sy(double y) const;
  double width() const { return width_; }
  double height() const { return height_; }
  double plotLeft() const { return margin_; }
  double plotRight() const { return width_ - margin_; }
  double plotTop() const { return top_; }
  double plotBottom() const { return height_ - margin_; }

  // Elements in world coordinates; `style` is the inline attribute text (e.g. "stroke:#000").
  void polyline(const std::vector<CRdVec2d>& points, const std::string& style, const std::string& id = {});
  void polygon(const std::vector<CRdVec2d>& points, const std::string& style, const std::string& clipId = {});
  void line(const CRdVec2d& a, const CRdVec2d& b, const std::string& style);
  void circle(const CRdVec2d& c, double radiusPx, const std::string& style);
  // Text at a world point, offset in pixels; `anchor` start | middle | end.
  void text(const CRdVec2d& at, double dxPx, double dyPx, const std::string& utf8Text, const std::string& style,
            const std::string& anchor = "start");
  // Text at a pixel position (titles, legends).
  void pixelText(double x, double y, const std::string& utf8Text, const std::string& style,
                 const std::string& anchor = "start");
  // A line between two pixel positions.
  void pixelLine(double x1, double y1, double x2, double y2, const std::string& style);
  // A clip path made of a world polygon, usable by polygon(..., clipId).
  void clipPath(const std::string& id, const std::vector<CRdVec2d>& points);
  // Light grid lines and axis labels every `stepX`/`stepY` world units.
  void grid(double stepX, double stepY);
  void raw(const std::string& markup) { body_ += markup; }

  // The finished document (standalone SVG 1.1, well-formed XML) with `title` at the top.
  std::string document(const std::string& title) const;

 private:
  std::string pointsAttr(const std::vector<CRdVec2d>& points) const;
  double minX_, maxX_, minY_, maxY_;
  double width_, height_, margin_, top_;
  double scaleX_, scaleY_;
  std::string defs_;
  std::string body_;
};

// A "nice" grid step (1, 2 or 5 times a power of ten) for a world span drawn with about `count` steps.
double niceStep(double span, int count);

// Grid values: `start` and every `step` after it up to `end` (1e-9 beyond it included), each made
// from its index so that none is lost to rounding. None at all when there would be more than 1000,
// or when values that large cannot be told apart at that step (a drawing at 1e300 with a step of
// 1, where adding the step would never advance).
std::vector<double> steppedValues(double start, double end, double step);
// The whole multiples of `step` from `low` to `high`, the same way.
std::vector<double> gridValues(double low, double high, double step);

}  // namespace quillet::cli
