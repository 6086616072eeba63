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
#include "writers/DrawingExtent.h"
#include "writers/LabelLayout.h"
#include "writers/ReportWords.h"
#include "writers/SvgCanvas.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

constexpr double kLabelFont = 10.0;  // pixels, the grade point labels
// Main point labels in plan: 9 px text 14 px from the point along the normal, or up to five steps
// of 11 px further out.
constexpr OutwardSteps kMainPointLabelSteps{9.0, 14.0, 11.0, 6, 2.0, 3.0};
constexpr double kJdFont = 12.0;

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

// The drawing point at stake `s` (the origin where the alignment has none).
CRdVec2d pointAtStake(const CRDAxis& axis, double s) {
  OdGePoint3d p;
  OdGeVector3d d;
  axis.GetPointAtStake(s, p, d, false);
  return {p.x, p.y};
}

// The tangent polygon: the alignment's start, its JDs, its end.
std::vector<CRdVec2d> tangentPolygon(const CRDAxis& axis, const std::vector<Label>& jds) {
  std::vector<CRdVec2d> tangents{pointAtStake(axis, 0.0)};
  for (const Label& l : jds) tangents.push_back(l.at);
  tangents.push_back(pointAtStake(axis, axis.AxisLength()));
  return tangents;
}

// The plan's canvas: the line and the JDs with 6 % of the larger span and 10 m more around them,
// with a grid of about eight steps across and a margin wide enough for the axis labels of
// seven-digit map coordinates.
SvgCanvas planCanvas(const std::vector<CRdVec2d>& line, const std::vector<Label>& jds) {
  WorldBox box;
  for (const CRdVec2d& p : line) box.add(p);
  for (const Label& l : jds) box.add(l.at);
  const double pad = 0.06 * std::max(box.x.span(), box.y.span()) + 10.0;
  SvgCanvas canvas = canvasAround(box, pad, pad, 900.0, 56.0, 1.0);
  const double step = niceStep(box.x.span() + 2 * pad, 8);
  canvas.grid(step, step);
  return canvas;
}

// The JDs marked and named; the boxes their names take.
std::vector<PlacedLabel> drawJds(SvgCanvas& canvas, const std::vector<Label>& jds) {
  std::vector<PlacedLabel> boxes;
  for (const Label& l : jds) {
    canvas.circle(l.at, 3.2, "fill:#c01010;stroke:none");
    boxes.push_back(textBox(canvas.sx(l.at.x) + 6, canvas.sy(l.at.y) - 6, 1.15 * estimatedTextWidth(l.name, kJdFont),
                            "start", kJdFont));
    canvas.text(l.at, 6, -6, l.name, "font-size:12px;font-weight:bold;fill:#c01010");
  }
  return boxes;
}

// The main points marked and labelled with their prefix and stake. Neighbouring main points are
// labelled on alternate sides of the line, away from it along the normal (screen y runs down, so
// the world normal's y is negated), and further out, with a leader, where a label in `placed` or
// an earlier one is in the way.
void drawMainPoints(SvgCanvas& canvas, const CRDAxis& axis, std::vector<PlacedLabel>& placed) {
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
    const std::string text = utf8(axis.GetPreCharacter(s)) + " " + stakeText(axis, s);
    const double nx = -d.y * side, ny = -d.x * side;
    const double x = canvas.sx(at.x), y = canvas.sy(at.y);
    const OutwardLabel label = placeOutward(x, y, nx, ny, estimatedTextWidth(text, kMainPointLabelSteps.fontSize),
                                            kMainPointLabelSteps, placed);
    if (label.distance > kMainPointLabelSteps.first)
      canvas.pixelLine(x, y, x + (label.distance - 3.0) * nx, y + (label.distance - 3.0) * ny,
                       "stroke:#1f3f9f;stroke-width:0.5");
    placed.push_back(label.box);
    canvas.pixelText(label.box.x, label.box.baseline, text, "font-size:9px;fill:#1f3f9f", label.box.anchor);
  }
}

// The elevations the profile shows: ground, design and grade points; 0 to 10 when there are none.
Interval elevationRange(const CentreLineProfile& lines, const std::vector<builders::GradePoint>& grade) {
  Interval z;
  for (const auto* line : {&lines.ground, &lines.design})
    for (const CRdVec2d& p : *line) z.add(p.y);
  for (const builders::GradePoint& g : grade) z.add(g.elevation);
  if (z.empty()) z = Interval{0.0, 10.0};
  return z;
}

// The largest round vertical exaggeration that draws `heightPx` pixels of plot no higher than about
// 300 pixels; 1 when even the smallest would be too high.
double roundExaggeration(double heightPx) {
  const double wanted = 300.0 / heightPx;
  double exaggeration = 1.0;
  for (const double f : {2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0})
    if (f <= wanted) exaggeration = f;
  return exaggeration;
}

// A sag point lies below its curve: the grade after it is steeper upwards than the one before.
// The ends are no sags.
bool isSag(const std::vector<builders::GradePoint>& grade, std::size_t i) {
  return i > 0 && i + 1 < grade.size() &&
         (grade[i + 1].elevation - grade[i].elevation) / (grade[i + 1].stake - grade[i].stake) >
             (grade[i].elevation - grade[i - 1].elevation) / (grade[i].stake - grade[i - 1].stake);
}

// The label of grade point `i`: its stake and elevation, and the radius of its vertical curve,
// numbers as the tables print them with `decimals`.
std::string gradePointText(const CRDAxis& axis, const std::vector<builders::GradePoint>& grade, std::size_t i,
                           int decimals) {
  std::string text = stakeText(axis, grade[i].stake) + "  " + fixedNumber(grade[i].elevation, decimals);
  if (i > 0 && i + 1 < grade.size() && grade[i].radius > 0.0) text += "  R=" + fixedNumber(grade[i].radius, decimals);
  return text;
}

// Where the grade point labels may go: the plot and its margins below the legend lines.
LabelArea gradeLabelArea(const SvgCanvas& canvas) {
  LabelArea area;
  area.left = 2.0;
  area.right = canvas.width() - 2.0;
  area.top = SvgCanvas::kLegendLine2 + 4.0;
  area.bottom = canvas.height() - 2.0;
  area.fontSize = kLabelFont;
  return area;
}

// The grade points marked and labelled, sag labels below their point and the others above, each
// clear of the others; a label moved away from its point is tied to it by a thin line to the
// nearest edge of its box.
void drawGradePoints(SvgCanvas& canvas, const CRDAxis& axis, const std::vector<builders::GradePoint>& grade,
                     int decimals) {
  std::vector<std::string> texts;
  std::vector<PointLabel> labels;
  for (std::size_t i = 0; i < grade.size(); ++i) {
    const CRdVec2d at(grade[i].stake, grade[i].elevation);
    canvas.circle(at, 3.0, "fill:#c01010;stroke:none");
    texts.push_back(gradePointText(axis, grade, i, decimals));
    labels.push_back({canvas.sx(at.x), canvas.sy(at.y), estimatedTextWidth(texts.back(), kLabelFont), isSag(grade, i)});
  }
  const std::vector<PlacedLabel> placed = placeLabels(labels, gradeLabelArea(canvas));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedLabel& p = placed[i];
    if (p.displaced)
      canvas.pixelLine(labels[i].x, labels[i].y, std::clamp(labels[i].x, p.left, p.right),
                       p.baseline < labels[i].y ? p.bottom : p.top, "stroke:#c01010;stroke-width:0.5");
    canvas.pixelText(p.x, p.baseline, texts[i], "font-size:10px;fill:#c01010", p.anchor);
  }
}

}  // namespace

std::string planSvg(HostProject& project, const TableData* curveTable, Language language) {
  const ReportWords& words = reportWords(language);
  CRDAxis& axis = project.axis();
  const std::vector<CRdVec2d> line = alignmentPoints(axis, 5.0);
  const std::vector<Label> jds = jdLabels(curveTable);
  SvgCanvas canvas = planCanvas(line, jds);
  if (!jds.empty()) canvas.polyline(tangentPolygon(axis, jds), "stroke:#888;stroke-width:0.8;stroke-dasharray:5,4");
  canvas.polyline(line, "stroke:#1f3f9f;stroke-width:2");
  // The JD labels come first, and each main point label keeps clear of those placed before it.
  std::vector<PlacedLabel> placed = drawJds(canvas, jds);
  drawMainPoints(canvas, axis, placed);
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
  const std::vector<builders::GradePoint>& grade = project.project().profile;
  std::vector<CRdVec2d> pvis;
  pvis.reserve(grade.size());
  for (const builders::GradePoint& g : grade) pvis.emplace_back(g.stake, g.elevation);
  WorldBox box;
  box.x = Interval{0.0, std::max(length, 1.0)};
  box.y = elevationRange(lines, grade);
  const double padZ = 0.1 * box.y.span() + 2.0;
  // Elevations exaggerated so that the plot is about 300 pixels high, by a round factor.
  const double width = 1000.0, margin = 46.0;
  const double scale = SvgCanvas::horizontalScale(box.x.lo, box.x.hi, width, margin);
  const double exaggeration = roundExaggeration((box.y.span() + 2 * padZ) * scale);
  SvgCanvas canvas = canvasAround(box, 0.0, padZ, width, margin, exaggeration);
  canvas.grid(niceStep(length, 10), niceStep((box.y.span() + 2 * padZ), 6));
  canvas.polyline(lines.ground, "stroke:#6b4a1e;stroke-width:1.4");
  canvas.polyline(pvis, "stroke:#888;stroke-width:0.8;stroke-dasharray:5,4");
  canvas.polyline(lines.design, "stroke:#1f3f9f;stroke-width:1.8");
  drawGradePoints(canvas, axis, grade, project.project().settings.decimals);
  canvas.pixelText(canvas.plotLeft(), SvgCanvas::kLegendLine1, words.profileLegend + shortestNumber(exaggeration),
                   "font-size:11px;fill:#333");
  return canvas.document(std::string(words.profileTitle) + " " + utf8(axis.Name()));
}

}  // namespace quillet::cli
