// The host objects of one project, made through the builders and registered for the library.
#include "model/HostProject.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "Axis/AxisSettings.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinTerrainObjs.h"
#include "Profile/CProfiles.h"
#include "Profile/DesignElevation.h"
#include "Profile/ProfileRegistry.h"
#include "Pub/Velquin.h"
#include "Pub/VelquinSettings.h"
#include "Slope/SlopeSettings.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"
#include "Terrain/StandinTin.h"
#include "builders/BuilderErrors.h"
#include "builders/LandXmlProject.h"
#include "builders/WideningBuilder.h"
#include "commands/CliErrors.h"

namespace quillet::cli {

namespace {

// The identifier under which the project's terrain is registered.
constexpr GUID kProjectTerrainId = {0x7165726e, 0x7469, 0x6e67, {0x74, 0x65, 0x72, 0x72, 0x61, 0x69, 0x6e, 0x31}};

// These settings belong to the process and not to a project object, so they are applied after
// resetStandinHost, which would otherwise wipe them.
void applySettings(const HostSettings& s) {
  pavix::standin::setAngleFormat(s.angleFormat, s.anglePrecision);
  pavix::standin::setNorthDirection(s.northDirection);
  pavix::standin::setCoordTranslation(s.translateX, s.translateY);
  pavix::standin::setCoordRotation(s.rotation);
  pavix::standin::setCoordSwapXY(s.swapXY);
}

}  // namespace

InputError readerError(const std::string& file, const std::string& message) {
  const std::size_t colon = message.find(": ");
  // The test for colon == 0 keeps colon - 1 from wrapping round to a huge position.
  const std::size_t lineColon = colon == std::string::npos || colon == 0 ? std::string::npos : message.rfind(':', colon - 1);
  if (lineColon != std::string::npos && lineColon > 0) {
    const std::string line = message.substr(lineColon + 1, colon - lineColon - 1);
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
      return InputError(message.substr(0, lineColon), std::stoi(line), message.substr(colon + 2));
  }
  return InputError(file, 0, message);
}

namespace {

// The item of `items` named `part.name` (the first when no name is given); BuildError naming the
// names the file has when there is none.
template <class Item>
Item& namedItem(std::vector<Item>& items, const LandXmlPart& part, const std::string& what) {
  // The names passed over are gathered during the search, so the error can list them without a
  // second loop.
  std::string names;
  for (Item& item : items) {
    if (part.name.empty() || item.name.toStdString() == part.name) return item;
    names += (names.empty() ? "" : ", ") + ("\"" + item.name.toStdString() + "\"");
  }
  // An empty list gets its own message, since there are no names to offer.
  if (items.empty()) throw builders::BuildError(part.file + " holds no " + what);
  throw builders::BuildError(part.file + " has no " + what + " \"" + part.name + "\" (it has " + names + ")");
}

// How close to the alignment's start or end a segment end covers it: lengths are typed from a
// printout to the millimetre, while the last stake of a run is the alignment's exact length.
constexpr double kEndCover = 0.001;

// Puts the alignment's end in for "to": "end", and stretches ends within kEndCover of the
// alignment's ends onto them.
void resolveSegmentEnds(std::vector<SegmentSpec>& segments, double length) {
  // Ends are only ever moved outwards. With a length of 512.3456, a "to" of 512.345 becomes
  // 512.3456, while 512.346 stays because max keeps the larger. In the same way a "from" of 0.0005
  // becomes 0 and -0.0005 stays.
  for (SegmentSpec& s : segments) {
    if (s.toEnd || std::fabs(s.to - length) <= kEndCover) s.to = s.toEnd ? length : std::max(s.to, length);
    if (std::fabs(s.from) <= kEndCover) s.from = std::min(s.from, 0.0);
  }
}

bool readable(const std::string& file) { return QFileInfo(QString::fromStdString(file)).isReadable(); }

}  // namespace

// Clears registries shared by the whole process, so anything still pointing into them, such as a
// registered design profile, must not be used afterwards.
void resetStandinHost() {
  pavix::standin::resetVelquin();
  pavix::standin::StandinDatabase::Instance().Clear();
  pavix::standin::StandinTerrainObjs::Instance().Clear();
  pavix::standin::resetProfileRegistry();
}

// The order of the steps matters. The registries are emptied before anything is registered;
// stations and profile need the axis; the terrain comes before the road because addSide copies
// terrainId_ into the slopes.
HostProject::HostProject(ProjectFile project, TerrainUse terrain, builders::landxml::ReadProgressListener* progress)
    : project_(std::move(project)), terrain_(terrain), progress_(progress) {
  resetStandinHost();
  applySettings(project_.settings);
  buildAlignment();
  setStationStyle(*axis_, project_.settings);
  resolveStations();
  buildProfile();
  if (terrain == TerrainUse::kRead) buildTerrain();
  // The cached files can go now: alignment, profile and terrain have taken what they need, and
  // buildRoad reads no LandXML. The listener is dropped too, so no pointer to the caller's object
  // outlives construction.
  landXmlFiles_.clear();
  progress_ = nullptr;
  buildRoad();
}

// Only prepares the host and stores the description. The object has no axis until fromLandXml
// moves one in.
HostProject::HostProject(ProjectFile project, LandXmlTag) : project_(std::move(project)) {
  resetStandinHost();
  applySettings(project_.settings);
}

std::unique_ptr<HostProject> HostProject::fromLandXml(const std::string& file, TerrainUse terrain,
                                                      builders::landxml::ReadProgressListener* progress) {
  builders::LandXmlProject xml;
  try {
    // No target unit is passed, unlike in landXmlFile, so the values stay in the file's own unit;
    // the project's unit system is then taken from the file further down.
    xml = builders::readLandXml(QString::fromStdString(file), std::nullopt, progress, surfaceUse(terrain));
  } catch (const builders::BuildError& e) {
    throw readerError(file, e.what());
  }
  if (xml.alignments.empty()) throw InputError(file, 0, "the file holds no alignment");
  builders::LandXmlAlignment& alignment = xml.alignments.front();
  ProjectFile description;
  // Everything the constructor reads, the units above all, must be in the description before it is
  // moved into the project, because the settings are applied there.
  description.file = file;
  description.name = alignment.name.toStdString();
  description.alignmentSpot = {"Alignment", alignment.line};
  description.profile = alignment.designProfile;
  description.profileSpot = {"ProfAlign", alignment.designProfileLine};
  description.cutSteps = defaultCutSteps();
  description.settings.units = unitSystemOfFile(xml.files.front().units.metresPerOutputUnit);
  std::unique_ptr<HostProject> project(new HostProject(std::move(description), LandXmlTag{}));
  // The axis must be in place before the next two calls, since both the station style and the
  // profile registration use axis_.
  project->axis_ = std::move(alignment.axis);
  setStationStyle(*project->axis_, project->project_.settings);
  project->buildProfile();
  if (terrain == TerrainUse::kRead && !xml.surfaces.empty()) {
    // The reader supplies a finished TIN, which is shared here, so no surface is built again from
    // the mesh as buildTerrain does. A file without surfaces leaves the terrain identifier null.
    project->tin_ = xml.surfaces.front().tin;
    project->terrainMesh_ = std::move(xml.surfaces.front().mesh);
    project->terrainTriangles_ = pavix::standin::faceCount(*project->tin_);
    project->terrainId_ = kProjectTerrainId;
    builders::registerTerrain(project->terrainId_, project->tin_);
  }
  return project;
}

HostProject::~HostProject() {
  // The road is let go while the registries still exist. Left to the member destructors, it would
  // be released only after they had been cleared.
  road_.reset();
  resetStandinHost();
}

void HostProject::fail(const SourceSpot& spot, const std::string& message) const {
  throw InputError(project_.file, spot.line, spot.path + ": " + message);
}

// Returns a reference into the map. Later insertions do not move map entries, so it holds until
// the constructor clears the map.
builders::LandXmlProject& HostProject::landXmlFile(const LandXmlPart& part) {
  const auto known = landXmlFiles_.find(part.file);
  if (known != landXmlFiles_.end()) return known->second;
  // A file that cannot be opened is reported where the project names it, since there is no line
  // inside the file to point to.
  if (!readable(part.file)) fail(part.spot, "cannot read " + part.file);
  try {
    // Read into the project's unit, whatever the file's own.
    const double unit = metresPerUnit(project_.settings.units);
    return landXmlFiles_
        .emplace(part.file,
                 builders::readLandXml(QString::fromStdString(part.file), unit, progress_, surfaceUse(terrain_)))
        .first->second;
  } catch (const builders::BuildError& e) {
    // A fault inside the file is reported at the file's own line.
    throw readerError(part.file, e.what());
  }
}

builders::LandXmlAlignment& HostProject::landXmlAlignment(const LandXmlPart& part) {
  try {
    return namedItem(landXmlFile(part).alignments, part, "alignment");
  } catch (const builders::BuildError& e) {
    fail(part.spot, e.what());
  }
}

// Only the axis is moved out of a cached alignment. Its design profile stays behind, so
// buildProfile can still find it when both parts name the same file.
void HostProject::buildAlignment() {
  if (project_.alignmentLandXml.given()) {
    axis_ = std::move(landXmlAlignment(project_.alignmentLandXml).axis);
    return;
  }
  try {
    axis_ = project_.alignmentByElements ? builders::buildAlignmentFromElements(project_.elementDesign)
                                         : builders::buildAlignment(project_.jdDesign);
  } catch (const builders::BuildError& e) {
    fail(project_.alignmentSpot, e.what());
  }
}

builders::landxml::SurfaceUse surfaceUse(TerrainUse terrain) {
  return terrain == TerrainUse::kRead ? builders::landxml::SurfaceUse::kRead : builders::landxml::SurfaceUse::kSkip;
}

// An explicit setting wins over the default from the units. Plus stations count in hundreds, so
// 1234.56 reads 12+34.56; the others count in thousands with 3 decimals unless set otherwise. The
// prefix is cleared only for plus stations.
void setStationStyle(CRDAxis& axis, const HostSettings& s) {
  const bool plus = s.plusStations.value_or(isFeet(s.units));
  axis::standin::stakeStyle(axis).nStationLength = plus ? 100 : 1000;
  axis::standin::stakeStyle(axis).nDecimals = s.stationDecimals.value_or(plus ? 2 : 3);
  if (plus) axis::standin::stakePrefix(axis) = L"";
}

// Replaces each typed station by the axis's own stake, directly in project_, so the later steps
// work with own stakes only. The first station that cannot be resolved ends construction.
void HostProject::resolveStations() {
  for (const StationField& station : project_.stations) {
    std::string problem;
    const auto own = ownStake(*axis_, station.typed, problem);
    if (!own) fail(station.spot, problem);
    station.field(project_) = *own;
  }
}

void HostProject::buildProfile() {
  const LandXmlPart& part = project_.profileLandXml;
  if (part.given()) {
    const builders::LandXmlAlignment& alignment = landXmlAlignment(part);
    if (alignment.designProfile.empty())
      fail(part.spot, part.file + ": alignment \"" + alignment.name.toStdString() + "\" has no design profile");
    // The LandXML profile overwrites the stored one, so hasProfile() and the registration below
    // see the same points.
    project_.profile = alignment.designProfile;
  }
  // Having no profile is allowed: design_ stays null, and designElevation then returns false.
  if (project_.profile.empty()) return;
  try {
    // The profile is registered under the axis's ID and design_ merely points at the registry's
    // copy, so it is valid only until the next reset.
    design_ = &builders::registerDesignProfile(axis_->ID(), project_.profile).DesignProfile();
  } catch (const builders::BuildError& e) {
    fail(project_.profileSpot, e.what());
  }
}

void HostProject::buildTerrain() {
  const TerrainSpec& t = project_.terrain;
  try {
    switch (t.kind) {
      case TerrainSpec::Kind::None:
        // Returning here leaves tin_ null and terrainId_ the null GUID, which the elevation and
        // extent queries and the slopes take as no terrain.
        return;
      case TerrainSpec::Kind::Grid:
        terrainMesh_ = builders::gridMesh(t.grid, [&t](double x, double y) { return terrainHeight(t, x, y); });
        break;
      case TerrainSpec::Kind::Mesh:
        terrainMesh_ = builders::TerrainMesh{t.points, t.faces};
        break;
      case TerrainSpec::Kind::LandXml:
        // Only the mesh is taken from the cached surface; the TIN is made from it below, by the
        // same path as for grids and typed meshes.
        terrainMesh_ = std::move(namedItem(landXmlFile(t.landXml).surfaces, t.landXml, "TIN surface").mesh);
        break;
    }
    // Kept inside the try so that points or faces the builder rejects are reported at the
    // terrain's own place in the project.
    tin_ = builders::makeTin(terrainMesh_.points, terrainMesh_.faces);
  } catch (const builders::BuildError& e) {
    fail(t.kind == TerrainSpec::Kind::LandXml ? t.landXml.spot : t.spot, e.what());
  }
  terrainTriangles_ = pavix::standin::faceCount(*tin_);
  terrainId_ = kProjectTerrainId;
  builders::registerTerrain(terrainId_, tin_);
}

void HostProject::buildRoad() {
  RoadSpec& r = project_.road;
  if (!r.present) return;
  // Changes the stored segments in place and must come first: the builder reads the ends next, and
  // addSide reads them again for the slope stretches, so both see the same stakes.
  resolveSegmentEnds(r.segments, axis_->AxisLength());
  try {
    builders::RoadBuilder builder(*axis_);
    for (const SegmentSpec& s : r.segments) builder.segment(s.from, s.to, s.scheme);
    for (const auto& points : r.superelevations) builder.superelevation(points);
    builder.pavement(r.pavement.pavement);
    // Slopes and widenings are added to the finished road, so they can only follow this call.
    road_ = builder.buildAndRegister();
    if (r.hasRoadside()) {
      addSide(pavix::standin::SlopeDesign::kLeft, &Sides::left);
      addSide(pavix::standin::SlopeDesign::kRight, &Sides::right);
    }
    if (!r.widenings.empty()) {
      builders::WideningBuilder widenings(*road_);
      for (const builders::CurveWidening& w : r.widenings) widenings.widening(w);
      widenings.build();
    }
  } catch (const builders::BuildError& e) {
    fail(r.spot, e.what());
  }
}

// The slope of one side: the road's roadside there, and each segment's own over its stakes.
void HostProject::addSide(pavix::standin::SlopeDesign::Side side, Roadside Sides::*which) {
  const RoadSpec& r = project_.road;
  builders::SlopeDescription slope = r.slopes.description;
  // Assigning through the Roadside base replaces just that part of the copy and keeps the rest of
  // the shared slope description.
  static_cast<Roadside&>(slope) = r.sides.*which;
  slope.terrainId = terrainId_;
  // Only segments with sides of their own add a stretch. Elsewhere the road's roadside, set above,
  // applies.
  for (const SegmentSpec& s : r.segments)
    if (s.sides) slope.stretches.push_back({s.from, s.to, (*s.sides).*which});
  builders::addSlope(*road_, side, slope);
}

bool HostProject::designElevation(double stake, double& elevation) const {
  return design_ && pavix::standin::designElevationAt(*design_, stake, elevation);
}

bool HostProject::terrainExtent(CRdVec2d& min, CRdVec2d& max) const {
  return tin_ && pavix::standin::planExtent(*tin_, min, max);
}

bool HostProject::groundElevation(double x, double y, double& elevation) const {
  if (!tin_) return false;
  // A short cut through the point: the surface is linear along it, so its middle is the point's elevation.
  const double h = 0.01;
  pavix::CRBSetOfPolylinesIterator cut;
  // Cuts from x - 0.01 to x + 0.01 at constant y, so x alone is enough to place the point along
  // the cut.
  tin_->Section2({CRdVec2d(x - h, y), CRdVec2d(x + h, y)}, cut);
  if (!cut.NextPolyline()) return false;
  CRdVec3Base<double> p, first, last;
  int count = 0;
  while (cut.NextPoint(p)) {
    if (count++ == 0) first = p;
    last = p;
  }
  // One point cannot be interpolated, and near the surface's edge the cut may end before it
  // reaches x. Both cases count as outside, so no elevation is extrapolated.
  if (count < 2 || first.x > x || last.x < x) return false;
  // With ends at x 9.99, z 5.0 and x 10.01, z 5.2, the point at x = 10 gets 5.0 + 0.2 * 0.01 /
  // 0.02 = 5.1. Using the actual ends also covers a cut that was shortened on one side.
  elevation = first.z + (last.z - first.z) * (x - first.x) / (last.x - first.x);
  return true;
}

}  // namespace quillet::cli
