// The plan view and the profile view of a project as SVG.
#include "writers/ReportDrawings.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Axis/CRDAxis.h"
#include "Pub/Velquin.h"
#include "model/CentreLineProfile.h"
#include "model/SectionRun.h"
#include "writers/LabelLayout.h"
#include "writers/ReportWords.h"
#include "writers/SvgCanvas.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr double kLabelFont = 10.0;  // pixels, the grade point labels
// Main point labels in plan: 9 px text this far from the point along the normal, or up to
// kPlanLabelSteps - 1 steps further out.
constexpr double kPlanLabelFont = 9.0;
constexpr double kPlanLabelDistance = 14.0;
constexpr double kPlanLabelStep = 11.0;
constexpr int kPlanLabelSteps = 6;

std::vector<CRdVec2d> alignmentPoints(const CRDAxis& axis, double step) {
  std::vector<CRdVec2d> points;
  const double length = axis.AxisLength();
  const int n = std::max(2, static_cast<int>(std::ceil(length / step)));
  for (int i = 0; i <= n; ++i) {
    OdGePoint3d p;
    OdGeVector3d d;
    if (axis.GetPointAtStake(length * i / n, p, d, false)) points.emplace_back(p.x, p.y);
  }
  return points;
}

// The drawing point of a pair of printed coordinate cells (the tables print transformed points).
bool drawingPoint(const std::string& xText, const std::string& yText, CRdVec2d& point) {
  bool okX = false, okY = false;
  const double x = QString::fromStdString(xText).toDouble(&okX);
  const double y = QString::fromStdString(yText).toDouble(&okY);
  if (!okX || !okY) return false;
  OdGePoint3d p(x, y, 0.0);
  Velquin::TransCoord(p, p, 1);
  point = CRdVec2d(p.x, p.y);
  return true;
}

struct Label {
  std::string name;
  CRdVec2d at;
};

std::vector<Label> jdLabels(const TableData* table) {
  std::vector<Label> labels;
  if (!table) return labels;
  for (const auto& row : table->rows) {
    const QStringList names = QString::fromStdString(row[0]).split(QLatin1Char('\n'));
    const QStringList xs = QString::fromStdString(row[2]).split(QLatin1Char('\n'));
    const QStringList ys = QString::fromStdString(row[3]).split(QLatin1Char('\n'));
    for (int i = 0; i < names.size() && i < xs.size() && i < ys.size(); ++i) {
      if (!names[i].startsWith(QStringLiteral("JD"))) continue;
      CRdVec2d p;
      if (drawingPoint(xs[i].toStdString(), ys[i].toStdString(), p)) labels.push_back({names[i].toStdString(), p});
    }
  }
  return labels;
}

struct Range {
  double lo = 1e300, hi = -1e300;
  void add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

}  // namespace

std::string planSvg(HostProject& project, const TableData* curveTable, Language language) {
  const ReportWords& words = reportWords(language);
  CRDAxis& axis = project.axis();
  const std::vector<CRdVec2d> line = alignmentPoints(axis, 5.0);
  const std::vector<Label> jds = jdLabels(curveTable);
  Range rx, ry;
  for (const CRdVec2d& p : line) rx.add(p.x), ry.add(p.y);
  for (const Label& l : jds) rx.add(l.at.x), ry.add(l.at.y);
  const double pad = 0.06 * std::max(rx.hi - rx.lo, ry.hi - ry.lo) + 10.0;
  // Margin wide enough for the axis labels of seven-digit map coordinates.
  SvgCanvas canvas(rx.lo - pad, rx.hi + pad, ry.lo - pad, ry.hi + pad, 900.0, 56.0, 1.0);
  const double step = niceStep(rx.hi - rx.lo + 2 * pad, 8);
  canvas.grid(step, step);
  if (!jds.empty()) {
    std::vector<CRdVec2d> tangents;
    OdGePoint3d p;
    OdGeVector3d d;
    axis.GetPointAtStake(0.0, p, d, false);
    tangents.emplace_back(p.x, p.y);
    for (const Label& l : jds) tangents.push_back(l.at);
    axis.GetPointAtStake(axis.AxisLength(), p, d, false);
    tangents.emplace_back(p.x, p.y);
    canvas.polyline(tangents, "stroke:#888;stroke-width:0.8;stroke-dasharray:5,4");
  }
  canvas.polyline(line, "stroke:#1f3f9f;stroke-width:2");
  // The JD labels come first, and each main point label keeps clear of those placed before it.
  std::vector<PlacedLabel> placed;
  for (const Label& l : jds) {
    canvas.circle(l.at, 3.2, "fill:#c01010;stroke:none");
    placed.push_back(textBox(canvas.sx(l.at.x) + 6, canvas.sy(l.at.y) - 6, 1.15 * estimatedTextWidth(l.name, 12.0),
                             "start", 12.0));
    canvas.text(l.at, 6, -6, l.name, "font-size:12px;font-weight:bold;fill:#c01010");
  }
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  axis.GetCharStakes(stakes);
  int side = 1;
  for (const double s : stakes) {
    side = -side;
    OdGePoint3d p;
    OdGeVector3d d;
    if (!axis.GetPointAtStake(s, p, d, false)) continue;
    const CRdVec2d at(p.x, p.y);
    canvas.circle(at, 2.6, "fill:#ffffff;stroke:#1f3f9f;stroke-width:1.2");
    const std::string label = utf8(axis.GetPreCharacter(s)) + " " + stakeText(axis, s);
    // Neighbouring main points are labelled on alternate sides of the line, away from it along
    // the normal (screen y runs down, so the world normal's y is negated), and further out where
    // an earlier label is in the way.
    const double nx = -d.y * side, ny = -d.x * side;
    const double width = estimatedTextWidth(label, kPlanLabelFont);
    PlacedLabel box;
    double distance = kPlanLabelDistance;
    for (int attempt = 0; attempt < kPlanLabelSteps; ++attempt, distance += kPlanLabelStep) {
      box = textBox(canvas.sx(at.x) + distance * nx, canvas.sy(at.y) + distance * ny + 3.0, width,
                    nx < 0 ? "end" : "start", kPlanLabelFont);
      if (std::none_of(placed.begin(), placed.end(), [&](const PlacedLabel& q) { return labelsOverlap(box, q, 2.0); }))
        break;
    }
    if (distance > kPlanLabelDistance)
      canvas.pixelLine(canvas.sx(at.x), canvas.sy(at.y), canvas.sx(at.x) + (distance - 3.0) * nx,
                       canvas.sy(at.y) + (distance - 3.0) * ny, "stroke:#1f3f9f;stroke-width:0.5");
    placed.push_back(box);
    canvas.pixelText(box.x, box.baseline, label, "font-size:9px;fill:#1f3f9f", box.anchor);
  }
  canvas.pixelText(canvas.plotLeft(), SvgCanvas::kLegendLine1,
                   std::string(words.planLegend) + " (" + unitSymbol(project.units(), Quantity::Length) + ")",
                   "font-size:11px;fill:#333");
  return canvas.document(std::string(words.planTitle) + " " + utf8(axis.Name()));
}

std::string profileSvg(HostProject& project, Language language) {
  const ReportWords& words = reportWords(language);
  CRDAxis& axis = project.axis();
  const double length = axis.AxisLength();
  const CentreLineProfile lines = centreLineProfile(project, 10.0);
  const std::vector<CRdVec2d>& ground = lines.ground;
  const std::vector<CRdVec2d>& design = lines.design;
  Range rz;
  for (const auto* line : {&ground, &design})
    for (const CRdVec2d& p : *line) rz.add(p.y);
  std::vector<CRdVec2d> pvis;
  for (const builders::GradePoint& g : project.project().profile) {
    pvis.emplace_back(g.stake, g.elevation);
    rz.add(g.elevation);
  }
  if (rz.lo > rz.hi) rz = Range{0.0, 10.0};
  const double padZ = 0.1 * (rz.hi - rz.lo) + 2.0;
  // Elevations exaggerated so that the plot is about 300 pixels high, by a round factor.
  const double width = 1000.0, margin = 46.0;
  const double scale = SvgCanvas::horizontalScale(0.0, std::max(length, 1.0), width, margin);
  const double wanted = 300.0 / ((rz.hi - rz.lo + 2 * padZ) * scale);
  double exaggeration = 1.0;
  for (const double f : {2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0})
    if (f <= wanted) exaggeration = f;
  SvgCanvas canvas(0.0, std::max(length, 1.0), rz.lo - padZ, rz.hi + padZ, width, margin, exaggeration);
  canvas.grid(niceStep(length, 10), niceStep((rz.hi - rz.lo + 2 * padZ), 6));
  canvas.polyline(ground, "stroke:#6b4a1e;stroke-width:1.4");
  canvas.polyline(pvis, "stroke:#888;stroke-width:0.8;stroke-dasharray:5,4");
  canvas.polyline(design, "stroke:#1f3f9f;stroke-width:1.8");
  const auto& profile = project.project().profile;
  std::vector<std::string> texts;
  std::vector<PointLabel> labels;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const CRdVec2d at(profile[i].stake, profile[i].elevation);
    canvas.circle(at, 3.0, "fill:#c01010;stroke:none");
    // Numbers as the tables print them, with the project's table decimals.
    const int decimals = project.project().settings.decimals;
    std::string label = stakeText(axis, profile[i].stake) + "  " + fixedNumber(profile[i].elevation, decimals);
    if (i > 0 && i + 1 < profile.size() && profile[i].radius > 0.0)
      label += "  R=" + fixedNumber(profile[i].radius, decimals);
    // Sag points lie below their curve, so their label goes below; crests and the ends above.
    const bool sag = i > 0 && i + 1 < profile.size() &&
                     (profile[i + 1].elevation - profile[i].elevation) / (profile[i + 1].stake - profile[i].stake) >
                         (profile[i].elevation - profile[i - 1].elevation) / (profile[i].stake - profile[i - 1].stake);
    labels.push_back({canvas.sx(at.x), canvas.sy(at.y), estimatedTextWidth(label, kLabelFont), sag});
    texts.push_back(label);
  }
  LabelArea area;
  area.left = 2.0;
  area.right = canvas.width() - 2.0;
  area.top = SvgCanvas::kLegendLine2 + 4.0;
  area.bottom = canvas.height() - 2.0;
  area.fontSize = kLabelFont;
  const std::vector<PlacedLabel> placed = placeLabels(labels, area);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedLabel& p = placed[i];
    // A label moved away from its point is tied to it by a thin line to the nearest edge of its box.
    if (p.displaced)
      canvas.pixelLine(labels[i].x, labels[i].y, std::clamp(labels[i].x, p.left, p.right),
                       p.baseline < labels[i].y ? p.bottom : p.top, "stroke:#c01010;stroke-width:0.5");
    canvas.pixelText(p.x, p.baseline, texts[i], "font-size:10px;fill:#c01010", p.anchor);
  }
  canvas.pixelText(canvas.plotLeft(), SvgCanvas::kLegendLine1, words.profileLegend + shortestNumber(exaggeration),
                   "font-size:11px;fill:#333");
  return canvas.document(std::string(words.profileTitle) + " " + utf8(axis.Name()));
}

}  // namespace quillet::cli
