// Places point labels in a drawing clear of each other.
#include "writers/LabelLayout.h"

#include <QString>
#include <algorithm>

namespace quillet::cli {

namespace {

// Places labels greedily: each candidate position becomes a box, the box is tested against those
// already placed, and the first clear one is kept. Earlier labels are not moved for later ones, so
// the order of the input decides who gets the nearest place. Point labels try stacked lines above
// and below, outward labels try growing distances along a direction, and both share the same box
// and overlap test.
constexpr int kMaxLines = 6;  // lines tried on each side of a point

// The label centred over its point on the given line of the given side, moved inwards where it
// would leave the area's width.
PlacedLabel onLine(const PointLabel& l, const LabelArea& area, bool below, int line) {
  const double out = line * area.lineStep;
  const double baseline = below ? l.y + area.gapBelow + out : l.y - area.gapAbove - out;
  const bool pastLeft = l.x - l.width / 2 < area.left;
  // The left edge wins when both are passed, so a label wider than the area starts at its left and
  // runs out on the right.
  const bool pastRight = !pastLeft && l.x + l.width / 2 > area.right;
  PlacedLabel p = pastLeft    ? textBox(area.left, baseline, l.width, "start", area.fontSize)
                  : pastRight ? textBox(area.right, baseline, l.width, "end", area.fontSize)
                              : textBox(l.x, baseline, l.width, "middle", area.fontSize);
  // Being moved sideways at the edge does not count as displaced; only a further line or the other
  // side does.
  p.displaced = line > 0 || below != l.below;
  return p;
}

bool isFree(const PlacedLabel& p, const std::vector<PlacedLabel>& placed, const LabelArea& area) {
  // Only top and bottom are tested, as onLine has already dealt with the sides.
  if (p.top < area.top || p.bottom > area.bottom) return false;
  return std::none_of(placed.begin(), placed.end(),
                      [&](const PlacedLabel& q) { return labelsOverlap(p, q, area.padding); });
}

PlacedLabel place(const PointLabel& l, const LabelArea& area, const std::vector<PlacedLabel>& placed) {
  for (const bool below : {l.below, !l.below})
    for (int line = 0; line < kMaxLines; ++line) {
      PlacedLabel p = onLine(l, area, below, line);
      if (isFree(p, placed, area)) return p;
    }
  // All twelve positions were taken or outside, so this one may overlap other labels or leave the
  // area.
  return onLine(l, area, l.below, 0);
}

}  // namespace

PlacedLabel textBox(double x, double baseline, double width, const std::string& anchor, double fontSize) {
  PlacedLabel p;
  p.x = x;
  p.baseline = baseline;
  p.anchor = anchor;
  p.left = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2;
  p.right = p.left + width;
  p.top = baseline - fontSize;
  p.bottom = baseline + fontSize / 4;
  return p;
}

bool labelsOverlap(const PlacedLabel& a, const PlacedLabel& b, double padding) {
  // Padding applies sideways only, and boxes that just touch vertically are clear. With the
  // defaults a box is 10 + 2.5 = 12.5 high, so labels 13 apart can stack.
  return a.left < b.right + padding && b.left < a.right + padding && a.top < b.bottom && b.top < a.bottom;
}

std::vector<PlacedLabel> placeLabels(const std::vector<PointLabel>& labels, const LabelArea& area) {
  std::vector<PlacedLabel> placed;
  placed.reserve(labels.size());
  for (const PointLabel& l : labels) placed.push_back(place(l, area, placed));
  return placed;
}

OutwardLabel placeOutward(double x, double y, double nx, double ny, double width, const OutwardSteps& steps,
                          const std::vector<PlacedLabel>& placed) {
  OutwardLabel label;
  for (int attempt = 0; attempt < steps.attempts; ++attempt) {
    // With the default steps the distances are 14, 25, 36, 47, 58 and 69. The result is not added
    // to `placed`; a caller who wants later labels to avoid it has to do that.
    label.distance = steps.first + attempt * steps.step;
    label.box = textBox(x + label.distance * nx, y + label.distance * ny + steps.drop, width, nx < 0 ? "end" : "start",
                        steps.fontSize);
    if (std::none_of(placed.begin(), placed.end(),
                     [&](const PlacedLabel& q) { return labelsOverlap(label.box, q, steps.padding); }))
      break;
  }
  return label;
}

double estimatedTextWidth(const std::string& utf8Text, double fontSize) {
  // The size counts UTF-16 units, so a character above U+FFFF counts twice. Six digits at 10
  // pixels give 0.62 * 10 * 6 = 37.2.
  return 0.62 * fontSize * QString::fromStdString(utf8Text).size();
}

}  // namespace quillet::cli
