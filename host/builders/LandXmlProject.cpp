// The LandXML import: stand-in host objects from the plain LandXML model.
#include "builders/LandXmlProject.h"

#include "Axis/AxisSettings.h"
#include "builders/AlignmentBuilder.h"
#include "builders/BuilderErrors.h"
#include "builders/InputLimits.h"
#include "builders/LandXmlParser.h"
#include "builders/SectionBuilder.h"
#include "builders/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace quillet::builders {
namespace {

using landxml::PlanElement;
using landxml::PlanKind;

// Turns a parsed LandXML document into host alignments, profiles, cross sections and TIN surfaces.
// projectOf hands each alignment to alignmentOf and each surface to surfaceOf. In alignmentOf the
// order matters: the start station comes first because it is subtracted from the profile and
// cross-section stations, then the plan elements, their station check and the axis, and last the
// design profile, whose end points are fitted to the axis length. The checks here report through
// fail, and the errors caught from the alignment, profile and terrain builders are rethrown
// through it, so they gain a file, line and element. landXmlCrossSections works afterwards on a
// finished alignment.
[[noreturn]] void fail(const QString& fileName, int line, const QString& element, const QString& problem) {
  throw BuildError(QStringLiteral("%1:%2: %3: %4").arg(fileName).arg(line).arg(element, problem).toStdString());
}

// e.source indexes alignment.elements, so `e` must have been derived from this same alignment. The
// position of `e` in the plan list is no substitute, because short lines are left out of that
// list.
QString elementNameOf(const landxml::Alignment& alignment, const PlanElement& e) {
  return landxml::elementName(alignment.elements[e.source].kind);
}

// This one value is both the axis's start stake and the amount subtracted from the file's
// stations, so every user must take it from here or stakes and axis drift apart.
double startStationOf(const landxml::Alignment& alignment) {
  if (alignment.staStart) return *alignment.staStart;
  if (!alignment.elements.empty() && alignment.elements.front().staStart) return *alignment.elements.front().staStart;
  return 0.0;
}

// The sign is dropped because hostTurn carries it separately: a curvature of -0.002 gives a radius
// of 500. Zero curvature gets the straight-end marker instead of a division by zero.
double radiusOfCurvature(double curvature) { return curvature == 0.0 ? kStraightEnd : 1.0 / std::fabs(curvature); }

// The host's turn: 1 clockwise, -1 counter-clockwise; ours is the sign of the curvature.
int hostTurn(const PlanElement& e) {
  // A transition out of a straight starts with curvature 0, so its turn can only be read from its
  // end: 0 to 0.004 gives -1, counter-clockwise.
  const double curvature = e.startCurvature != 0.0 ? e.startCurvature : e.endCurvature;
  return curvature > 0.0 ? -1 : 1;
}

// Translates one element into the builder's terms, by dimensions alone and without its
// coordinates. A transition of 50 m from curvature 0 to 0.004 becomes a clothoid from kStraightEnd
// to radius 250 with turn -1.
AxisElement builderElementOf(const PlanElement& e) {
  switch (e.kind) {
    case PlanKind::Line: return lineElement(e.length);
    case PlanKind::Arc: return arcElement(radiusOfCurvature(e.startCurvature), e.length, hostTurn(e));
    case PlanKind::Transition:
      return clothoidElement(radiusOfCurvature(e.startCurvature), radiusOfCurvature(e.endCurvature), e.length, hostTurn(e));
  }
  // Reached only by a kind outside the cases above; it is then treated as a straight of the same
  // length.
  return lineElement(e.length);
}

// Two curved elements of one turn that meet where the curvature is zero (a transition out of one
// curve running straight into a transition into the next) are two curves with two JDs; the builder
// joins consecutive curved elements of one turn into one unit, so a straight of length 0 keeps
// them apart.
bool needsSeparatingStraight(const PlanElement& before, const PlanElement& after) {
  // Curvatures 0.004 to 0 followed by 0 to 0.002 need the separator. Followed by 0 to -0.002 they
  // do not, since the turn changes.
  if (before.kind == PlanKind::Line || after.kind == PlanKind::Line) return false;
  return hostTurn(before) == hostTurn(after) && before.endCurvature == 0.0 && after.startCurvature == 0.0;
}

ElementDesign elementDesignOf(const landxml::Alignment& alignment, const std::vector<PlanElement>& elements,
                              const QString& fileName) {
  // Must come first: the start point and direction below are read from elements.front().
  if (elements.empty()) fail(fileName, alignment.line, QStringLiteral("Alignment"), QStringLiteral("has no plan elements"));
  ElementDesign design;
  design.name = alignment.name.toStdWString();
  design.startStake = startStationOf(alignment);
  // Written as a negated <= so that a NaN station is refused too; a plain > would let it through.
  if (!(std::fabs(design.startStake) <= kMaxStation))
    fail(fileName, alignment.line, QStringLiteral("Alignment"),
         QStringLiteral("start station %1 m lies beyond the largest station, %2 m")
             .arg(design.startStake, 0, 'g', 6)
             .arg(kMaxStation, 0, 'g', 6));
  // Only the first element's position and direction enter the design. The later ones follow from
  // lengths, radii and deflections, which is why checkAgainstFile compares them afterwards.
  design.start = OdGePoint3d(elements.front().start.x, elements.front().start.y, 0.0);
  design.startDirection = elements.front().start.direction;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const PlanElement& e = elements[i];
    AxisElement element = builderElementOf(e);
    const bool lineAfterLine = i > 0 && e.kind == PlanKind::Line && elements[i - 1].kind == PlanKind::Line;
    // Smaller turns fall through both branches and are dropped, so the element simply continues
    // from the one before it.
    if (lineAfterLine && std::fabs(e.turnFromPrevious) > kLandXmlKinkTolerance) {
      // Two straights that meet at an angle: a plain turning point.
      element.deflection = e.turnFromPrevious;
    } else if (std::fabs(e.turnFromPrevious) > kLandXmlKinkTolerance) {
      // turnFromPrevious is in radians and is converted for the message: 0.002 is shown as 0.1146
      // degrees.
      fail(fileName, e.line, elementNameOf(alignment, e),
           QStringLiteral("turns %1 degrees from the previous element without a curve; an alignment with a kink is not supported")
               .arg(e.turnFromPrevious * 180.0 / 3.14159265358979323846, 0, 'f', 4));
    }
    // The separator goes in before the element it protects. Its length is 0, so stakes do not
    // move, but from here on positions in design.elements no longer match those in `elements`.
    if (i > 0 && needsSeparatingStraight(elements[i - 1], e)) design.elements.push_back(lineElement(0.0));
    design.elements.push_back(element);
  }
  return design;
}

// From own stake `atStake` on, the display reads staAhead. Equations that give only staBack are
// placed where the display reached staBack.
std::vector<CRDAxis::StakeEquation> stakeEquationsOf(const landxml::Alignment& alignment, double startStation,
                                                     const QString& fileName) {
  std::vector<CRDAxis::StakeEquation> equations;
  for (const landxml::StaEquation& q : alignment.staEquations) {
    // staAhead is wrapped in an optional so that one loop can test all three stations; absent ones
    // are skipped, and the negated comparison also refuses NaN.
    for (const std::optional<double>& station : {std::optional<double>(q.staAhead), q.staBack, q.staInternal})
      if (station && !(std::fabs(*station) <= kMaxStation))
        fail(fileName, q.line, QStringLiteral("StaEquation"),
             QStringLiteral("station %1 m lies beyond the largest station, %2 m")
                 .arg(*station, 0, 'g', 6)
                 .arg(kMaxStation, 0, 'g', 6));
    CRDAxis::StakeEquation equation;
    equation.displayedStake = q.staAhead;
    if (q.staInternal) {
      // An internal station is already in the elements' own stationing, so it needs only the
      // shift: start 1000 and staInternal 1250 give own stake 250.
      equation.atStake = *q.staInternal - startStation;
    } else if (equations.empty()) {
      // Before the first equation the display still runs from the start station, so staBack
      // converts like an internal station.
      equation.atStake = *q.staBack - startStation;
    } else {
      // After an equation the display counts on from its staAhead. If the last one stands at own
      // stake 250 and displays 2000, a staBack of 2100 lies 100 m further on, at 350.
      equation.atStake = equations.back().atStake + (*q.staBack - equations.back().displayedStake);
    }
    equations.push_back(equation);
  }
  // Sorting has to wait until the loop is done, because each staBack is resolved against the
  // equation before it in file order.
  std::sort(equations.begin(), equations.end(),
            [](const CRDAxis::StakeEquation& a, const CRDAxis::StakeEquation& b) { return a.atStake < b.atStake; });
  return equations;
}

// The builder lays the elements out from the first start point by their lengths and radii; every
// element must still start where the file says, or the coordinates and the dimensions disagree.
void checkAgainstFile(const CRDAxis& axis, const landxml::Alignment& alignment, const std::vector<PlanElement>& elements,
                      const QString& fileName) {
  double stake = 0.0;
  for (const PlanElement& e : elements) {
    OdGePoint3d point;
    OdGeVector3d direction;
    if (axis.GetPointAtStake(stake, point, direction, true)) {
      // A distance in plan only; elevations play no part.
      const double drift = std::hypot(point.x - e.start.x, point.y - e.start.y);
      if (drift > landxml::kPositionTolerance) {
        fail(fileName, e.line, elementNameOf(alignment, e),
             QStringLiteral("the alignment built from the element dimensions passes %1 m from its Start").arg(drift, 0, 'f', 4));
      }
    }
    // Adds up the same lengths the builder was given, so `stake` is the own stake at which the
    // next element should begin.
    stake += e.length;
  }
}

// Profile and cross-section stations are turned into stakes by the start station alone, which
// holds only when the elements' own stations follow their lengths. Without station equations
// they must; a file whose stations jump would otherwise have its profile silently shifted.
void checkElementStations(const landxml::Alignment& alignment, const std::vector<PlanElement>& elements, const QString& fileName) {
  if (!alignment.staEquations.empty()) return;
  // The running station is never reset to a staStart found in the file, so small deviations add up
  // instead of being forgiven one by one. With start 100 and lengths 50 and 30, the third element
  // is expected at 180. An element without staStart is not compared, but its length still counts.
  double station = startStationOf(alignment);
  for (const PlanElement& e : elements) {
    const landxml::GeomElement& g = alignment.elements[e.source];
    if (g.staStart && std::fabs(*g.staStart - station) > landxml::kPositionTolerance) {
      fail(fileName, g.line, landxml::elementName(g.kind),
           QStringLiteral("staStart %1 disagrees with the lengths of the elements before it, which put it at %2")
               .arg(*g.staStart, 0, 'f', 4).arg(station, 0, 'f', 4));
    }
    station += e.length;
  }
}

std::unique_ptr<CRDAxis> axisOf(const landxml::Alignment& alignment, const std::vector<PlanElement>& elements,
                                const QString& fileName) {
  const ElementDesign design = elementDesignOf(alignment, elements, fileName);
  std::unique_ptr<CRDAxis> axis;
  try {
    // The builder's error speaks only of the design, so it is caught and given the file name and
    // the alignment's line.
    axis = buildAlignmentFromElements(design);
  } catch (const BuildError& error) {
    fail(fileName, alignment.line, QStringLiteral("Alignment"), QString::fromStdString(error.what()));
  }
  // The equations are placed relative to design.startStake, the same start station the axis was
  // built with; using another value would shift them all.
  axis::standin::stakeEquations(*axis) = stakeEquationsOf(alignment, design.startStake, fileName);
  checkAgainstFile(*axis, alignment, elements, fileName);
  return axis;
}

// Rise over run, for example 2 m over 100 m gives 0.02. Vertices at the same station, or in
// falling order, give 0 instead of a division by zero or a reversed grade.
double gradeBetween(const landxml::ProfileVertex& a, const landxml::ProfileVertex& b) {
  const double run = b.station - a.station;
  return run > 0.0 ? (b.elevation - a.elevation) / run : 0.0;
}

// The radius of the vertical curve at vertex `i`, as the profile builder takes it (0: none).
double verticalRadius(const std::vector<landxml::ProfileVertex>& vertices, std::size_t i) {
  const landxml::ProfileVertex& v = vertices[i];
  // The first and last vertices have a grade on one side only, so there is nothing to round there;
  // the test also keeps the i - 1 and i + 1 below in range.
  if (v.kind == landxml::VerticalKind::Pvi || i == 0 || i + 1 == vertices.size()) return 0.0;
  const double g1 = gradeBetween(vertices[i - 1], v);
  const double g2 = gradeBetween(v, vertices[i + 1]);
  // A radius given in the file wins over one worked out from the length.
  if (v.kind == landxml::VerticalKind::CircCurve && v.radius) return std::fabs(*v.radius);
  // A circular curve turns through the difference of the slope angles, a parabola through the
  // difference of the grades. For a parabola of length 100 between grades 0.02 and -0.03 the
  // change is 0.05 and the radius 2000.
  const double change = v.kind == landxml::VerticalKind::CircCurve ? std::fabs(std::atan(g2) - std::atan(g1)) : std::fabs(g2 - g1);
  return change > 0.0 && v.length ? *v.length / change : 0.0;
}

// Exporters round the last station, so a profile may stop a fraction of a millimetre short of an
// alignment end, where the design elevation would then be missing. An end point within
// kPositionTolerance of an alignment end is carried along its grade to that end; longer gaps are
// left as the file has them.
void reachAlignmentEnds(std::vector<GradePoint>& points, double axisLength) {
  // A grade needs two points, so a shorter profile is left alone.
  if (points.size() < 2) return;
  const auto carry = [](GradePoint& end, const GradePoint& neighbour, double stake) {
    // The formula serves both ends, because for the last point both differences change sign
    // together. With an end at stake 499.9996 and elevation 20, and its neighbour 100 m before at
    // 18, the grade is 0.02 and carrying to 500 gives 20.000008.
    const double grade = (neighbour.elevation - end.elevation) / (neighbour.stake - end.stake);
    // The elevation has to be moved before the stake, since it still needs the old stake.
    end.elevation += grade * (stake - end.stake);
    end.stake = stake;
  };
  GradePoint& first = points.front();
  if (first.stake > 0.0 && first.stake <= landxml::kPositionTolerance) carry(first, points[1], 0.0);
  GradePoint& last = points.back();
  if (last.stake < axisLength && last.stake >= axisLength - landxml::kPositionTolerance) {
    carry(last, points[points.size() - 2], axisLength);
  }
}

void addDesignProfile(LandXmlAlignment& result, const landxml::Alignment& alignment, const QString& fileName) {
  if (alignment.profAligns.empty()) return;
  const landxml::ProfAlign& profile = alignment.profAligns.front();
  result.designProfileName = profile.name;
  result.designProfileLine = profile.line;
  result.otherDesignProfiles = static_cast<int>(alignment.profAligns.size()) - 1;
  for (std::size_t i = 0; i < profile.vertices.size(); ++i) {
    const landxml::ProfileVertex& v = profile.vertices[i];
    // The radius is taken from the file's vertices, not from the shifted points; grades depend
    // only on station differences, so the shift makes no difference to it.
    result.designProfile.push_back(GradePoint{v.station - result.startStation, v.elevation, verticalRadius(profile.vertices, i)});
  }
  // Done before the trial build below, so that the builder judges the very points the caller
  // receives.
  reachAlignmentEnds(result.designProfile, result.axis->AxisLength());
  try {
    // The result is not kept. The call is there so that a profile the builder refuses fails now,
    // with the ProfAlign's line, and not when the caller builds it later.
    buildDesignProfile(result.designProfile);
  } catch (const BuildError& error) {
    fail(fileName, profile.line, QStringLiteral("ProfAlign"), QString::fromStdString(error.what()));
  }
}

LandXmlAlignment alignmentOf(const landxml::Alignment& alignment, const QString& fileName) {
  LandXmlAlignment result;
  result.fileName = fileName;
  result.name = alignment.name;
  result.line = alignment.line;
  result.startStation = startStationOf(alignment);
  result.planElements = landxml::derivePlanElements(alignment, fileName);
  checkElementStations(alignment, result.planElements, fileName);
  result.axis = axisOf(alignment, result.planElements, fileName);
  addDesignProfile(result, alignment, fileName);
  for (const landxml::ProfSurf& surf : alignment.profSurfs) {
    LandXmlProfileLine ground{surf.name, {}, surf.line};
    // Ground points get the station shift only; unlike the design profile, they are not carried to
    // the alignment ends.
    for (const landxml::StationElevation& p : surf.points) ground.points.emplace_back(p.station - result.startStation, p.elevation);
    result.groundProfiles.push_back(std::move(ground));
  }
  // Offsets and absolute elevations are kept as the file has them; landXmlCrossSections makes them
  // relative later.
  for (const landxml::CrossSect& section : alignment.crossSects) {
    result.crossSections.push_back(LandXmlCrossSection{section.station - result.startStation, section.name, section.surfaces, section.line});
  }
  return result;
}

// Twice the plan area of `face`, whose indices are points of `points`; positive counter-clockwise.
double twicePlanArea(const std::vector<CRdVec3Base<double>>& points, const pavix::CRBTin::Face& face) {
  const CRdVec3Base<double>& a = points[static_cast<std::size_t>(face[0])];
  const CRdVec3Base<double>& b = points[static_cast<std::size_t>(face[1])];
  const CRdVec3Base<double>& c = points[static_cast<std::size_t>(face[2])];
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

LandXmlSurface surfaceOf(const landxml::Surface& surface, const QString& fileName) {
  LandXmlSurface result;
  result.fileName = fileName;
  result.name = surface.name;
  result.line = surface.line;
  std::vector<CRdVec3Base<double>> points;
  points.reserve(surface.points.size());
  std::unordered_map<std::int64_t, int> indexOfId;
  indexOfId.reserve(surface.points.size());
  for (const landxml::SurfacePoint& p : surface.points) {
    // The index is read before the point is appended, so it is the place the point is about to
    // take.
    indexOfId.emplace(p.id, static_cast<int>(points.size()));
    points.emplace_back(p.x, p.y, p.z);
  }
  std::vector<pavix::CRBTin::Face> faces;
  faces.reserve(surface.faces.size());
  for (const landxml::Face& f : surface.faces) {
    // The parser has checked that every id names a point of this surface.
    const pavix::CRBTin::Face face{indexOfId.at(f.ids[0]), indexOfId.at(f.ids[1]), indexOfId.at(f.ids[2])};
    // The sign is not looked at, so faces of either winding stay. The comparison with 0 is exact:
    // a very thin face with some area left is kept.
    if (f.invisible || twicePlanArea(points, face) == 0.0) {
      ++result.droppedFaces;
      continue;
    }
    faces.push_back(face);
  }
  // Counts all points, including those that only dropped faces used; the elevation range below
  // covers them as well.
  result.pointCount = static_cast<int>(points.size());
  result.faceCount = static_cast<int>(faces.size());
  const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const CRdVec3Base<double>& a, const CRdVec3Base<double>& b) { return a.z < b.z; });
  // Without points both iterators equal end() and must not be dereferenced; the elevations then
  // keep their default of 0.
  if (low != points.end()) {
    result.minElevation = low->z;
    result.maxElevation = high->z;
  }
  try {
    // Mesh and TIN come from the same points and filtered faces, so counts and indices agree
    // between them.
    result.mesh = TerrainMesh{points, faces};
    result.tin = makeTin(points, faces);
  } catch (const BuildError& error) {
    fail(fileName, surface.line, QStringLiteral("Surface"), QString::fromStdString(error.what()));
  }
  return result;
}

// The first match in file order wins, and the surface's `design` flag is not consulted. The
// pointer leads into `section` and is good only as long as its surfaces stay in place.
const landxml::CrossSectSurf* surfaceNamed(const LandXmlCrossSection& section, const QString& name) {
  for (const landxml::CrossSectSurf& surface : section.surfaces) {
    if (surface.name == name) return &surface;
  }
  return nullptr;
}

// One section with the name is enough, so single sections may still lack the line. The names
// gathered on the way are used only when the search fails.
void requireSomeSurfaceNamed(const LandXmlAlignment& alignment, const QString& name) {
  QStringList names;
  for (const LandXmlCrossSection& section : alignment.crossSections) {
    if (surfaceNamed(section, name)) return;
    for (const landxml::CrossSectSurf& surface : section.surfaces) {
      if (!names.contains(surface.name)) names << surface.name;
    }
  }
  fail(alignment.fileName, alignment.line, QStringLiteral("CrossSects"),
       QStringLiteral("no CrossSectSurf is named \"%1\"; the names are: %2").arg(name, names.join(QStringLiteral(", "))));
}

// The design line's elevation at offset 0, interpolated between the points on either side; its
// first point's elevation when it does not reach offset 0.
double centreElevation(const std::vector<landxml::OffsetElevation>& design) {
  for (std::size_t i = 0; i + 1 < design.size(); ++i) {
    const landxml::OffsetElevation& a = design[i];
    const landxml::OffsetElevation& b = design[i + 1];
    // Tests both directions because the points may run from left to right or back. From offset -4
    // at 10.0 to offset 6 at 10.5, the elevation at 0 is 10.0 + 0.5 * 4 / 10 = 10.2.
    if ((a.offset <= 0.0 && b.offset >= 0.0) || (a.offset >= 0.0 && b.offset <= 0.0)) {
      // Equal offsets that pass the test are both 0, a vertical step at the centre; the first
      // point decides and the division by zero is avoided.
      if (a.offset == b.offset) return a.elevation;
      return a.elevation + (b.elevation - a.elevation) * (0.0 - a.offset) / (b.offset - a.offset);
    }
  }
  return design.empty() ? 0.0 : design.front().elevation;
}

// A section stores its centre elevation as a float; beyond float range it becomes the infinity of
// its sign, as the section builder does with points.
float toFloat(double value) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The range is tested before the cast because converting a double outside float's range is
  // undefined in C++. NaN fails both tests and stays NaN.
  if (value > std::numeric_limits<float>::max()) return kInfinity;
  if (value < -std::numeric_limits<float>::max()) return -kInfinity;
  return static_cast<float>(value);
}

// A missing surface gives an empty line, so callers can pass on what surfaceNamed returned without
// testing it.
std::vector<CRdVec2d> relativeLine(const landxml::CrossSectSurf* surface, double centre) {
  std::vector<CRdVec2d> line;
  if (!surface) return line;
  for (const landxml::OffsetElevation& p : surface->points) line.emplace_back(p.offset, p.elevation - centre);
  return line;
}

}  // namespace

LandXmlProject projectOf(const landxml::Document& document) {
  LandXmlProject project;
  project.files.push_back(LandXmlFileInfo{document.fileName, document.version, document.namespaceUri, document.units});
  for (const landxml::Alignment& alignment : document.alignments) project.alignments.push_back(alignmentOf(alignment, document.fileName));
  for (const landxml::Surface& surface : document.surfaces) project.surfaces.push_back(surfaceOf(surface, document.fileName));
  return project;
}

LandXmlProject readLandXml(const QString& path, std::optional<double> metresPerUnit,
                           landxml::ReadProgressListener* progress, landxml::SurfaceUse surfaces) {
  return projectOf(landxml::parseLandXmlFile(path, metresPerUnit, progress, surfaces));
}

LandXmlProject readLandXml(const QStringList& paths, std::optional<double> metresPerUnit,
                           landxml::ReadProgressListener* progress) {
  LandXmlProject project;
  for (const QString& path : paths) {
    // The surface choice is left at its default here, so TIN surfaces are read from each file. An
    // exception from one file ends the whole call, and what was read before it is lost.
    LandXmlProject part = readLandXml(path, metresPerUnit, progress);
    std::move(part.files.begin(), part.files.end(), std::back_inserter(project.files));
    // Alignments own their axis through a unique_ptr and so can only be moved. Nothing is merged:
    // items of the same name from two files stay separate.
    std::move(part.alignments.begin(), part.alignments.end(), std::back_inserter(project.alignments));
    std::move(part.surfaces.begin(), part.surfaces.end(), std::back_inserter(project.surfaces));
  }
  return project;
}

QStringList crossSectionLineNames(const LandXmlAlignment& alignment, bool design) {
  QStringList names;
  for (const LandXmlCrossSection& section : alignment.crossSections)
    for (const landxml::CrossSectSurf& surface : section.surfaces)
      if (surface.design == design && !names.contains(surface.name)) names << surface.name;
  return names;
}

pavix::CRBSectionArr landXmlCrossSections(const LandXmlAlignment& alignment, const QString& groundName,
                                          const QString& designName, const QString& stepsName) {
  // Both names are checked before a section is built, so a mistyped name fails at once and does
  // not yield sections with empty lines.
  requireSomeSurfaceNamed(alignment, groundName);
  requireSomeSurfaceNamed(alignment, designName);
  pavix::CRBSectionArr sections;
  for (const LandXmlCrossSection& section : alignment.crossSections) {
    const landxml::CrossSectSurf* design = surfaceNamed(section, designName);
    const landxml::CrossSectSurf* ground = surfaceNamed(section, groundName);
    // Both lines are shifted by this one reference, which keeps the height between ground and
    // design as it was in the file.
    const landxml::CrossSectSurf* reference = design ? design : ground;
    // With neither line present the section is still built, with centre 0, so the result has one
    // section for each cross section, in order.
    const double centre = reference ? centreElevation(reference->points) : 0.0;
    SectionDescription description;
    description.stake = section.stake;
    description.outline = relativeLine(design, centre);
    description.ground = relativeLine(ground, centre);
    // Unlike surfaceNamed this does not stop at the first match, so several surfaces of that name
    // give several polylines.
    for (const landxml::CrossSectSurf& surface : section.surfaces)
      if (!stepsName.isEmpty() && surface.name == stepsName)
        description.steps.push_back(relativeLine(&surface, centre));
    pavix::CRBSection built = buildSection(description);
    // The lines above were made relative with the double value, so the narrowing to float touches
    // only the stored centre elevation.
    built.SetCenterElevation(toFloat(centre));
    sections.push_back(std::move(built));
  }
  return sections;
}

}  // namespace quillet::builders
