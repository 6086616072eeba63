// The stand-in's section line.
#include "PavixCore/StandinSectionLine.h"

#include <algorithm>

namespace pavix::standin {

bool StandinSectionLine::HasCode(ECode code) const {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace pavix::standin
