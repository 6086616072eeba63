// What builders and tests set on the stand-in slope subassembly: its side, its roadside (ditch,
// fill and cut slopes by height with berms, a limit) with stretches of their own, the terrain whose
// surface is its ground, and how it behaves where there is no ground. Offsets and heights are
// metres; a slope ratio m means 1 : m, m metres across per metre of height.
//
// How CRBSlopeSubassemblyObj::Section finds the ground: the terrain cut along the section's line
// outwards from the edge, up to the reach beyond it. Without ground under the edge (no terrain, no
// road to place the section, or the edge beyond the surface) the slope is a fill slope of the
// fallback height. Where the terrain ends before the slope meets it, the slope runs on past the
// ground's end (to 1 m beyond the height of every ground point, at most to the reach), so the
// outline shows that the ground stops short of it. Where the ground reaches as far as the reach and
// the slope does not meet it, or the edge lies on the ground, nothing is added.
#pragma once
#include <vector>

#include "Pub/Guid.h"
#include "Slope/CRBSlopeSubassemblyObj.h"

namespace pavix {

class CRBRoadObj;

namespace standin {

struct SlopeDesign {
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
};

// Which side of the road the slope is on (default: right).
void setSlopeSide(CRBSlopeSubassemblyObj& slope, SlopeDesign::Side side);
// The roadside at stakes in no stretch.
void setRoadside(CRBSlopeSubassemblyObj& slope, const SlopeDesign::Roadside& roadside);
// The cut slope of that roadside.
void setCut(CRBSlopeSubassemblyObj& slope, const SlopeDesign::SlopeForm& cut);
// A roadside of its own over the stakes [from, to]; the first stretch that holds a stake wins.
void addStretch(CRBSlopeSubassemblyObj& slope, double from, double to, const SlopeDesign::Roadside& roadside);
// The terrain whose surface is the ground (the null GUID: none).
void setTerrainId(CRBSlopeSubassemblyObj& slope, const GUID& terrainId);
// Height of the fill slope drawn when there is no ground (0: none is drawn).
void setFallbackHeight(CRBSlopeSubassemblyObj& slope, double height);
// How far beyond the formation edge the ground is looked for (default 100).
void setReach(CRBSlopeSubassemblyObj& slope, double reach);
// The road this slope belongs to: the nearest CRBRoadObj among its QObject ancestors, or null.
const CRBRoadObj* slopeRoad(const CRBSlopeSubassemblyObj& slope);

}  // namespace standin

}  // namespace pavix
