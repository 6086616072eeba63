// The host's slope subassembly: the fill or cut slope on one side of a road, down or up to the ground.
#pragma once
#include <vector>

#include "PavixCore/RBDbObject.h"
#include "Pub/Guid.h"

namespace pavix {

class CRBSectionArr;
class CRBRoadObj;

// A slope is a QObject child (or deeper descendant) of its road. In each section it continues the
// earthwork outline (code 19) from the formation edge on its side: where the edge lies above the
// terrain, a fill slope runs outwards and down; where it lies below, a cut slope runs outwards and
// up; each stops where it meets the ground, so that the outline ends on the ground line. Offsets
// and heights are metres; a slope ratio m means 1 : m, m metres across per metre of height.
class CRBSlopeSubassemblyObj : public RBDbObject {
  Q_OBJECT

 public:
  enum Side { kLeft = 0, kRight = 1 };

  // The form of a fill or a cut slope: its ratio (not negative; 0 is vertical), and a level berm
  // of `bermWidth` after every `bermInterval` of height (no berms when either is 0).
  struct SlopeForm {
    double ratio = 1.0;
    double bermWidth = 0.0;
    double bermInterval = 0.0;
  };

  explicit CRBSlopeSubassemblyObj(QObject* parent = nullptr);
  ~CRBSlopeSubassemblyObj() override;

  // Adds the slope's lines (code 19, each running left to right, joined to the formation edge's
  // point) to the array's sections at the stakes (within 0.016; a stake without a section, or a
  // section without code-19 lines, is passed over). The ground is the terrain cut along the
  // section's line outwards from the edge, up to Reach() beyond it. Without ground under the edge
  // (no terrain, no road to place the section, or the edge beyond the surface) the slope is a fill
  // slope of FallbackHeight(). Where the terrain ends before the slope meets it, the slope runs on
  // past the ground's end (to 1 m beyond the height of every ground point, at most to the reach),
  // so the outline shows that the ground stops short of it. Where the ground reaches as far as the
  // reach and the slope does not meet it, or the edge lies on the ground, nothing is added.
  // Returns the number of sections that got lines.
  int Section(const std::vector<double>& stakes, CRBSectionArr& sections) const;

  // The road this slope belongs to: the nearest CRBRoadObj among its QObject ancestors, or null.
  const CRBRoadObj* Road() const;

  Side GetSide() const { return side_; }
  void SetSide(Side side) { side_ = side; }
  const SlopeForm& Fill() const { return fill_; }
  void SetFill(const SlopeForm& fill) { fill_ = fill; }
  const SlopeForm& Cut() const { return cut_; }
  void SetCut(const SlopeForm& cut) { cut_ = cut; }
  // The terrain whose surface is the ground (the null GUID: none).
  const GUID& TerrainId() const { return terrainId_; }
  void SetTerrainId(const GUID& terrainId) { terrainId_ = terrainId; }
  // Height of the fill slope drawn when there is no ground (0: none is drawn).
  double FallbackHeight() const { return fallbackHeight_; }
  void SetFallbackHeight(double height) { fallbackHeight_ = height; }
  // How far beyond the formation edge the ground is looked for.
  double Reach() const { return reach_; }
  void SetReach(double reach) { reach_ = reach; }

 private:
  Side side_ = kRight;
  SlopeForm fill_{1.5, 0.0, 0.0};
  SlopeForm cut_{1.0, 0.0, 0.0};
  GUID terrainId_ = kNullGuid;
  double fallbackHeight_ = 0.0;
  double reach_ = 100.0;
};

}  // namespace pavix
