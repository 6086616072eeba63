// The host objects of one project, made through the builders and registered for the library.
#include "model/HostProject.h"

#include "builders/BuilderErrors.h"
#include "builders/LandXmlProject.h"
#include "builders/WideningBuilder.h"
#include "commands/CliErrors.h"
#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinTerrainObjs.h"
#include "Profile/CProfiles.h"
#include "Pub/Velquin.h"
#include "Terrain/CRBSetOfPolylinesIterator.h"

namespace quillet::cli {

namespace {

// The identifier under which the project's terrain is registered.
constexpr GUID kProjectTerrainId = {0x7165726e, 0x7469, 0x6e67, {0x74, 0x65, 0x72, 0x72, 0x61, 0x69, 0x6e, 0x31}};

void applySettings(const HostSettings& s) {
  Velquin::SetAngleFormat(s.angleFormat, s.anglePrecision);
  Velquin::SetNorthDirection(s.northDirection);
  Velquin::SetCoordTranslation(s.translateX, s.translateY);
  Velquin::SetCoordRotation(s.rotation);
  Velquin::SetCoordSwapXY(s.swapXY);
}

}  // namespace

InputError readerError(const std::string& file, const std::string& message) {
  const std::size_t colon = message.find(": ");
  const std::size_t lineColon = colon == std::string::npos || colon == 0 ? std::string::npos : message.rfind(':', colon - 1);
  if (lineColon != std::string::npos && lineColon > 0) {
    const std::string line = message.substr(lineColon + 1, colon - lineColon - 1);
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
      return InputError(message.substr(0, lineColon), std::stoi(line), message.substr(colon + 2));
  }
  return InputError(file, 0, message);
}

namespace {

// The named surface of the LandXML file (the first one when no name is given).
std::shared_ptr<pavix::CRBTin> landXmlSurface(const TerrainSpec& t) {
  const builders::LandXmlProject file = builders::readLandXml(QString::fromStdString(t.landXmlFile));
  std::string names;
  for (const builders::LandXmlSurface& s : file.surfaces) {
    if (t.landXmlSurface.empty() || s.name.toStdString() == t.landXmlSurface) return s.tin;
    names += (names.empty() ? "" : ", ") + s.name.toStdString();
  }
  if (file.surfaces.empty()) throw builders::BuildError(t.landXmlFile + " holds no TIN surface");
  throw builders::BuildError(t.landXmlFile + " has no surface \"" + t.landXmlSurface + "\" (it has " + names + ")");
}

}  // namespace

void resetStandinHost() {
  Velquin::Reset();
  pavix::standin::StandinDatabase::Instance().Clear();
  pavix::standin::StandinTerrainObjs::Instance().Clear();
  pavix::CProfiles::ResetRegistry();
}

HostProject::HostProject(ProjectFile project) : project_(std::move(project)) {
  resetStandinHost();
  applySettings(project_.settings);
  buildAlignment();
  buildProfile();
  buildTerrain();
  buildRoad();
}

HostProject::HostProject(ProjectFile project, LandXmlTag) : project_(std::move(project)) {
  resetStandinHost();
  applySettings(project_.settings);
}

std::unique_ptr<HostProject> HostProject::fromLandXml(const std::string& file) {
  builders::LandXmlProject xml;
  try {
    xml = builders::readLandXml(QString::fromStdString(file));
  } catch (const builders::BuildError& e) {
    throw readerError(file, e.what());
  }
  if (xml.alignments.empty()) throw InputError(file, 0, "the file holds no alignment");
  builders::LandXmlAlignment& alignment = xml.alignments.front();
  ProjectFile description;
  description.file = file;
  description.fromLandXml = true;
  description.name = alignment.name.toStdString();
  description.alignmentSpot = {"Alignment", alignment.line};
  description.profile = alignment.designProfile;
  description.profileSpot = {"ProfAlign", alignment.designProfileLine};
  description.cutSteps = defaultCutSteps();
  std::unique_ptr<HostProject> project(new HostProject(std::move(description), LandXmlTag{}));
  project->axis_ = std::move(alignment.axis);
  project->buildProfile();
  if (!xml.surfaces.empty()) {
    project->tin_ = xml.surfaces.front().tin;
    project->terrainTriangles_ = project->tin_->FaceCount();
    project->terrainId_ = kProjectTerrainId;
    builders::registerTerrain(project->terrainId_, project->tin_);
  }
  return project;
}

HostProject::~HostProject() {
  road_.reset();
  resetStandinHost();
}

void HostProject::fail(const SourceSpot& spot, const std::string& message) const {
  throw InputError(project_.file, spot.line, spot.path + ": " + message);
}

void HostProject::buildAlignment() {
  try {
    axis_ = project_.alignmentByElements ? builders::buildAlignmentFromElements(project_.elementDesign)
                                         : builders::buildAlignment(project_.jdDesign);
  } catch (const builders::BuildError& e) {
    fail(project_.alignmentSpot, e.what());
  }
}

void HostProject::buildProfile() {
  if (project_.profile.empty()) return;
  try {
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
        return;
      case TerrainSpec::Kind::Grid:
        tin_ = builders::makeGridTin(t.grid, [&t](double x, double y) { return terrainHeight(t, x, y); });
        break;
      case TerrainSpec::Kind::Mesh:
        tin_ = builders::makeTin(t.points, t.faces);
        break;
      case TerrainSpec::Kind::LandXml:
        tin_ = landXmlSurface(t);
        break;
    }
  } catch (const builders::BuildError& e) {
    fail(t.spot, e.what());
  }
  terrainTriangles_ = tin_->FaceCount();
  terrainId_ = kProjectTerrainId;
  builders::registerTerrain(terrainId_, tin_);
}

void HostProject::buildRoad() {
  const RoadSpec& r = project_.road;
  if (!r.present) return;
  try {
    builders::RoadBuilder builder(*axis_);
    for (const SegmentSpec& s : r.segments) builder.segment(s.from, s.to, s.scheme);
    for (const auto& points : r.superelevations) builder.superelevation(points);
    road_ = builder.buildAndRegister();
    if (r.slopes.present) {
      builders::SlopeDescription slopes = r.slopes.description;
      slopes.terrainId = terrainId_;
      builders::addSlopes(*road_, slopes);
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

bool HostProject::designElevation(double stake, double& elevation) const {
  return design_ && design_->GetElevAtStake(stake, elevation);
}

bool HostProject::groundElevation(double x, double y, double& elevation) const {
  if (!tin_) return false;
  // A short cut through the point: the surface is linear along it, so its middle is the point's elevation.
  const double h = 0.01;
  pavix::CRBSetOfPolylinesIterator cut;
  tin_->Section2({CRdVec2d(x - h, y), CRdVec2d(x + h, y)}, cut);
  if (!cut.NextPolyline()) return false;
  CRdVec3Base<double> p, first, last;
  int count = 0;
  while (cut.NextPoint(p)) {
    if (count++ == 0) first = p;
    last = p;
  }
  if (count < 2 || first.x > x || last.x < x) return false;
  elevation = first.z + (last.z - first.z) * (x - first.x) / (last.x - first.x);
  return true;
}

}  // namespace quillet::cli
