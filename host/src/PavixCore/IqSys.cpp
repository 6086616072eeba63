// The host system: in the stand-in, the one StandinSys object unless a test has withdrawn it.
#include "PavixCore/IqSys.h"

#include "PavixCore/StandinSys.h"

namespace pavix {

IqSys::~IqSys() = default;

IqSys* IqSys::getSys() {
  standin::StandinSys& sys = standin::StandinSys::Instance();
  return sys.IsAvailable() ? &sys : nullptr;
}

}  // namespace pavix
