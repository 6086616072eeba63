// Places point labels in a drawing clear of each other.
#include "writers/LabelLayout.h"

#include <QString>
#include <algorithm>

namespace quillet::cli {

namespace {

constexpr int kMaxLines = 6;  // lines tried on each side of a point

bool overlap(const PlacedLabel& a, const PlacedLabel& b, double padding) {
  return a.left < b.right + padding && b.left < a.right + padding && a.top < b.bottom && b.top < a.bottom;
}

// The label centred over its point, moved inwards where it would leave the area's width.
PlacedLabel horizontalPlace(const PointLabel& l, const LabelArea& area) {
  PlacedLabel p;
  p.left = l.x - l.width / 2;
  p.right = l.x + l.width / 2;
  p.x = l.x;
  p.anchor = "middle";
  if (p.left < area.left) {
    p.left = p.x = area.left;
    p.right = area.left + l.width;
    p.anchor = "start";
  } else if (p.right > area.right) {
    p.right = p.x = area.right;
    p.left = area.right - l.width;
    p.anchor = "end";
  }
  return p;
}

PlacedLabel onLine(PlacedLabel p, const PointLabel& l, const LabelArea& area, bool below, int line) {
  p.baseline = below ? l.y + area.gapBelow + line * area.lineStep : l.y - area.gapAbove - line * area.lineStep;
  p.top = p.baseline - area.fontSize;
  p.bottom = p.baseline + area.fontSize / 4;
  p.displaced = line > 0 || below != l.below;
  return p;
}

bool isFree(const PlacedLabel& p, const std::vector<PlacedLabel>& placed, const LabelArea& area) {
  if (p.top < area.top || p.bottom > area.bottom) return false;
  return std::none_of(placed.begin(), placed.end(), [&](const PlacedLabel& q) { return overlap(p, q, area.padding); });
}

PlacedLabel place(const PointLabel& l, const LabelArea& area, const std::vector<PlacedLabel>& placed) {
  const PlacedLabel across = horizontalPlace(l, area);
  for (const bool below : {l.below, !l.below})
    for (int line = 0; line < kMaxLines; ++line) {
      const PlacedLabel p = onLine(across, l, area, below, line);
      if (isFree(p, placed, area)) return p;
    }
  return onLine(across, l, area, l.below, 0);
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<PointLabel>& labels, const LabelArea& area) {
  std::vector<PlacedLabel> placed;
  for (const PointLabel& l : labels) placed.push_back(place(l, area, placed));
  return placed;
}

double estimatedTextWidth(const std::string& utf8Text, double fontSize) {
  return 0.62 * fontSize * QString::fromStdString(utf8Text).size();
}

}  // namespace quillet::cli
