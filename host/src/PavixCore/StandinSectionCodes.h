// The line codes and area keys that the stand-in road adds to its sections beside the earthwork
// outline (19), the ground line (36) and cut steps (48), which are the only codes the add-in reads.
#pragma once
#include "PavixCore/ISectionLine.h"

namespace pavix::standin {

// The road's finished surface over its paved bands (over the other bands it is the outline itself,
// whose lines then carry both codes).
constexpr ISectionLine::ECode kFinishedGradeCode = static_cast<ISectionLine::ECode>(21);
// A boundary between two pavement layers.
constexpr ISectionLine::ECode kLayerBoundaryCode = static_cast<ISectionLine::ECode>(22);
// The lines of a side ditch, which are also part of the earthwork outline.
constexpr ISectionLine::ECode kDitchCode = static_cast<ISectionLine::ECode>(23);

// The area of pavement layer i (0 the top one) is stored on the section as a fill area under
// code kFirstLayerAreaCode + i.
constexpr int kFirstLayerAreaCode = 64;
constexpr int kMaxPavementLayers = 16;

constexpr ISectionLine::ECode layerAreaCode(int layer) {
  return static_cast<ISectionLine::ECode>(kFirstLayerAreaCode + layer);
}

}  // namespace pavix::standin
