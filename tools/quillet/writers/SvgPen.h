// Plain SVG elements in page pixels (y down), for drawings that lay out their own scales, and the
// standalone document around them.
#pragma once
#include <string>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::cli {

class SvgPen {
 public:
  // `style` is the inline attribute text ("stroke:#000;stroke-width:1").
  void line(double x1, double y1, double x2, double y2, const std::string& style);
  // Points already in pixels; `closed` makes a polygon.
  void polyline(const std::vector<CRdVec2d>& points, const std::string& style, bool closed = false);
  void circle(double cx, double cy, double r, const std::string& style);
  void rect(double x, double y, double width, double height, const std::string& style);
  // Text of `size` pixels; `anchor` start | middle | end; turned `rotate` degrees clockwise about (x, y).
  void text(double x, double y, const std::string& utf8Text, double size, const std::string& fill,
            const std::string& anchor = "start", double rotate = 0.0);

  // The standalone document (SVG 1.1, well-formed XML): a white page with `title` in bold at the top left.
  std::string document(double width, double height, const std::string& title) const;

 private:
  std::string body_;
};

}  // namespace quillet::cli
