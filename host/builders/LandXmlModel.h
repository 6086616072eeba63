// The plain model of a LandXML file: what the file says, converted to metres and radians, with the
// source line of every element, before any geometry is derived from it. Depends on nothing else.
#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quillet::builders::landxml {

// The largest linear unit a file may declare (the mile), in metres: every value must stay finite
// when converted from it.
constexpr double kLargestUnitInMetres = 1609.344;

// A plan point. x is east and y is north: the file writes northing first, the reader swaps them.
// Metres; z (elevation) only when the file gives a third value.
struct PlanPoint {
  double x = 0.0;
  double y = 0.0;
  std::optional<double> z;
};

enum class GeomKind { Line, Curve, Spiral };

// The element name of a kind, as the file writes it.
inline QString elementName(GeomKind kind) {
  switch (kind) {
    case GeomKind::Line: return QStringLiteral("Line");
    case GeomKind::Curve: return QStringLiteral("Curve");
    case GeomKind::Spiral: return QStringLiteral("Spiral");
  }
  return QString();
}

// The `rot` attribute of a Curve or Spiral.
enum class Rotation { Unstated, Clockwise, CounterClockwise };

// One element of a CoordGeom as written. Lengths, stations and radii in metres; a radius of
// +infinity where the file writes "INF". Directions and angles in radians but in the exporter's own
// convention (some write the clockwise north azimuth, others 400 grads minus it): kept for
// comparison only, never used for geometry.
struct GeomElement {
  GeomKind kind = GeomKind::Line;
  int line = 0;
  std::optional<PlanPoint> start;
  std::optional<PlanPoint> end;
  std::optional<PlanPoint> center;
  std::optional<PlanPoint> pi;
  std::optional<double> staStart;
  std::optional<double> length;
  std::optional<double> radius;
  std::optional<double> chord;
  std::optional<double> dir;
  std::optional<double> dirStart;
  std::optional<double> dirEnd;
  std::optional<double> radiusStart;
  std::optional<double> radiusEnd;
  std::optional<double> tanLong;
  std::optional<double> tanShort;
  Rotation rot = Rotation::Unstated;
  QString spiType;  // as written; empty when the attribute is absent
};

// A station equation: from the internal station `staInternal` on, stations read `staAhead`
// (and read `staBack` just before it). Metres, in the file's stationing.
struct StaEquation {
  std::optional<double> staInternal;
  std::optional<double> staBack;
  double staAhead = 0.0;
  int line = 0;
};

enum class VerticalKind { Pvi, ParaCurve, CircCurve };

// One vertex of a ProfAlign: a grade point, optionally with a vertical curve of total horizontal
// length `length` (parabolic) or radius `radius` (circular, as written: some exporters sign it,
// + sag and - crest, others do not). Station and elevation in metres.
struct ProfileVertex {
  VerticalKind kind = VerticalKind::Pvi;
  double station = 0.0;
  double elevation = 0.0;
  std::optional<double> length;
  std::optional<double> radius;
  int line = 0;
};

struct ProfAlign {
  QString name;
  std::vector<ProfileVertex> vertices;
  int line = 0;
};

struct StationElevation {
  double station = 0.0;
  double elevation = 0.0;
};

// A ground (or other surface) profile along the alignment, station and elevation in metres.
struct ProfSurf {
  QString name;
  std::vector<StationElevation> points;
  int line = 0;
};

// One point of a cross-section line: offset from the centre line (negative left, looking towards
// increasing station) and absolute elevation, metres.
struct OffsetElevation {
  double offset = 0.0;
  double elevation = 0.0;
};

// A CrossSectSurf (its PntList2D) or, with `design`, a DesignCrossSectSurf (its CrossSectPnt).
struct CrossSectSurf {
  QString name;
  bool design = false;
  std::vector<OffsetElevation> points;
  int line = 0;
};

struct CrossSect {
  double station = 0.0;
  QString name;
  std::vector<CrossSectSurf> surfaces;
  int line = 0;
};

struct Alignment {
  QString name;
  std::optional<double> staStart;
  std::optional<double> length;
  std::vector<GeomElement> elements;
  std::vector<StaEquation> staEquations;
  std::vector<ProfAlign> profAligns;
  std::vector<ProfSurf> profSurfs;
  std::vector<CrossSect> crossSects;
  int line = 0;
};

// A TIN point with its id as written; ids need not be contiguous nor ordered. Metres.
struct SurfacePoint {
  std::int64_t id = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int line = 0;
};

// A triangle by point ids. An invisible face (`i="1"`) marks a hole in the surface.
struct Face {
  std::array<std::int64_t, 3> ids{};
  bool invisible = false;
  int line = 0;
};

struct Surface {
  QString name;
  QString surfType;
  std::vector<SurfacePoint> points;
  std::vector<Face> faces;
  int line = 0;
};

// The units that the file declares, as written, the factors from them to metres, and the length
// unit that the values were read into (metres unless the reader was asked for another).
struct Units {
  QString linearUnit = QStringLiteral("meter");
  QString elevationUnit = QStringLiteral("meter");
  QString angularUnit = QStringLiteral("radians");
  QString directionUnit = QStringLiteral("radians");
  QString areaUnit;    // as written; empty when the file does not say
  QString volumeUnit;  // as written; empty when the file does not say
  double metresPerLinearUnit = 1.0;
  double metresPerElevationUnit = 1.0;
  double metresPerOutputUnit = 1.0;  // lengths, stations and elevations of the model are in this unit
  int line = 0;  // 0: the file has no Units element
};

struct Document {
  QString fileName;  // as the caller named it; every error message starts with it
  QString version;   // the root's `version` attribute
  QString namespaceUri;
  Units units;
  std::vector<Alignment> alignments;
  std::vector<Surface> surfaces;
};

}  // namespace quillet::builders::landxml
