// What a project file describes, checked and in the builders' terms, with the line of each block
// so that a problem found while building the host objects can still name where it came from.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quillet/SCutStepInfo.h"
#include "Road/RoadSettings.h"
#include "Slope/SlopeSettings.h"
#include "Subassembly/CRDBandScheme.h"
#include "builders/AlignmentBuilder.h"
#include "builders/ProfileBuilder.h"
#include "builders/RoadBuilder.h"
#include "builders/SlopeBuilder.h"
#include "builders/TerrainBuilder.h"
#include "builders/WideningBuilder.h"
#include "model/ProjectUnits.h"
#include "model/Stations.h"

namespace quillet::cli {

// Where a block of the project file starts.
struct SourceSpot {
  std::string path;  // "alignment.jds"
  int line = 0;
};

// The host's drawing settings (Velquin). Angles here are radians.
struct HostSettings {
  int angleFormat = 0;
  int anglePrecision = 3;
  double northDirection = 1.5707963267948966;  // +Y is north
  double translateX = 0.0;
  double translateY = 0.0;
  double rotation = 0.0;
  bool swapXY = false;
  int decimals = 3;  // the decimals argument of the tables unless the command line gives one
  // The unit of every length in the project and its LandXML files, and of everything shown.
  UnitSystem units = UnitSystem::Metric;
  // How stations are written: "K1+234.567" or, with plusStations, "12+34.56"; nothing given: by
  // the units (plus for feet), with 3 decimals for K stations and 2 for plus stations.
  std::optional<bool> plusStations;
  std::optional<int> stationDecimals;
};

// One term of a terrain height function; the elevation is `base` plus the sum of the terms.
struct HeightTerm {
  enum class Kind { Plane, Wave, Hill };
  Kind kind = Kind::Plane;
  double slopeX = 0.0, slopeY = 0.0;                          // plane: dz/dx and dz/dy from the grid origin
  double amplitude = 0.0, wavelength = 1.0, direction = 0.0;  // wave: a sin(2 pi s / L + phase), s along direction
  double phase = 0.0;                                         // radians
  // hill: h exp(-(a^2 / ra^2 + c^2 / r^2) / 2) around (x, y), a along `direction` and c across it;
  // ra = r makes a round hill
  double x = 0.0, y = 0.0, height = 0.0, radius = 1.0, radiusAlong = 1.0;
};

// A part of the project (alignment, design profile or terrain) taken from a LandXML file.
struct LandXmlPart {
  std::string file;  // resolved against the project file's folder; empty: the part is not from LandXML
  std::string name;  // the alignment or surface to take; empty: the file's first one
  SourceSpot spot;   // the "landxml" field, where a file that cannot be read or lacks the part is reported
  bool given() const { return !file.empty(); }
};

struct TerrainSpec {
  enum class Kind { None, Grid, Mesh, LandXml };
  Kind kind = Kind::None;
  builders::TerrainGrid grid;
  double base = 0.0;
  std::vector<HeightTerm> terms;
  std::vector<CRdVec3Base<double>> points;
  std::vector<pavix::CRBTin::Face> faces;
  LandXmlPart landXml;  // Kind::LandXml: the surface
  SourceSpot spot;
};

using Roadside = pavix::standin::SlopeDesign::Roadside;

// The roadside of both sides, left first.
struct Sides {
  Roadside left;
  Roadside right;
};

// A segment's ends in own stakes. `to` is the alignment's end when `toEnd` ("to": "end"); ends
// within a millimetre of the alignment's start or end cover it (both set when the road is built).
struct SegmentSpec {
  double from = 0.0;
  double to = 0.0;
  bool toEnd = false;
  std::shared_ptr<pavix::CRDBandScheme> scheme;
  // The segment's own roadside (the road's, with what the segment's "sides" block gives instead).
  std::optional<Sides> sides;
};

// Fill and cut slopes on both sides of the road (builders::SlopeDescription, the terrain aside);
// its fill and cut are the shorthand for both sides.
struct SlopeSpec {
  bool present = false;
  builders::SlopeDescription description;
};

// The pavement layers' names beside the structure the road draws.
struct PavementSpec {
  std::vector<std::string> layerNames;  // from the top down
  pavix::standin::Pavement pavement;
};

struct RoadSpec {
  bool present = false;
  std::vector<SegmentSpec> segments;
  std::vector<std::vector<builders::SuperelevationPoint>> superelevations;
  SlopeSpec slopes;
  // The roadside of the whole road: the slopes' fill and cut, with what "sides" gives instead.
  bool hasSides = false;
  Sides sides;
  PavementSpec pavement;
  double topsoilDepth = 0.0;  // m stripped between the catch points; 0: none
  std::vector<builders::CurveWidening> widenings;
  SourceSpot spot;
  // Whether the road has slope subassemblies: slopes or sides given anywhere.
  bool hasRoadside() const;
};

// Stakes of the sections that `sections` and `demo` build unless the command line says otherwise.
struct SectionPlan {
  double every = 20.0;
  std::vector<double> stakes;  // when given, used instead of `every`
  std::optional<double> from;
  std::optional<double> to;
  double extension = 10.0;
  bool keyPoints = false;  // also at the main points, vertical curve points, superelevation and widening stations
  SourceSpot spot;
};

// How cut and fill volumes are balanced: bank cut times `cutFactor` becomes the compacted fill it
// makes, and fill times `fillFactor` the volume it needs (both default 1). `freeHaul` (m), when
// given, is the distance earth is hauled at no extra charge; beyond it overhaul is counted.
struct EarthworkSettings {
  double cutFactor = 1.0;
  double fillFactor = 1.0;
  std::optional<double> freeHaul;
};

struct ProjectFile;

// A stake that the file gives as a station ("K0+700", "25+00"): once the alignment is made, its
// own stake replaces the field that `field` finds in the project.
struct StationField {
  std::function<double&(ProjectFile&)> field;
  TypedStake typed;
  SourceSpot spot;
};

struct ProjectFile {
  std::string file;
  std::string name;
  HostSettings settings;
  LandXmlPart alignmentLandXml;  // given: the alignment is the file's (the designs below are unused)
  bool alignmentByElements = false;
  builders::AlignmentDesign jdDesign;
  builders::ElementDesign elementDesign;
  SourceSpot alignmentSpot;
  // The grade points; from the file, the design profile of `profileLandXml.name`'s alignment (the
  // first alignment when no name), filled in when the host objects are made.
  std::vector<builders::GradePoint> profile;
  LandXmlPart profileLandXml;
  SourceSpot profileSpot;
  TerrainSpec terrain;
  RoadSpec road;
  pavix::SCutStepInfo cutSteps;
  SectionPlan sections;
  EarthworkSettings earthwork;
  std::vector<StationField> stations;
};

// Cut-step settings where the project gives none: off; slopes from 1:5 (0.2) to 1:2.5 (0.4), treads
// 2 m wide (risers 1 m high in height mode), over every stake.
pavix::SCutStepInfo defaultCutSteps();

// The terrain elevation of the height function at a plan point.
double terrainHeight(const TerrainSpec& terrain, double x, double y);

}  // namespace quillet::cli
