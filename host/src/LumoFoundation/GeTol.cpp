// The geometry library's global tolerance.
#include "LumoFoundation/GeTol.h"

namespace lumo {

const GeTol GeContext::gTol{};

}  // namespace lumo
