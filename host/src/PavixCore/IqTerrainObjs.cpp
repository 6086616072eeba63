// The host's terrain registry interface.
#include "PavixCore/IqTerrainObjs.h"

namespace pavix {

IqTerrainObjs::IqTerrainObjs(QObject* parent) : RBObject(parent) {}

IqTerrainObjs::~IqTerrainObjs() = default;

}  // namespace pavix
