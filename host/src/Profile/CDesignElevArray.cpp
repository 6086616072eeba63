// The grade points of a design profile.
#include "Profile/CDesignElevArray.h"

#include "PavixCore/HostCallLog.h"

namespace pavix {

const CDesignElevData& CDesignElevArray::operator[](int i) const {
  const standin::HostCall call("CDesignElevArray::operator[]");
  return points_[static_cast<std::size_t>(i)];
}

CDesignElevData& CDesignElevArray::operator[](int i) {
  const standin::HostCall call("CDesignElevArray::operator[]");
  return points_[static_cast<std::size_t>(i)];
}

}  // namespace pavix
