// Must not build with the library's include path and flags: the pavement layers are how the
// stand-in road draws its sections; the contract's road has sections, not a pavement setting.
#include "Road/CRBRoadObj.h"

double topLayer(const pavix::CRBRoadObj::Pavement& pavement) { return pavement.layers.front(); }
