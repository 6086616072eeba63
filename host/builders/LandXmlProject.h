// The LandXML import: stand-in host objects (alignments, design and ground profiles, TIN
// surfaces, cross sections) from LandXML 1.0, 1.1 and 1.2 files and their Inframodel variant.
//
// Entry point: readLandXml(path) or readLandXml(paths). Each file is read in its own units and
// encoding; everything comes out in metres, or in the length unit asked for (metresPerUnit: metres
// in one output unit; nullopt: the file's own unit as landxml::projectUnitOfFile names it). Plan coordinates are x
// east, y north, as in the host. A file that cannot be turned into host objects throws BuildError whose message reads
// "FILE:LINE: Element: problem" (the file name as passed): besides what the parser
// (LandXmlParser.h) and the plan geometry (LandXmlPlanGeometry.h) refuse, an alignment with a kink
// (kLandXmlKinkTolerance) anywhere but between two lines (a plain turning point), element staStart values that do not
// follow the element lengths (when the file has no station equations), a design profile the profile builder refuses,
// and an alignment that, laid out from its element dimensions, misses an element's Start by more than
// landxml::kPositionTolerance. Nothing is registered with the
// stand-in's global registries; the caller decides:
//   registerDesignProfile(a.axis->ID(), a.designProfile);   // builders/ProfileBuilder.h
//   registerTerrain(someId, s.tin);                          // builders/TerrainBuilder.h
#pragma once
#include "Axis/CRDAxis.h"
#include "PavixCore/CRBSectionArr.h"
#include "Terrain/CRBTin.h"
#include "Zorit/CRdVec2d.h"
#include "builders/LandXmlModel.h"
#include "builders/LandXmlParser.h"
#include "builders/LandXmlPlanGeometry.h"
#include "builders/LandXmlProgress.h"
#include "builders/ProfileBuilder.h"
#include "builders/TerrainBuilder.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace quillet::builders {

// Directions of consecutive elements that differ by more than this (radians) are a kink. Between
// two lines it is a plain turning point; next to a curve the stand-in alignment cannot hold it: an
// error.
constexpr double kLandXmlKinkTolerance = 1e-3;

// A profile line along an alignment: x the stake, y the elevation, metres.
struct LandXmlProfileLine {
  QString name;
  std::vector<CRdVec2d> points;
  int line = 0;
};

// A cross section as the file gives it: its stake and its named lines, each point an offset
// (negative left, looking towards increasing stake) and an absolute elevation.
struct LandXmlCrossSection {
  double stake = 0.0;
  QString name;
  std::vector<landxml::CrossSectSurf> surfaces;
  int line = 0;
};

// One alignment. Stakes run from 0 at the first element; a file station s is stake
// s - startStation (LandXML writes profile and cross-section stations in the same internal
// stationing as the elements, before station equations).
struct LandXmlAlignment {
  QString fileName;
  QString name;
  int line = 0;
  // The station of the alignment's start: staStart of the Alignment, else of its first element,
  // else 0. It is the axis's displayed start stake; StaEquations become its stake equations.
  double startStation = 0.0;
  std::unique_ptr<CRDAxis> axis;
  // The elements as derived from the file's coordinates, in order (lines shorter than a
  // micrometre left out).
  std::vector<landxml::PlanElement> planElements;
  // The grade points of the first ProfAlign (empty when there is none), as the profile builder
  // takes them: circular curves by their radius (sign dropped: crest or sag follows from the
  // grades), parabolic curves by length / |grade change|. An end point within
  // landxml::kPositionTolerance short of an alignment end is carried along its grade to that end
  // (exporters round the last station); other points are as the file has them, also before the
  // start or past the end. `designProfileLine` is the ProfAlign's line.
  std::vector<GradePoint> designProfile;
  QString designProfileName;
  int designProfileLine = 0;
  int otherDesignProfiles = 0;  // further ProfAligns, not used
  // Every ProfSurf (usually the ground along the centre line).
  std::vector<LandXmlProfileLine> groundProfiles;
  std::vector<LandXmlCrossSection> crossSections;
};

// One TIN surface. Faces marked invisible (holes) and faces without plan area are left out and
// counted in `droppedFaces`.
struct LandXmlSurface {
  QString fileName;
  QString name;
  int line = 0;
  std::shared_ptr<pavix::CRBTin> tin;
  TerrainMesh mesh;  // the points and faces of the TIN
  int pointCount = 0;
  int faceCount = 0;  // faces in the TIN
  int droppedFaces = 0;
  double minElevation = 0.0;
  double maxElevation = 0.0;
};

// What each file declared.
struct LandXmlFileInfo {
  QString fileName;
  QString version;
  QString namespaceUri;
  landxml::Units units;
};

struct LandXmlProject {
  std::vector<LandXmlFileInfo> files;
  std::vector<LandXmlAlignment> alignments;
  std::vector<LandXmlSurface> surfaces;
};

// Reads one file; `progress` (when given) hears how far the reading of a large file has got, and
// with landxml::SurfaceUse::kSkip the file's TIN surfaces are left out (and no TIN is made).
LandXmlProject readLandXml(const QString& path, std::optional<double> metresPerUnit = 1.0,
                           landxml::ReadProgressListener* progress = nullptr,
                           landxml::SurfaceUse surfaces = landxml::SurfaceUse::kRead);
// Reads several files into one project, in order (for example an alignment and its terrain,
// which exporters write to separate files, possibly in different units).
LandXmlProject readLandXml(const QStringList& paths, std::optional<double> metresPerUnit = 1.0,
                           landxml::ReadProgressListener* progress = nullptr);
// The host objects of an already parsed document (readLandXml parses, then calls this).
LandXmlProject projectOf(const landxml::Document& document);

// The distinct names of the alignment's cross-section lines, in the order they first appear: of
// the DesignCrossSectSurf lines with `design`, else of the CrossSectSurf lines.
QStringList crossSectionLineNames(const LandXmlAlignment& alignment, bool design);

// The stand-in sections of `alignment`'s cross sections, for measuring areas: in each, the
// CrossSectSurf named `groundName` becomes the ground line (code 36) and the one named
// `designName` the earthwork outline (code 19), in section coordinates: offsets as given,
// elevations relative to the design line's elevation at offset 0 (interpolated; its first point
// when it does not span offset 0), which becomes the section's centre elevation. A section that
// lacks one of the two lines gets none of it (and, without a design line, takes its reference
// elevation from the ground line in the same way). Throws BuildError when no cross section of the
// alignment has a line of that name, listing the names the file has. Every line named
// `stepsName` (when not empty) becomes one cut-step polyline (code 48) in the same coordinates.
pavix::CRBSectionArr landXmlCrossSections(const LandXmlAlignment& alignment, const QString& groundName,
                                          const QString& designName, const QString& stepsName = QString());

}  // namespace quillet::builders
