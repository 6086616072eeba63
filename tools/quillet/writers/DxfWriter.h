// A DXF drawing file (release 12, ASCII) built entity by entity: layers, lines, polylines with
// bulges, circles and texts in the XY plane. Written from the published DXF reference: group codes
// on one line, values on the next.
#pragma once
#include <string>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace quillet::cli {

class DxfWriter {
 public:
  enum class Align { Left, Centre, Right };

  // Declares a layer with an ACI colour (1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 black
  // or white, 8 grey); entities may only go on declared layers.
  void layer(const std::string& name, int colour);

  void line(const std::string& layer, const CRdVec2d& a, const CRdVec2d& b);
  // `bulges[i]` (tan of a quarter of the arc's angle, positive counter-clockwise) bends the segment
  // from points[i] to points[i + 1]; missing bulges are 0 (straight).
  void polyline(const std::string& layer, const std::vector<CRdVec2d>& points, const std::vector<double>& bulges = {},
                bool closed = false);
  void rectangle(const std::string& layer, const CRdVec2d& lowerLeft, const CRdVec2d& upperRight);
  void circle(const std::string& layer, const CRdVec2d& centre, double radius);
  // A single-line text of `height` drawing units with its baseline at `at` (aligned there as asked),
  // turned `rotation` degrees counter-clockwise. Characters outside ASCII are written as \U+XXXX.
  void text(const std::string& layer, const CRdVec2d& at, double height, const std::string& utf8Text,
            Align align = Align::Left, double rotation = 0.0);

  // The whole file: header with the drawing's extents, tables (line type, layers, text style),
  // an empty block section, the entities.
  std::string document() const;

 private:
  void group(int code, const std::string& value);
  void group(int code, double value);
  void point(int code, const CRdVec2d& p);
  void entityStart(const char* type, const std::string& layer);
  void extend(const CRdVec2d& p);

  struct Layer {
    std::string name;
    int colour;
  };
  std::vector<Layer> layers_;
  std::string entities_;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
  bool empty_ = true;
};

}  // namespace quillet::cli
