// The host objects of one project, made through the builders and registered where the library
// looks for them (database, terrain registry, profile collections, drawing settings).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Axis/CRDAxis.h"
#include "Profile/CDesignProfile.h"
#include "Pub/Guid.h"
#include "Road/CRBRoadObj.h"
#include "Slope/SlopeSettings.h"
#include "builders/LandXmlProject.h"
#include "commands/CliErrors.h"
#include "model/ProjectFile.h"

namespace quillet::cli {

// Whether a project's terrain is read and registered: commands that cut no sections and report
// nothing of the terrain leave it unread, so a large surface costs them nothing.
enum class TerrainUse { kRead, kSkip };

// The stand-in host keeps its registries per process, so one HostProject exists at a time: it
// clears them and sets the drawing settings when made, and clears them again when destroyed.
class HostProject {
 public:
  // Throws InputError, with the line of the block at fault, when a builder rejects the description.
  // `progress` (when given) hears how far the reading of large LandXML files has got.
  explicit HostProject(ProjectFile project, TerrainUse terrain = TerrainUse::kRead,
                       builders::landxml::ReadProgressListener* progress = nullptr);
  // A LandXML file as a project, in the file's own units: its first alignment with its first design
  // profile, and its first TIN surface; no road. Throws InputError with the file and line the reader names.
  static std::unique_ptr<HostProject> fromLandXml(const std::string& file, TerrainUse terrain = TerrainUse::kRead,
                                                  builders::landxml::ReadProgressListener* progress = nullptr);
  ~HostProject();
  HostProject(const HostProject&) = delete;
  HostProject& operator=(const HostProject&) = delete;

  const ProjectFile& project() const { return project_; }
  UnitSystem units() const { return project_.settings.units; }
  CRDAxis& axis() { return *axis_; }
  const CRDAxis& axis() const { return *axis_; }
  // The road on the alignment, or null when the project has none.
  pavix::CRBRoadObj* road() const { return road_.get(); }
  bool hasProfile() const { return !project_.profile.empty(); }
  // The design profile registered for the alignment; null without one.
  const pavix::CDesignProfile* designProfile() const { return design_; }
  // The terrain's identifier; the null GUID when the project has no terrain.
  const GUID& terrainId() const { return terrainId_; }
  int terrainTriangles() const { return terrainTriangles_; }
  // The points and faces of the terrain's TIN (empty without terrain), in the host's plan coordinates.
  const builders::TerrainMesh& terrainMesh() const { return terrainMesh_; }
  // Design elevation of the centre line at own stake `stake` (no profile: nothing).
  bool designElevation(double stake, double& elevation) const;
  // The terrain elevation at a plan point; false outside the surface or without terrain.
  bool groundElevation(double x, double y, double& elevation) const;
  // The terrain's plan extent; false without terrain.
  bool terrainExtent(CRdVec2d& min, CRdVec2d& max) const;

 private:
  struct LandXmlTag {};
  HostProject(ProjectFile project, LandXmlTag);
  builders::LandXmlProject& landXmlFile(const LandXmlPart& part);
  builders::LandXmlAlignment& landXmlAlignment(const LandXmlPart& part);
  void buildAlignment();
  void resolveStations();
  void buildProfile();
  void buildTerrain();
  void buildRoad();
  void addSide(pavix::standin::SlopeDesign::Side side, Roadside Sides::*which);
  [[noreturn]] void fail(const SourceSpot& spot, const std::string& message) const;

  ProjectFile project_;
  std::unique_ptr<CRDAxis> axis_;
  std::shared_ptr<pavix::CRBRoadObj> road_;
  std::shared_ptr<pavix::CRBTin> tin_;
  const pavix::CDesignProfile* design_ = nullptr;  // owned by the profile registry
  GUID terrainId_ = kNullGuid;
  int terrainTriangles_ = 0;
  builders::TerrainMesh terrainMesh_;
  // The LandXML files named by the project, each read once while the host objects are made (an
  // alignment, its profile and the terrain may share a file); emptied when they are made.
  std::map<std::string, builders::LandXmlProject> landXmlFiles_;
  TerrainUse terrain_ = TerrainUse::kRead;
  builders::landxml::ReadProgressListener* progress_ = nullptr;  // while the host objects are made
};

// A LandXML reader's message ("FILE:LINE: problem") as our diagnostic; `file` when it names no line.
InputError readerError(const std::string& file, const std::string& message);

// The surfaces of a LandXML file are read only where the terrain is.
builders::landxml::SurfaceUse surfaceUse(TerrainUse terrain);

// Sets how `axis` writes its stations: plus stations ("12+34.56", no prefix) or K stations, with
// their decimals, as `settings` choose (by default plus stations for the feet systems).
void setStationStyle(CRDAxis& axis, const HostSettings& settings);

// Puts the stand-in host back to its defaults: drawing settings, database, terrains, profiles.
void resetStandinHost();

}  // namespace quillet::cli
