// A DXF drawing file (release 12, ASCII) built entity by entity.
#include "writers/DxfWriter.h"

#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Coordinates to the micrometre: survey coordinates run into the millions.
constexpr int kDecimals = 6;

// A DXF group is two lines, the code and then the value, so group 8 for layer A is "8\nA\n".
// Readers take lines in pairs, so a line break inside a value would shift every group after it.
std::string pair(int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; }

// DXF text is 8-bit; anything beyond ASCII goes in the reference's \U+XXXX form, and the line
// breaks that would end the value are dropped.
std::string dxfText(const std::string& utf8Text) {
  std::string out;
  // UCS-4 gives one number per character, where the UTF-16 of QString would split a character
  // above U+FFFF into two surrogates with an escape each.
  for (const uint c : QString::fromStdString(utf8Text).toUcs4()) {
    if (c == '\n' || c == '\r') continue;
    // Control characters and DEL (127) are escaped along with the non-ASCII ones, so a tab becomes
    // \U+0009 and é becomes \U+00E9.
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
      continue;
    }
    // Three characters of prefix, at most eight hex digits and the terminator fit in 16 bytes.
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\\U+%04X", c);
    out += escaped;
  }
  return out;
}

}  // namespace

void DxfWriter::group(int code, const std::string& value) { entities_ += pair(code, value); }
void DxfWriter::group(int code, double value) { entities_ += pair(code, fixedNumber(value, kDecimals)); }

// The three coordinates of a point have codes ten apart, so code 11 writes x, y and z as groups
// 11, 21 and 31. z is fixed at 0 because the drawing is flat. Each point passed here also counts
// towards the extents in the header.
void DxfWriter::point(int code, const CRdVec2d& p) {
  group(code, p.x);
  group(code + 10, p.y);
  group(code + 20, 0.0);
  extend(p);
}

void DxfWriter::extend(const CRdVec2d& p) {
  // The first point sets both corners, as there is no box to widen yet. Until then the limits are
  // 0, which is what document() writes for an empty drawing.
  if (empty_) {
    minX_ = maxX_ = p.x;
    minY_ = maxY_ = p.y;
    empty_ = false;
    return;
  }
  minX_ = std::min(minX_, p.x);
  maxX_ = std::max(maxX_, p.x);
  minY_ = std::min(minY_, p.y);
  maxY_ = std::max(maxY_, p.y);
}

void DxfWriter::layer(const std::string& name, int colour) { layers_.push_back({name, colour}); }

void DxfWriter::entityStart(const char* type, const std::string& layer) {
  // A layer has to be declared before the first entity on it. Layer "0", which document() adds by
  // itself, is not in layers_ and is refused unless the caller declares it too. The throw comes
  // before this entity's first group is appended.
  const bool known = std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.name == layer; });
  if (!known) throw std::logic_error("DXF layer " + layer + " was not declared");
  group(0, type);
  group(8, layer);
}

void DxfWriter::line(const std::string& layer, const CRdVec2d& a, const CRdVec2d& b) {
  entityStart("LINE", layer);
  point(10, a);
  point(11, b);
}

void DxfWriter::polyline(const std::string& layer, const std::vector<CRdVec2d>& points,
                         const std::vector<double>& bulges, bool closed) {
  // One point makes no segment. The return comes ahead of the layer check, so a short list on an
  // undeclared layer does not throw.
  if (points.size() < 2) return;
  entityStart("POLYLINE", layer);
  // Group 66 announces that VERTEX entities follow; they belong to this polyline up to the SEQEND.
  group(66, "1");
  point(10, CRdVec2d(0.0, 0.0));
  group(70, closed ? "1" : "0");
  for (std::size_t i = 0; i < points.size(); ++i) {
    entityStart("VERTEX", layer);
    point(10, points[i]);
    // A missing bulge already means a straight segment, so zeros are left out and `bulges` may be
    // shorter than `points`. A quarter circle has the bulge tan(22.5°) = 0.414214, a half circle
    // 1.
    if (i < bulges.size() && bulges[i] != 0.0) group(42, bulges[i]);
  }
  entityStart("SEQEND", layer);
}

void DxfWriter::rectangle(const std::string& layer, const CRdVec2d& lowerLeft, const CRdVec2d& upperRight) {
  // The corners run counter-clockwise from the lower left. The closed flag draws the fourth side,
  // so the first corner is not repeated.
  polyline(layer, {lowerLeft, CRdVec2d(upperRight.x, lowerLeft.y), upperRight, CRdVec2d(lowerLeft.x, upperRight.y)}, {},
           true);
}

void DxfWriter::circle(const std::string& layer, const CRdVec2d& centre, double radius) {
  entityStart("CIRCLE", layer);
  point(10, centre);
  group(40, radius);
}

void DxfWriter::text(const std::string& layer, const CRdVec2d& at, double height, const std::string& utf8Text,
                     Align align, double rotation) {
  entityStart("TEXT", layer);
  point(10, at);
  group(40, height);
  group(1, dxfText(utf8Text));
  if (rotation != 0.0) group(50, rotation);
  // Left is the default alignment in DXF and needs only the first point, so groups 72 and 11 are
  // left out.
  if (align == Align::Left) return;
  // Aligned text is placed by its alignment point (11); the first point is then only a hint.
  group(72, align == Align::Centre ? "1" : "2");
  point(11, at);
}

// Puts the file together around the entities collected so far. The header and the layer table come
// first in the file but depend on everything drawn and declared, so they are built here and not as
// entities arrive. Nothing is changed, so it can be called again after more entities.
std::string DxfWriter::document() const {
  std::string out;
  auto add = [&out](int code, const std::string& value) { out += pair(code, value); };
  auto number = [](double v) { return fixedNumber(v, kDecimals); };
  add(0, "SECTION");
  add(2, "HEADER");
  add(9, "$ACADVER");
  add(1, "AC1009");
  add(9, "$INSBASE");
  for (const int code : {10, 20, 30}) add(code, number(0.0));
  add(9, "$EXTMIN");
  add(10, number(minX_));
  add(20, number(minY_));
  add(30, number(0.0));
  add(9, "$EXTMAX");
  add(10, number(maxX_));
  add(20, number(maxY_));
  add(30, number(0.0));
  add(0, "ENDSEC");

  add(0, "SECTION");
  add(2, "TABLES");
  add(0, "TABLE");
  add(2, "LTYPE");
  add(70, "1");
  // The line type is defined ahead of the layers because each of them refers to it by name in
  // group 6.
  add(0, "LTYPE");
  add(2, "CONTINUOUS");
  add(70, "0");
  add(3, "Solid line");
  add(72, "65");
  add(73, "0");
  add(40, number(0.0));
  add(0, "ENDTAB");
  add(0, "TABLE");
  add(2, "LAYER");
  // One more than the declared layers, for layer "0" written next: with two declared layers the
  // count is 3.
  add(70, std::to_string(layers_.size() + 1));
  add(0, "LAYER");
  add(2, "0");
  add(70, "0");
  add(62, "7");
  add(6, "CONTINUOUS");
  for (const Layer& l : layers_) {
    add(0, "LAYER");
    add(2, l.name);
    add(70, "0");
    add(62, std::to_string(l.colour));
    add(6, "CONTINUOUS");
  }
  add(0, "ENDTAB");
  add(0, "TABLE");
  add(2, "STYLE");
  add(70, "1");
  add(0, "STYLE");
  add(2, "STANDARD");
  add(70, "0");
  add(40, number(0.0));
  add(41, number(1.0));
  add(50, number(0.0));
  add(71, "0");
  add(42, number(2.5));
  add(3, "txt");
  add(4, "");
  add(0, "ENDTAB");
  add(0, "ENDSEC");

  add(0, "SECTION");
  add(2, "BLOCKS");
  add(0, "ENDSEC");
  add(0, "SECTION");
  add(2, "ENTITIES");
  // Already complete groups, in the order of the drawing calls.
  out += entities_;
  add(0, "ENDSEC");
  add(0, "EOF");
  return out;
}

}  // namespace quillet::cli
