// The add-in's way into the host's interfaces through the system object.
#include "Quillet/detail/HostLookup.h"

#include "PavixCore/IqSys.h"
#include "PavixCore/IqTerrainObjs.h"

namespace quillet::detail {

namespace {

// The system's interface `id`, cast at run time to the interface type that was asked for.
template <class Interface>
Interface* findInterface(const char* id) {
  pavix::IqSys* sys = pavix::IqSys::getSys();
  if (!sys) return nullptr;
  return dynamic_cast<Interface*>(sys->GetInterface(id));
}

}  // namespace

pavix::IqDatabase* getDatabase() { return findInterface<pavix::IqDatabase>(pavix::IqDatabase::kInterfaceId); }

pavix::IqTerrainObjs* getTerrainObjs() {
  return findInterface<pavix::IqTerrainObjs>(pavix::IqTerrainObjs::kInterfaceId);
}

}  // namespace quillet::detail
