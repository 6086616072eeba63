// The mass-haul diagram as SVG. Both panels share the horizontal scale, so a stake lies at one x
// in the profile and in the mass diagram; each panel has its own vertical scale.
#include "writers/MassHaulSvg.h"

#include <algorithm>
#include <cmath>

#include "model/SectionRun.h"
#include "writers/LabelLayout.h"
#include "writers/ReportWords.h"
#include "writers/SvgCanvas.h"
#include "writers/SvgPen.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr double kWidth = 1000.0;
constexpr double kLeft = 70.0;  // room for the vertical axis labels
constexpr double kRight = 20.0;
constexpr double kProfileTop = 80.0;
constexpr double kProfileHeight = 180.0;
constexpr double kMassTop = 290.0;
constexpr double kMassHeight = 300.0;
constexpr double kAxisBand = 60.0;  // stake labels and balance point labels below the mass panel
constexpr double kFont = 10.0;

struct Span {
  double lo = 0.0, hi = 1.0;
  void add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

// A vertical mapping of [lo, hi] (padded) onto [top, top + height] pixels, y up.
struct Band {
  double lo, hi, top, height;
  double y(double v) const { return top + height - (v - lo) / (hi - lo) * height; }
};

// Page pixels of stakes in both panels, over the pen.
class Drawing : public SvgPen {
 public:
  Drawing(double fromStake, double toStake) : from_(fromStake), to_(std::max(toStake, fromStake + 1.0)) {}

  double x(double stake) const { return kLeft + (stake - from_) / (to_ - from_) * (kWidth - kLeft - kRight); }

  // A line of (stake, value) points in `band`; closed down to the band's zero when asked.
  void plot(const std::vector<CRdVec2d>& points, const Band& band, const std::string& style, bool closeToZero = false) {
    if (points.size() < 2) return;
    std::vector<CRdVec2d> pixels;
    pixels.reserve(points.size() + 2);
    for (const CRdVec2d& p : points) pixels.emplace_back(x(p.x), band.y(p.y));
    if (closeToZero) {
      pixels.emplace_back(x(points.back().x), band.y(0.0));
      pixels.emplace_back(x(points.front().x), band.y(0.0));
    }
    polyline(pixels, style, closeToZero);
  }
  // Horizontal grid lines of a band with their values at the left, `unit` above the top one.
  void valueGrid(const Band& band, const std::string& unit) {
    const double step = niceStep(band.hi - band.lo, 5);
    for (const double v : gridValues(band.lo, band.hi, step)) {
      line(kLeft, band.y(v), kWidth - kRight, band.y(v), "stroke:#e4e4e4;stroke-width:0.6");
      text(kLeft - 4.0, band.y(v) + 3.5, fixedNumber(v, step < 1.0 ? 1 : 0), 9.0, "#555", "end");
    }
    text(kLeft - 4.0, band.top - 4.0, unit, 9.0, "#555", "end");
  }

 private:
  double from_, to_;
};

Band paddedBand(Span s, double top, double height) {
  const double pad = 0.08 * (s.hi - s.lo) + 1.0;
  return Band{s.lo - pad, s.hi + pad, top, height};
}

// The mass ordinates in the volume unit (m3 or yd3), over stakes in the length unit.
std::vector<CRdVec2d> inVolumeUnits(const std::vector<CRdVec2d>& ordinates, UnitSystem units) {
  std::vector<CRdVec2d> out;
  out.reserve(ordinates.size());
  for (const CRdVec2d& p : ordinates) out.emplace_back(p.x, volumeInUnits(units, p.y));
  return out;
}

}  // namespace

std::string massHaulSvg(CRDAxis& axis, const CentreLineProfile& profile, const MassHaul& haul,
                        std::optional<double> freeHaul, UnitSystem units, Language language) {
  const MassHaulWords& w = massHaulWords(language);
  const std::string length = unitSymbol(units, Quantity::Length);
  const std::string volume = unitSymbol(units, Quantity::Volume);
  const std::vector<CRdVec2d> ordinates = inVolumeUnits(haul.ordinates, units);
  const double from = haul.ordinates.empty() ? 0.0 : haul.ordinates.front().x;
  const double to = haul.ordinates.empty() ? axis.AxisLength() : haul.ordinates.back().x;
  Drawing d(from, to);
  auto inRange = [&](const std::vector<CRdVec2d>& line) {
    std::vector<CRdVec2d> kept;
    for (const CRdVec2d& p : line)
      if (p.x >= from - 1e-9 && p.x <= to + 1e-9) kept.push_back(p);
    return kept;
  };
  const std::vector<CRdVec2d> ground = inRange(profile.ground), design = inRange(profile.design);
  Span z{1e300, -1e300};
  for (const auto* line : {&ground, &design})
    for (const CRdVec2d& p : *line) z.add(p.y);
  if (z.lo > z.hi) z = Span{0.0, 10.0};
  const Band profileBand = paddedBand(z, kProfileTop, kProfileHeight);
  Span m{0.0, 0.0};
  for (const CRdVec2d& p : ordinates) m.add(p.y);
  const Band massBand = paddedBand(m, kMassTop, kMassHeight);

  // The shared stake axis: grid lines through both panels, stake texts under the mass panel.
  const double step = niceStep(to - from, 10);
  const double axisY = kMassTop + kMassHeight;
  for (const double s : gridValues(from, to, step)) {
    d.line(d.x(s), kProfileTop, d.x(s), axisY, "stroke:#e4e4e4;stroke-width:0.6");
    d.text(d.x(s), axisY + 13.0, stakeText(axis, s), 9.0, "#555", "middle");
  }
  d.valueGrid(profileBand, length);
  d.valueGrid(massBand, volume);
  d.plot(ground, profileBand, "fill:none;stroke:#6b4a1e;stroke-width:1.4");
  d.plot(design, profileBand, "fill:none;stroke:#1f3f9f;stroke-width:1.8");
  d.text(kLeft + 4.0, kProfileTop + 12.0, w.profileKey, 10.0, "#333");

  d.plot(ordinates, massBand, "fill:#f2d9b3;fill-opacity:0.6;stroke:none", true);
  d.line(kLeft, massBand.y(0.0), kWidth - kRight, massBand.y(0.0), "stroke:#111;stroke-width:1");
  d.plot(ordinates, massBand, "fill:none;stroke:#a0400a;stroke-width:1.8");
  const std::string volumeLength = " " + volume + "\u00b7" + length;
  for (const HaulLoop& loop : haul.loops) {
    if (loop.freeHaulTo <= loop.freeHaulFrom) continue;
    // The chord lies on the loop's side of the balance line.
    double sign = 1.0;
    for (const CRdVec2d& p : ordinates)
      if (p.x > loop.fromStake && p.x < loop.toStake && p.y != 0.0) sign = p.y > 0.0 ? 1.0 : -1.0;
    const double y = massBand.y(sign * volumeInUnits(units, loop.freeHaulLevel));
    d.line(d.x(loop.freeHaulFrom), y, d.x(loop.freeHaulTo), y, "stroke:#1a7f37;stroke-width:1.4");
    d.text(0.5 * (d.x(loop.freeHaulFrom) + d.x(loop.freeHaulTo)), y + (sign > 0 ? -4.0 : 12.0),
           w.overhaul + fixedNumber(volumeInUnits(units, loop.overhaul), 0) + volumeLength, 9.0, "#1a7f37", "middle");
  }
  // Balance points on the balance line, their stake texts placed clear of each other below the axis.
  std::vector<PointLabel> labels;
  std::vector<std::string> texts;
  for (const double s : haul.balanceStakes) {
    d.circle(d.x(s), massBand.y(0.0), 3.5, "fill:#c01010;stroke:none");
    texts.push_back(stakeText(axis, s));
    labels.push_back({d.x(s), axisY + 14.0, estimatedTextWidth(texts.back(), kFont), true});
  }
  LabelArea area;
  area.left = 2.0;
  area.right = kWidth - 2.0;
  area.top = axisY + 16.0;
  area.bottom = axisY + kAxisBand;
  area.fontSize = kFont;
  const std::vector<PlacedLabel> placed = placeLabels(labels, area);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    d.line(labels[i].x, massBand.y(0.0), labels[i].x, placed[i].top,
           "stroke:#c01010;stroke-width:0.5;stroke-dasharray:2,2");
    d.text(placed[i].x, placed[i].baseline, texts[i], 10.0, "#c01010", placed[i].anchor);
  }

  std::string totals = w.balancePoints + std::to_string(haul.balanceStakes.size()) + w.atTheEnd +
                       (haul.finalOrdinate > 0.0 ? "+" : "") +
                       fixedNumber(volumeInUnits(units, haul.finalOrdinate), 0) + " " + volume +
                       (haul.finalOrdinate > 0.0   ? w.toWaste
                        : haul.finalOrdinate < 0.0 ? w.toBorrow
                                                   : "");
  if (freeHaul)
    totals += w.freeHaul + fixedNumber(*freeHaul, 0) + " " + length + w.overhaulTotal +
              fixedNumber(volumeInUnits(units, haul.overhaul), 0) + volumeLength;
  d.text(kLeft, SvgCanvas::kLegendLine1, w.ordinateKey, 11.0, "#333");
  d.text(kLeft, SvgCanvas::kLegendLine2, totals, 11.0, "#333");
  return d.document(kWidth, axisY + kAxisBand + 10.0, w.title + utf8(axis.Name()));
}

}  // namespace quillet::cli
