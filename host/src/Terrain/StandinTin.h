// What the stand-in surface tells and lets a test script beyond the host's contract.
#pragma once
#include <functional>
#include <vector>

#include "Terrain/CRBTin.h"
#include "Zorit/CRdVec2d.h"

namespace pavix::standin {

// What a cut along the plan line gives instead of the surface's own answer.
using ScriptedCut = std::function<std::vector<CRBTin::Polyline>(const std::vector<CRdVec2d>& line)>;

// The number of faces that are part of the surface.
int faceCount(const CRBTin& tin);
// The plan extent of the faces that are part of the surface (smallest and largest x and y of their
// corners); false, leaving both as they were, when it has none.
bool planExtent(const CRBTin& tin, CRdVec2d& min, CRdVec2d& max);
// The faces (indices into the faces as given, ascending) that the spatial index offers a cut along
// the line; a cut examines only these.
std::vector<int> facesNearLine(const CRBTin& tin, const std::vector<CRdVec2d>& line);
// From now on Section2 of this surface hands the iterator what `cut` returns for the line (and
// returns their number) instead of cutting the surface, so a test can script any answer of the
// host; an empty `cut` gives the surface's own answer again. Copies made before keep their answer.
void setScriptedCut(CRBTin& tin, ScriptedCut cut);

}  // namespace pavix::standin
