// The stand-in's system object and the reset of the whole stand-in host between tests.
#include "PavixCore/StandinSys.h"

#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinTerrainObjs.h"

namespace pavix::standin {

namespace {

// Maps interface identifiers to borrowed object pointers, with the constructor and Reset both
// filling the map here so that a fresh system and a reset one answer alike.
void registerDefaultInterfaces(StandinSys& sys) {
  sys.SetInterface(IqDatabase::kInterfaceId, &StandinDatabase::Instance());
  sys.SetInterface(IqTerrainObjs::kInterfaceId, &StandinTerrainObjs::Instance());
}

}  // namespace

StandinSys::StandinSys() { registerDefaultInterfaces(*this); }

StandinSys& StandinSys::Instance() {
  static StandinSys sys;
  return sys;
}

RBObject* StandinSys::GetInterface(const char* id) {
  if (!id) return nullptr;
  const auto found = interfaces_.find(id);
  return found == interfaces_.end() ? nullptr : found->second;
}

void StandinSys::SetInterface(const std::string& id, RBObject* object) {
  if (object) {
    interfaces_[id] = object;
  } else {
    interfaces_.erase(id);
  }
}

void StandinSys::SetAvailable(bool available) { available_ = available; }

void StandinSys::Reset() {
  available_ = true;
  // Registering the defaults only overwrites their two identifiers, so without this an interface
  // that a test added would stay.
  interfaces_.clear();
  registerDefaultInterfaces(*this);
}

void ResetHost() {
  StandinSys::Instance().Reset();
  // The database and the registry are emptied in place, so the pointers that Reset has just
  // registered stay valid.
  StandinDatabase::Instance().Clear();
  StandinTerrainObjs::Instance().Clear();
}

}  // namespace pavix::standin
