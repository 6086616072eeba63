// The geometry library's 3-D point.
#include "LumoFoundation/GePoint3d.h"

namespace lumo {

const GePoint3d GePoint3d::kOrigin{};

double GePoint3d::distanceTo(const GePoint3d& p) const { return (p - *this).length(); }

}  // namespace lumo
