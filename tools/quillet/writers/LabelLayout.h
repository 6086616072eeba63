// Places the text labels of marked points in a drawing so that no two overlap: each label goes
// above or below its point, one line further out for every neighbour's label in its way, and stays
// inside the drawing's width; or out along a direction from its point, further out while another
// label is in its way. Pixels throughout, y down (SVG).
#pragma once
#include <string>
#include <vector>

namespace quillet::cli {

struct PointLabel {
  double x = 0.0;  // the marked point
  double y = 0.0;
  double width = 0.0;  // of the text (estimatedTextWidth)
  bool below = false;  // the side wanted; the other side is taken only when the wanted one has no room
};

// Where labels may go and how they are spaced.
struct LabelArea {
  double left = 0.0, right = 0.0;  // the text stays between these
  double top = 0.0, bottom = 0.0;  // and between these
  double fontSize = 10.0;          // of the labels (textBox)
  double lineStep = 13.0;          // baseline distance of stacked labels
  double gapAbove = 8.0;           // baseline of the nearest label above a point, above the point
  double gapBelow = 16.0;          // baseline of the nearest label below a point, below the point
  double padding = 4.0;            // least horizontal space between two labels on one line
};

struct PlacedLabel {
  double x = 0.0;            // text position for `anchor`
  double baseline = 0.0;
  std::string anchor;        // "start", "middle" or "end"
  bool displaced = false;    // not next to its point: worth a leader line
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;  // the box it takes
};

// The labels in order; each is placed clear of the ones before it, on the first free line on its
// wanted side (nearest first), else the first free line on the other side, else next to its point
// (when the area has no free line at all).
std::vector<PlacedLabel> placeLabels(const std::vector<PointLabel>& labels, const LabelArea& area);

// How a label is pushed out from its point along a direction (placeOutward).
struct OutwardSteps {
  double fontSize = 9.0;  // of the label (textBox)
  double first = 14.0;    // distance of the first attempt from the point
  double step = 11.0;     // further out at each next attempt
  int attempts = 6;       // in all; the last is kept when none is clear
  double padding = 2.0;   // least horizontal space to a label placed before
  double drop = 3.0;      // baseline below the point of the direction, which centres digits on it
};

// A label placed by placeOutward, and how far out along its direction it went: `steps.first` when
// the first attempt was clear; the last attempt, where the box stays, when none was.
struct OutwardLabel {
  PlacedLabel box;
  double distance = 0.0;
};

// The label of the point (x, y), `width` wide, at `steps.first` along the unit direction (nx, ny)
// and then a step further out each time until it is clear of every label in `placed`; anchored at
// its end when the direction points left, at its start otherwise.
OutwardLabel placeOutward(double x, double y, double nx, double ny, double width, const OutwardSteps& steps,
                          const std::vector<PlacedLabel>& placed);

// The box of a text `width` wide written at (x, baseline) with `anchor` in a font of `fontSize`
// pixels: from fontSize above the baseline to fontSize / 4 below it.
PlacedLabel textBox(double x, double baseline, double width, const std::string& anchor, double fontSize);

// True when two boxes overlap, or lie side by side less than `padding` apart.
bool labelsOverlap(const PlacedLabel& a, const PlacedLabel& b, double padding);

// A generous width of `utf8Text` in the drawings' sans-serif font at `fontSize` pixels: 0.62 em a
// character (digits and capitals are about 0.6 em).
double estimatedTextWidth(const std::string& utf8Text, double fontSize);

}  // namespace quillet::cli
