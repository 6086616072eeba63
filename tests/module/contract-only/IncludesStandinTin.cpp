// Must not build with the library's include path: the stand-in's headers are not on it.
#include "Terrain/StandinTin.h"

int faceCountOf(const pavix::CRBTin& tin) { return pavix::standin::faceCount(tin); }
