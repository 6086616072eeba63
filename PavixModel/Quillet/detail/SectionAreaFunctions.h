// The polyline functions of the area code, shared with the cut-step code.
#pragma once
#include <cstddef>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Quillet/detail/GeometryTypes.h"
#include "Quillet/detail/PolylineHelpers.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace RoadSectionUtils {

// Clips a polyline sorted by x at `x`. keepLeft: the points with x_p < x, then the point of the
// line at x; otherwise the point at x, then the points with x_p > x. The point at x is added only
// when first x < x < last x (interpolated on the first piece with x_k < x <= x_k+1); points exactly
// at x are dropped. An empty line changes nothing. When `out` is `line` itself it is replaced,
// otherwise the points are appended to it.
void ClipPolylineAtX(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out);

// The area between a ground piece (left to right) and a design piece over the same stretch: the
// ring of the ground points and the design points reversed. Ground above the design writes the
// area to *cut, otherwise its size goes to *fill; only one output is written.
void CalcFillDigArea(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& design, double* fill,
                     double* cut);

// Adds to *total the area that the section's cut-step lines (48) enclose below its ground line.
// False when the section has no cut-step line or no ground line.
bool CalcCutStepArea(const CRBSection& section, double* total);

// Adds to *above the area where the step line a-b runs above the ground line and to *below the area
// where it runs below. A ground line of fewer than two points sets both to 0.
void CalcStepLineArea(const CRdVec2d& a, const CRdVec2d& b, const std::vector<CRdVec2d>& ground, double* above,
                      double* below);

// True when some piece (p, q) of the line has p.x - 0.001 <= x <= q.x + 0.001.
bool IsInPolylineXRange(double x, const std::vector<CRdVec2d>& line);

// The line's elevation at x into *y; of several distinct values (0.001 apart) the highest when
// `highest`, else the lowest. False, with *y untouched, when x is outside the line.
bool GetPolylineYAtX(double x, double* y, const std::vector<CRdVec2d>& line, bool highest);

// The elevation at x of the line through (x1, y1) and (x2, y2); y1 when |x1 - x2| < 1e-5.
double InterpolateLineY(double x1, double y1, double x2, double y2, double x);

}  // namespace RoadSectionUtils

namespace detail {

// Where the stretch between a ground line and an outline that cross is split, into `splits`
// (replaced): the outline's first and last x and the x of every crossing point, as floats,
// ascending, each value more than 0.01 above the one kept before it.
void splitPositions(const std::vector<CRdVec2d>& outline, const FloatPoints& crossings, std::vector<float>& splits);

// ClipPolylineAtX into a distinct output: appends the clipped points to `out`.
void appendClipped(const std::vector<CRdVec2d>& line, double x, bool keepLeft, std::vector<CRdVec2d>& out);

// The buffers that measuring a section reuses from piece to piece, and a call over an array from
// section to section, so that it allocates only while they grow.
struct PieceWork {
  std::vector<float> splits;       // the split positions
  std::vector<CRdVec2d> rightOfA;  // the ground clipped at a piece's left end
  std::vector<CRdVec2d> ground;    // the ground piece
  std::vector<CRdVec2d> design;    // the design piece
  PolygonWork polygon;
};

// The ground between xa and xb into work.ground (replaced): clipped at xa keeping the right part,
// then at xb keeping the left, except that the ground's first point stays when it lies exactly at
// xa and its last point when it lies exactly at xb (a ground line that starts or ends where the
// outline does keeps its ends, which the plain clip drops). `inOrder` says that
// ascendingX(ground) holds.
void groundPiece(const std::vector<CRdVec2d>& ground, double xa, double xb, PieceWork& work, bool inOrder);

// closedRingArea of the ground piece between xa and xb (groundPiece) and `design`, for a ground line
// in ascending x whose float points, as make() converts them, are `floatGround`: the ring is summed
// as it is read, without a copy of either piece.
double pieceRingArea(const std::vector<CRdVec2d>& ground, const FloatLinestring& floatGround, double xa, double xb,
                     const std::vector<CRdVec2d>& design);

// The outline points with xa - 0.01 < x < xb + 0.01, in outline order, into `piece` (replaced).
void designPiece(const std::vector<CRdVec2d>& outline, double xa, double xb, std::vector<CRdVec2d>& piece);

// The stretches between a ground line and an outline, left to right: where they do not cross, the
// ground over the outline's range against the whole outline; otherwise the ground and the outline
// between each two split positions. For each, `stretch` is given its two ends and the design
// piece, after crossingPoints has left the float ground line in work.polygon.ground. Nothing is
// given when the lines do not cross and one of them is empty.
template <class Stretch>
void forEachStretchBetween(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline, PieceWork& work,
                           Stretch stretch) {
  crossingPoints(ground, outline, work.polygon);
  if (work.polygon.crossings.empty()) {
    if (ground.empty() || outline.empty()) return;
    stretch(outline.front().x, outline.back().x, outline);
    return;
  }
  splitPositions(outline, work.polygon.crossings, work.splits);
  for (std::size_t i = 0; i + 1 < work.splits.size(); ++i) {
    designPiece(outline, work.splits[i], work.splits[i + 1], work.design);
    stretch(work.splits[i], work.splits[i + 1], work.design);
  }
}

// For each stretch (forEachStretchBetween), `measure` is given the area of the ring of ground piece
// and design piece (closedRingArea), with the ground piece in work.ground.
template <class Measure>
void forEachStretch(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline, PieceWork& work,
                    Measure measure) {
  const bool inOrder = ascendingX(ground);
  forEachStretchBetween(ground, outline, work, [&](double xa, double xb, const std::vector<CRdVec2d>& design) {
    groundPiece(ground, xa, xb, work, inOrder);
    measure(closedRingArea(work.ground, design, work.polygon.polygon));
  });
}

// forEachStretch for a caller that wants only the areas: a ground line in ascending x is not copied
// into pieces.
template <class Measure>
void forEachStretchArea(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline, PieceWork& work,
                        Measure measure) {
  const bool inOrder = ascendingX(ground);
  forEachStretchBetween(ground, outline, work, [&](double xa, double xb, const std::vector<CRdVec2d>& design) {
    if (inOrder) {
      measure(pieceRingArea(ground, work.polygon.ground, xa, xb, design));
      return;
    }
    groundPiece(ground, xa, xb, work, inOrder);
    measure(closedRingArea(work.ground, design, work.polygon.polygon));
  });
}

}  // namespace detail
}  // namespace pavix
