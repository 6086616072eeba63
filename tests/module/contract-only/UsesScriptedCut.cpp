// Must not build with the library's include path and flags: the contract's surface has no scripted
// cut, only the stand-in's does.
#include <vector>

#include "Terrain/CRBTin.h"

void scriptNoPolyline(pavix::CRBTin& tin) {
  tin.scriptedCut = [](const std::vector<CRdVec2d>&) { return std::vector<pavix::CRBTin::Polyline>(); };
}
