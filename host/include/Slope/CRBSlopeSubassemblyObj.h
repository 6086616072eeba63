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
// up; each stops where it meets the ground, so that the outline ends on the ground line. A side
// ditch, a limit and slopes by height shape the way there (Roadside). Offsets and heights are
// metres; a slope ratio m means 1 : m, m metres across per metre of height.
class CRBSlopeSubassemblyObj : public RBDbObject {
  Q_OBJECT

 public:
  enum Side { kLeft = 0, kRight = 1 };

  // One part of a slope by height: its ratio (not negative; 0 is vertical) over `height` metres of
  // rise or fall.
  struct SlopeStage {
    double ratio = 1.0;
    double height = 0.0;
  };

  // The form of a fill or a cut slope. With `stages`, those parts from the edge outwards, a level
  // berm of `bermWidth` between two of them, the last one running on to the ground whatever its
  // height. Without, slopes of `ratio` (not negative; 0 is vertical) with a level berm of
  // `bermWidth` after every `bermInterval` of height (no berms when either is 0).
  struct SlopeForm {
    double ratio = 1.0;
    double bermWidth = 0.0;
    double bermInterval = 0.0;
    std::vector<SlopeStage> stages{};
  };

  // A side ditch. In cut (and on the ground) it starts at the formation edge: the foreslope falls
  // to the bottom, the bottom runs outwards, the backslope rises back to the edge's height and the
  // cut slope goes on from there. In fill it is dug at the toe of the fill slope, the foreslope
  // going on down from the toe and the backslope rising to the ground. The bottom lies `depth`
  // below the edge (in fill: below the toe), or, at stakes that the `bottom` grade covers, at that
  // grade's elevation (absolute, linear between its points); a bottom not below where the ditch
  // starts makes no ditch there.
  struct Ditch {
    enum Where { kInCut = 0, kInFill = 1, kAlways = 2 };
    struct GradePoint {
      double stake = 0.0;
      double elevation = 0.0;
    };
    Where where = kInCut;
    double foreslope = 4.0;  // horizontal per vertical
    double bottomWidth = 0.6;
    double depth = 0.6;
    std::vector<GradePoint> bottom{};  // ascending stakes
    double backslope = 1.0;            // horizontal per vertical
  };

  // Everything a side is made of at a stake. With a limit (metres from the centre line, on the
  // slope's side) the outline stops there: a slope or ditch that has not met the ground by then is
  // closed by a vertical line down or up to the ground at the limit.
  struct Roadside {
    SlopeForm fill{1.5, 0.0, 0.0, {}};
    SlopeForm cut{1.0, 0.0, 0.0, {}};
    bool hasDitch = false;
    Ditch ditch;
    bool hasLimit = false;
    double limit = 0.0;
  };

  explicit CRBSlopeSubassemblyObj(QObject* parent = nullptr);
  ~CRBSlopeSubassemblyObj() override;

  // Adds the slope's lines (code 19, each running left to right, joined to the formation edge's
  // point) to the array's sections at the stakes (within 0.016; a stake without a section, or a
  // section without code-19 lines, is passed over; the edge is the outermost point of those lines,
  // the highest of several there). The ground is the terrain cut along the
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
  // The roadside at stakes in no stretch; Fill and Cut are its slopes.
  const Roadside& GetRoadside() const { return roadside_; }
  void SetRoadside(const Roadside& roadside) { roadside_ = roadside; }
  const SlopeForm& Fill() const { return roadside_.fill; }
  void SetFill(const SlopeForm& fill) { roadside_.fill = fill; }
  const SlopeForm& Cut() const { return roadside_.cut; }
  void SetCut(const SlopeForm& cut) { roadside_.cut = cut; }
  // A roadside of its own over the stakes [from, to]; the first stretch that holds a stake wins.
  void AddStretch(double from, double to, const Roadside& roadside) { stretches_.push_back({from, to, roadside}); }
  // The roadside in force at a stake.
  const Roadside& RoadsideAt(double stake) const;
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
  struct Stretch {
    double from;
    double to;
    Roadside roadside;
  };

  Side side_ = kRight;
  Roadside roadside_;
  std::vector<Stretch> stretches_;
  GUID terrainId_ = kNullGuid;
  double fallbackHeight_ = 0.0;
  double reach_ = 100.0;
};

}  // namespace pavix
