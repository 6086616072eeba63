// A straight, level road with slopes on a terrain given in section terms, for the section tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Axis/CRDAxis.h"
#include "PavixCore/StandinSys.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Road/CRBRoadObj.h"
#include "Slope/CRBSlopeSubassemblyObj.h"
#include "Slope/SlopeSettings.h"
#include "Subassembly/CRDBandScheme.h"
#include "Zorit/DebugWarnLog.h"
#include "builders/AlignmentBuilder.h"
#include "builders/ProfileBuilder.h"
#include "builders/RoadBuilder.h"
#include "builders/SlopeBuilder.h"
#include "builders/TerrainBuilder.h"

namespace quillet::test {

// What a scene varies: the alignment's heading (radians, counter-clockwise from the x axis), the
// formation width and the slope forms.
struct RoadSceneOptions {
  double heading = 0.0;
  double formationWidth = 12.0;
  pavix::standin::SlopeDesign::SlopeForm fill{1.5, 0.0, 0.0};
  pavix::standin::SlopeDesign::SlopeForm cut{1.0, 0.0, 0.0};
};

// The alignment runs straight from kStartX, kStartY for kLength metres along the heading; the
// design profile is level at kRoadElevation; the road has one level band of the formation width
// with the axis in its middle, and a slope on each side that looks for the ground on the scene's
// terrain. The destructor puts the stand-in host
// back as it was (registries, profiles, recorded warnings).
class RoadScene {
 public:
  static constexpr double kStartX = 512000.0;
  static constexpr double kStartY = 3304000.0;
  static constexpr double kLength = 500.0;
  static constexpr double kRoadElevation = 100.0;

  using Options = RoadSceneOptions;

  // Ground elevation (absolute) at a stake and an offset (negative to the left).
  using Ground = std::function<double(double stake, double offset)>;

  RoadScene() : RoadScene(Options()) {}
  explicit RoadScene(const Options& options) : heading_(options.heading) {
    builders::AlignmentDesign design;
    design.start = OdGePoint3d(kStartX, kStartY, 0.0);
    design.end = OdGePoint3d(kStartX + kLength * std::cos(heading_), kStartY + kLength * std::sin(heading_), 0.0);
    axis = builders::buildAlignment(design);
    builders::registerDesignProfile(axis->ID(), {{0.0, kRoadElevation}, {kLength, kRoadElevation}});
    const double b = options.formationWidth;
    auto scheme = std::make_shared<pavix::CRDBandScheme>(
        std::vector<pavix::CRDBandDef>{pavix::CRDBandDef(pavix::kCarriageway, b, 0.0)}, 0,
        pavix::RoadCenterPos::kInside, b / 2.0);
    road = builders::RoadBuilder(*axis).segment(0.0, kLength, scheme).build();
    builders::SlopeDescription slopes;
    slopes.fill = options.fill;
    slopes.cut = options.cut;
    slopes.terrainId = terrainId;
    builders::addSlopes(*road, slopes);
  }

  ~RoadScene() {
    road.reset();
    pavix::standin::ResetHost();
    pavix::standin::resetProfileRegistry();
    zorit::standin::ClearDebugWarnings();
  }

  RoadScene(const RoadScene&) = delete;
  RoadScene& operator=(const RoadScene&) = delete;

  // The plan point at a stake and offset.
  CRdVec2d planPoint(double stake, double offset) const {
    return {kStartX + stake * std::cos(heading_) + offset * std::sin(heading_),
            kStartY + stake * std::sin(heading_) - offset * std::cos(heading_)};
  }

  // The road's slope subassemblies in the road's child order (the left one first).
  std::vector<pavix::CRBSlopeSubassemblyObj*> slopes() const {
    const QList<pavix::CRBSlopeSubassemblyObj*> found = road->findChildren<pavix::CRBSlopeSubassemblyObj*>();
    return std::vector<pavix::CRBSlopeSubassemblyObj*>(found.begin(), found.end());
  }

  // A TIN of 5 m cells over the corridor (stakes -20 to 520, offsets -60 to 60) with the ground's
  // elevation at its nodes, registered under terrainId; returns it.
  std::shared_ptr<pavix::CRBTin> setTerrain(const Ground& ground) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (double s : {-20.0, kLength + 20.0}) {
      for (double o : {-60.0, 60.0}) {
        const CRdVec2d p = planPoint(s, o);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
    }
    const double cell = 5.0;
    const builders::TerrainGrid grid{x0, y0, cell, cell, static_cast<int>(std::ceil((x1 - x0) / cell)),
                                     static_cast<int>(std::ceil((y1 - y0) / cell))};
    const double c = std::cos(heading_), s = std::sin(heading_);
    auto tin = builders::makeGridTin(grid, [&](double x, double y) {
      const double dx = x - kStartX, dy = y - kStartY;
      return ground(dx * c + dy * s, dx * s - dy * c);
    });
    builders::registerTerrain(terrainId, tin);
    return tin;
  }

  const GUID terrainId{0x5EC7104A, 0x10, 0x20, {1, 2, 3, 4, 5, 6, 7, 8}};
  std::unique_ptr<CRDAxis> axis;
  std::shared_ptr<pavix::CRBRoadObj> road;

 private:
  double heading_;
};

}  // namespace quillet::test
