// The lines of a road's design section: the finished grade, the pavement layers and the earthwork
// outline that runs along the subgrade under them, with the area of each layer.
#pragma once
#include <vector>

#include "Road/RoadSettings.h"
#include "Zorit/CRdVec2d.h"

namespace pavix::detail {

// The finished grade of a section from left to right (section coordinates) and the band kind of
// each stretch between two neighbouring points (kinds.size() == points.size() - 1).
struct Formation {
  std::vector<CRdVec2d> points;
  std::vector<int> kinds;
};

// What a design line stands for, which decides the codes it carries.
enum class DesignLineKind {
  Outline,               // earthwork outline only: subgrade and pavement edges
  OutlineFinishedGrade,  // an unpaved band's surface, both outline and finished grade
  FinishedGrade,         // the top of the pavement
  LayerBoundary          // between two pavement layers
};

struct DesignPolyline {
  DesignLineKind kind;
  std::vector<CRdVec2d> points;  // left to right
};

struct DesignSection {
  std::vector<DesignPolyline> lines;
  std::vector<double> layerAreas;  // one per pavement layer, from the top, in square metres
};

// Without pavement layers the formation is the outline, as one polyline. With them, every run of
// neighbouring bands of the paved kinds becomes a pavement: its finished grade on top, each layer
// boundary the finished grade lowered by the layers' thickness above it and narrowed at both ends
// by the edge ratio times that depth, the last boundary (the subgrade) and the edges from it up to
// the finished grade in the outline. Bands of other kinds keep the outline on their surface.
DesignSection designSection(const Formation& formation, const standin::Pavement& pavement);

}  // namespace pavix::detail
