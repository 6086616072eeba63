// Plain SVG elements in page pixels and the document around them.
#include "writers/SvgPen.h"

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Gathers SVG elements as text in page pixels, without any scaling of its own, so callers pass
// finished positions. Drawing calls append to one body in call order, which makes later elements
// lie over earlier ones. document() wraps that body in a page whose size is given only then, and
// leaves the body as it was.
std::string px(double v) { return fixedNumber(v, 1); }

}  // namespace

void SvgPen::line(double x1, double y1, double x2, double y2, const std::string& style) {
  body_ += "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) + "\" style=\"" +
           style + "\"/>\n";
}

void SvgPen::polyline(const std::vector<CRdVec2d>& points, const std::string& style, bool closed) {
  // Fewer than two points draw nothing; two points are written even when closed.
  if (points.size() < 2) return;
  std::string attr;
  for (const CRdVec2d& p : points) attr += (attr.empty() ? "" : " ") + px(p.x) + "," + px(p.y);
  // No fill is added here, and SVG fills shapes black by default, so an open line needs fill:none
  // in its style.
  body_ += std::string(closed ? "<polygon" : "<polyline") + " points=\"" + attr + "\" style=\"" + style + "\"/>\n";
}

void SvgPen::circle(double cx, double cy, double r, const std::string& style) {
  body_ += "<circle cx=\"" + px(cx) + "\" cy=\"" + px(cy) + "\" r=\"" + px(r) + "\" style=\"" + style + "\"/>\n";
}

void SvgPen::rect(double x, double y, double width, double height, const std::string& style) {
  body_ += "<rect x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(width) + "\" height=\"" + px(height) +
           "\" style=\"" + style + "\"/>\n";
}

void SvgPen::text(double x, double y, const std::string& utf8Text, double size, const std::string& fill,
                  const std::string& anchor, double rotate) {
  body_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anchor +
           "\" style=\"font-size:" + px(size) + "px;fill:" + fill + "\"";
  // Turning about the text's own anchor point keeps that point at (x, y) whatever the angle.
  if (rotate != 0.0) body_ += " transform=\"rotate(" + px(rotate) + " " + px(x) + " " + px(y) + ")\"";
  body_ += ">" + xmlEscape(utf8Text) + "</text>\n";
}

std::string SvgPen::document(double width, double height, const std::string& title) const {
  // The white background and the title come before the body, so shapes drawn near the top left can
  // cover the title.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
         "width=\"" +
         px(width) + "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width) + " " + px(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<title>" + xmlEscape(title) +
         "</title>\n<rect x=\"0\" y=\"0\" width=\"" + px(width) + "\" height=\"" + px(height) +
         "\" style=\"fill:#ffffff\"/>\n<text x=\"20\" y=\"22\" style=\"font-size:15px;font-weight:bold;fill:#111\">" +
         xmlEscape(title) + "</text>\n" + body_ + "</svg>\n";
}

}  // namespace quillet::cli
