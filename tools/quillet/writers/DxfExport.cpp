// A project drawn as a DXF file: plan, profile and cross-section sheets.
#include "writers/DxfExport.h"

#include <algorithm>
#include <cmath>

#include "model/CentreLineProfile.h"
#include "model/PlanPieces.h"
#include "writers/DxfWriter.h"
#include "writers/SectionSheet.h"
#include "writers/SvgCanvas.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Draws the chosen parts of a project into one DXF drawing, stacked from top to bottom: the plan
// in survey coordinates, then the profile, then the cross-section sheets. The constructor declares
// the layers, and document() calls the drawing steps in that order, passing an origin downwards so
// that no part needs to know the size of the one above beyond the y it returns. The profile and
// each section frame map their own coordinates to the drawing through a local `at` function. All
// steps write to the one shared DxfWriter, whose text is taken last.
constexpr double kPi = 3.14159265358979323846;
// Transitions are drawn as chords of about this length (m); lines and arcs exactly.
constexpr double kTransitionChord = 2.0;
constexpr int kFramesPerRow = 5;
constexpr int kRowsPerSheet = 4;
// Section frames: labels and titles in metres of the drawing (true scale).
constexpr double kSectionLabel = 0.25;
constexpr double kSectionTitle = 0.5;
// The titles at 0.3 and 1.1 and the datum note at 1.4 above the frame's bottom all have to fit in
// this band, so it changes together with the offsets in drawFrame.
constexpr double kFrameTitleBand = 2.0;  // below the datum: the station and the areas

// The plan's extent: lower-left and upper-right corners of the element ends.
struct PlanExtent {
  CRdVec2d low, high;
  double width() const { return high.x - low.x; }
  double height() const { return high.y - low.y; }
};

class DxfExport {
 public:
  // Keeps references only, so the project and the parts must outlive this object. The layer names
  // are repeated as plain strings in the draw methods and must match these. Every layer is
  // declared, even for a part that is not drawn.
  DxfExport(HostProject& project, const DxfParts& parts) : project_(project), parts_(parts) {
    dxf_.layer("PLAN-ALIGNMENT", 5);
    dxf_.layer("PLAN-MAINPOINTS", 1);
    dxf_.layer("PLAN-JD", 8);
    dxf_.layer("PROFILE-GRID", 8);
    dxf_.layer("PROFILE-GROUND", 30);
    dxf_.layer("PROFILE-DESIGN", 5);
    dxf_.layer("PROFILE-VCURVES", 1);
    dxf_.layer("SECTION-FRAME", 8);
    dxf_.layer("SECTION-GRID", 9);
    dxf_.layer("SECTION-GROUND", 30);
    dxf_.layer("SECTION-OUTLINE", 5);
    dxf_.layer("SECTION-CUTSTEPS", 1);
    dxf_.layer("SECTION-PAVEMENT", 8);
    dxf_.layer("SECTION-DITCH", 4);
    dxf_.layer("SECTION-CENTRE", 6);
    dxf_.layer("SECTION-LABELS", 7);
    dxf_.layer("SECTION-TITLE", 7);
  }

  // `sections` may be null, which leaves the sheets out even when the parts ask for them. The
  // plan's extent is needed even without the plan, since it places the rest: with a lower-left
  // corner at y 200 and a width of 1000, the origin's y is 200 - 100 - 50 = 50.
  std::string document(const SectionRun* sections) {
    const PlanExtent plan = planExtent();
    // The profile and the sheets lie below the plan, left-aligned with it.
    CRdVec2d origin(plan.low.x, plan.low.y - 0.1 * plan.width() - 50.0);
    if (parts_.plan) drawPlan(plan);
    // Without the profile the origin stays put and the sheets take its place.
    if (parts_.profile) origin.y = drawProfile(origin) - 50.0;
    if (parts_.sheets && sections) drawSheets(*sections, origin);
    return dxf_.document();
  }

 private:
  const HostSettings& settings() const { return project_.project().settings; }

  PlanExtent planExtent() const {
    std::vector<double> xs, ys;
    for (const PlanPiece& p : planPieces(project_.axis(), settings())) {
      xs.insert(xs.end(), {p.start.x, p.end.x});
      ys.insert(ys.end(), {p.start.y, p.end.y});
    }
    // The smallest and largest of an empty list cannot be dereferenced, so an axis without pieces
    // returns here.
    if (xs.empty()) return {};
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    return {CRdVec2d(*minX, *minY), CRdVec2d(*maxX, *maxY)};
  }

  // Point and direction are both converted with the same settings, so they agree in the survey
  // plane. The direction is in radians; callers that need only the position leave the pointer
  // null.
  CRdVec2d surveyAt(double stake, double* direction = nullptr) const {
    OdGePoint3d p;
    OdGeVector3d d;
    project_.axis().GetPointAtStake(stake, p, d, true);
    if (direction) *direction = surveyDirection(settings(), std::atan2(d.y, d.x));
    return surveyPoint(settings(), p.x, p.y);
  }

  // The alignment as one polyline: a vertex at each element start, arcs as bulges, transitions as
  // short chords.
  void drawAlignment() {
    std::vector<CRdVec2d> points;
    std::vector<double> bulges;
    const std::vector<PlanPiece> pieces = planPieces(project_.axis(), settings());
    for (const PlanPiece& p : pieces) {
      if (p.kind == PlanPiece::Kind::Transition) {
        // At least two chords, however short the transition. A length of 25 gives ceil(12.5) = 13
        // chords of about 1.92 each. The loop stops before the transition's end, because the next
        // piece's start, or the closing point after the loop, supplies that vertex; adding it here
        // would double it.
        const int n = std::max(2, static_cast<int>(std::ceil(p.length() / kTransitionChord)));
        for (int i = 0; i < n; ++i) {
          points.push_back(surveyAt(p.fromStake + p.length() * i / n));
          bulges.push_back(0.0);
        }
        continue;
      }
      points.push_back(p.start);
      // A DXF bulge is the tangent of a quarter of the arc's angle, negative for clockwise. An arc
      // of length 100 and radius 200 turns 0.5 rad, so clockwise it gets tan(-0.125), about
      // -0.126. Other pieces turn by 0 and get a bulge of 0, and their radius is not divided by.
      const double turned = p.kind == PlanPiece::Kind::Arc ? (p.clockwise ? -1.0 : 1.0) * p.length() / p.radius : 0.0;
      bulges.push_back(std::tan(turned / 4.0));
    }
    // Each vertex so far starts a segment and has its bulge; this last one starts none, so
    // `points` ends one longer than `bulges`.
    if (!pieces.empty()) points.push_back(pieces.back().end);
    dxf_.polyline("PLAN-ALIGNMENT", points, bulges);
  }

  void drawPlan(const PlanExtent& extent) {
    CRDAxis& axis = project_.axis();
    // Lettering grows with the plan: a longer side of 1500 gives a height of 5, and up to 300 it
    // stays at 1.
    const double textHeight = std::max(1.0, std::max(extent.width(), extent.height()) / 300.0);
    drawAlignment();
    lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
    axis.GetCharStakes(stakes);
    for (const double s : stakes) {
      double direction = 0.0;
      const CRdVec2d at = surveyAt(s, &direction);
      dxf_.circle("PLAN-MAINPOINTS", at, 0.4 * textHeight);
      // Labels stand across the line, to its right, reading outwards.
      const double across = direction - kPi / 2.0;
      const CRdVec2d label(at.x + textHeight * std::cos(across), at.y + textHeight * std::sin(across));
      dxf_.text("PLAN-MAINPOINTS", label, textHeight, utf8(axis.GetPreCharacter(s)) + " " + stakeText(axis, s),
                DxfWriter::Align::Left, across * 180.0 / kPi);
    }
    // The tangent lines through the intersection points, and the points' names.
    lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
    axis.GetCurveDatas(units);
    // The tangent line runs from stake 0 over the intersection points to the axis end, so the
    // start goes in before the loop and the end after it.
    std::vector<CRdVec2d> tangents{surveyAt(0.0)};
    int number = axis.GetStartInterIndex();
    for (const CCurveData& u : units) {
      // A skipped entry adds no vertex and uses up no number, so the JD names stay consecutive
      // from the start index.
      if (u.nKind == 0 && u.dAlpha == 0.0) continue;
      const CRdVec2d jd = surveyPoint(settings(), u.ptJD.x, u.ptJD.y);
      tangents.push_back(jd);
      dxf_.circle("PLAN-JD", jd, 0.5 * textHeight);
      dxf_.text("PLAN-JD", CRdVec2d(jd.x + textHeight, jd.y + textHeight), 1.5 * textHeight,
                "JD" + std::to_string(number++));
    }
    tangents.push_back(surveyAt(axis.AxisLength()));
    // Two vertices mean that no intersection point was added, and then no tangent line is drawn.
    if (tangents.size() > 2) dxf_.polyline("PLAN-JD", tangents);
  }

  // The profile with its lower-left corner at `origin`; returns the lowest y it takes.
  double drawProfile(const CRdVec2d& origin) {
    CRDAxis& axis = project_.axis();
    const CentreLineProfile lines = centreLineProfile(project_, 5.0);
    const auto& grade = project_.project().profile;
    double lo = 1e300, hi = -1e300;
    for (const auto* line : {&lines.ground, &lines.design})
      for (const CRdVec2d& p : *line) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    // The limits are still crossed only when neither line has a point. Nothing is drawn then, and
    // the unchanged y lets the sheets follow on.
    if (lo > hi) return origin.y;
    const double length = axis.AxisLength();
    // The extra 2 keeps the range above zero for a level profile.
    const double step = niceStep(hi - lo + 2.0, 6);
    // Datum and top are multiples of the step, at least one step clear of the lines. With a step
    // of 2 and elevations from 101.3 to 108.7, the datum is floor(49.65) * 2 = 98 and the top is
    // ceil(55.35) * 2 = 112.
    const double datum = std::floor((lo - step) / step) * step;
    const double top = std::ceil((hi + step) / step) * step;
    const double ve = kDxfProfileExaggeration;
    const double height = (top - datum) * ve;
    // The chart hangs below `origin`: its top grid line lies at origin.y and its lower-left corner
    // is `base`.
    const CRdVec2d base(origin.x, origin.y - height);
    // Stakes run at true scale from the left edge; only heights above the datum are stretched.
    auto at = [&](double stake, double z) { return CRdVec2d(base.x + stake, base.y + (z - datum) * ve); };
    const double textHeight = std::max(1.0, length / 400.0);
    dxf_.rectangle("PROFILE-GRID", at(0.0, datum), at(length, top));
    for (const double z : steppedValues(datum, top, step)) {
      dxf_.line("PROFILE-GRID", at(0.0, z), at(length, z));
      dxf_.text("PROFILE-GRID", CRdVec2d(base.x - textHeight, at(0.0, z).y), textHeight, fixedNumber(z, 2),
                DxfWriter::Align::Right);
    }
    const double stakeStep = niceStep(length, 10);
    for (const double s : steppedValues(0.0, length, stakeStep)) {
      dxf_.line("PROFILE-GRID", at(s, datum), at(s, top));
      dxf_.text("PROFILE-GRID", CRdVec2d(at(s, datum).x, at(s, datum).y - 2.0 * textHeight), textHeight,
                stakeText(axis, s), DxfWriter::Align::Centre);
    }
    dxf_.text("PROFILE-GRID", CRdVec2d(base.x, at(0.0, top).y + textHeight), 1.5 * textHeight,
              "Profile of " + utf8(axis.Name()) + ", vertical exaggeration " + shortestNumber(ve) + ":1, datum " +
                  fixedNumber(datum, 2) + " " + unitSymbol(settings().units, Quantity::Length));
    std::vector<CRdVec2d> ground, design;
    for (const CRdVec2d& p : lines.ground) ground.push_back(at(p.x, p.y));
    for (const CRdVec2d& p : lines.design) design.push_back(at(p.x, p.y));
    dxf_.polyline("PROFILE-GROUND", ground);
    dxf_.polyline("PROFILE-DESIGN", design);
    for (std::size_t i = 0; i < grade.size(); ++i) {
      const CRdVec2d p = at(grade[i].stake, grade[i].elevation);
      dxf_.circle("PROFILE-VCURVES", p, 0.5 * textHeight);
      std::string label = stakeText(axis, grade[i].stake) + "  " + fixedNumber(grade[i].elevation, 3);
      // A curve needs a grade on both sides, so the first and last points never get R and T.
      // Neighbouring stakes must differ, as each grade divides by their distance. T is half the
      // radius times the change of grade: R 5000 between 0.02 and -0.01 gives 5000 * 0.03 / 2 =
      // 75.
      if (i > 0 && i + 1 < grade.size() && grade[i].radius > 0.0) {
        const double g1 = (grade[i].elevation - grade[i - 1].elevation) / (grade[i].stake - grade[i - 1].stake);
        const double g2 = (grade[i + 1].elevation - grade[i].elevation) / (grade[i + 1].stake - grade[i].stake);
        label += "  R=" + shortestNumber(grade[i].radius) +
                 "  T=" + fixedNumber(grade[i].radius * std::fabs(g2 - g1) / 2.0, 3);
      }
      dxf_.text("PROFILE-VCURVES", CRdVec2d(p.x, p.y + textHeight), textHeight, label, DxfWriter::Align::Left, 90.0);
    }
    // The stake labels sit 2 text heights below the grid; the other 2 leave room under them.
    return base.y - 4.0 * textHeight;
  }

  // One section in the frame whose lower-left corner is `corner`, `width` wide; the centre line in
  // the middle, the datum kFrameTitleBand above the frame's bottom. `note`, when not empty, says at
  // the frame's top why the section is not whole ("incomplete: the ground ends at ...").
  void drawFrame(const SectionSheet& s, const std::string& note, const CRdVec2d& corner, double width, double height) {
    const double centreX = corner.x + 0.5 * width;
    const double datumY = corner.y + kFrameTitleBand;
    // Section x counts from the centre line, y is an elevation. In a frame 30 wide with its corner
    // at (100, 50) and a datum of 98, the point (-3, 101) lands at (112, 55).
    auto at = [&](const CRdVec2d& p) { return CRdVec2d(centreX + p.x, datumY + (p.y - s.datum)); };
    auto drawn = [&](const std::vector<CRdVec2d>& line) {
      std::vector<CRdVec2d> out;
      out.reserve(line.size());
      for (const CRdVec2d& p : line) out.push_back(at(p));
      return out;
    };
    dxf_.rectangle("SECTION-FRAME", corner, CRdVec2d(corner.x + width, corner.y + height));
    for (const double z : steppedValues(s.datum, s.top, s.gridStep)) {
      dxf_.line("SECTION-GRID", at(CRdVec2d(s.left, z)), at(CRdVec2d(s.right, z)));
      dxf_.text("SECTION-GRID", CRdVec2d(at(CRdVec2d(s.left, z)).x - 0.2, at(CRdVec2d(s.left, z)).y), kSectionLabel,
                fixedNumber(z, 2), DxfWriter::Align::Right);
    }
    dxf_.text("SECTION-GRID", CRdVec2d(at(CRdVec2d(s.left, s.datum)).x, datumY - 0.6), kSectionLabel,
              "datum " + fixedNumber(s.datum, 2));
    dxf_.line("SECTION-CENTRE", at(CRdVec2d(0.0, s.datum)), at(CRdVec2d(0.0, s.top)));
    dxf_.polyline("SECTION-GROUND", drawn(s.ground));
    dxf_.polyline("SECTION-OUTLINE", drawn(s.outline));
    for (const auto& steps : s.cutSteps) dxf_.polyline("SECTION-CUTSTEPS", drawn(steps));
    for (const auto& top : s.finishedGrade) dxf_.polyline("SECTION-PAVEMENT", drawn(top));
    for (const auto& layer : s.layerBoundaries) dxf_.polyline("SECTION-PAVEMENT", drawn(layer));
    for (const auto& ditch : s.ditches) dxf_.polyline("SECTION-DITCH", drawn(ditch));
    for (const SheetLabel& l : s.points) {
      dxf_.circle("SECTION-LABELS", at(l.at), 0.08);
      dxf_.text("SECTION-LABELS", CRdVec2d(at(l.at).x + 0.5 * kSectionLabel, at(l.at).y + 0.3), kSectionLabel, l.text,
                DxfWriter::Align::Left, 90.0);
    }
    for (const SheetLabel& l : s.slopes)
      dxf_.text("SECTION-LABELS", CRdVec2d(at(l.at).x, at(l.at).y - 1.5 * kSectionLabel), kSectionLabel, l.text,
                DxfWriter::Align::Centre);
    dxf_.text("SECTION-TITLE", CRdVec2d(centreX, corner.y + 1.1), kSectionTitle, s.stakeText, DxfWriter::Align::Centre);
    dxf_.text("SECTION-TITLE", CRdVec2d(centreX, corner.y + 0.3), kSectionLabel, s.areasText(),
              DxfWriter::Align::Centre);
    // Lowered by its own height and 0.3 more, to keep the note inside the frame's top edge.
    if (!note.empty())
      dxf_.text("SECTION-TITLE", CRdVec2d(corner.x + 0.3, corner.y + height - 0.3 - kSectionLabel), kSectionLabel,
                note);
  }

  // Frames of one size for all sections, kFramesPerRow to a row, kRowsPerSheet rows to a sheet.
  void drawSheets(const SectionRun& run, const CRdVec2d& origin) {
    // All sheets are built before any is drawn, because the common frame size is known only after
    // the last one. They stay in the order of run.sections, and run.stakeTexts must have an entry
    // for each section.
    std::vector<SectionSheet> sheets;
    double width = 0.0, height = 0.0;
    for (std::size_t i = 0; i < run.sections.size(); ++i) {
      sheets.push_back(sectionSheet(run.sections[i], run.stakeTexts[i], settings().units));
      const SectionSheet& s = sheets.back();
      // The centre line sits in the middle, so the frame spans the larger side twice.
      width = std::max(width, 2.0 * std::max(-s.left, s.right) + 4.0);
      // The elevation range plus the title band below the datum and 4 above the top, where upright
      // point labels and the note go.
      height = std::max(height, s.top - s.datum + kFrameTitleBand + 4.0);
    }
    const std::size_t perSheet = static_cast<std::size_t>(kFramesPerRow) * static_cast<std::size_t>(kRowsPerSheet);
    const double sheetHeight = kRowsPerSheet * height + 6.0;
    // Rounds up: with 20 frames to a sheet, 41 sections give (41 + 19) / 20 = 3 sheets, and no
    // sections give none.
    const std::size_t sheetCount = (sheets.size() + perSheet - 1) / perSheet;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const std::size_t sheet = i / perSheet, inSheet = i % perSheet;
      // Sheets go downwards with a gap of 10, which also holds the title written just above each
      // border.
      const double sheetTop = origin.y - static_cast<double>(sheet) * (sheetHeight + 10.0);
      // The first frame of a sheet draws its border and title, so a last sheet with few frames
      // still gets the full size.
      if (inSheet == 0) {
        dxf_.rectangle("SECTION-FRAME", CRdVec2d(origin.x, sheetTop - sheetHeight),
                       CRdVec2d(origin.x + kFramesPerRow * width, sheetTop));
        dxf_.text("SECTION-TITLE", CRdVec2d(origin.x, sheetTop + 1.0), 1.5 * kSectionTitle,
                  "Cross sections of " + utf8(project_.axis().Name()) + ", sheet " + std::to_string(sheet + 1) +
                      " of " + std::to_string(sheetCount) + ", scale 1:1, elevations in " +
                      unitSymbol(settings().units, Quantity::Length));
      }
      const double column = static_cast<double>(inSheet % kFramesPerRow);
      const std::size_t rowInSheet = inSheet / kFramesPerRow;
      const double row = static_cast<double>(rowInSheet);
      const SectionRecord& record = run.sections[i];
      // Frames fill a row from the left, then the next row down. Section index 27 is frame 7 of
      // the second sheet, so column 2, row 1. drawFrame wants the lower-left corner, hence row + 1
      // heights below the sheet's top.
      drawFrame(sheets[i], statusNote(record.status, record.problem),
                CRdVec2d(origin.x + column * width, sheetTop - (row + 1.0) * height), width, height);
    }
  }

  HostProject& project_;
  const DxfParts& parts_;
  DxfWriter dxf_;
};

}  // namespace

// Each call uses a new exporter and so a new writer; nothing from an earlier drawing carries over.
std::string dxfDocument(HostProject& project, const SectionRun* sections, const DxfParts& parts) {
  return DxfExport(project, parts).document(sections);
}

}  // namespace quillet::cli
