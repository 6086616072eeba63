// The stand-in's terrain registry.
#include "PavixCore/StandinTerrainObjs.h"

namespace pavix::standin {

// Keeps terrains in a list searched from the front, where Add holds each identifier at most once
// so that the first match is the only one.
StandinTerrainObjs& StandinTerrainObjs::Instance() {
  static StandinTerrainObjs registry;
  return registry;
}

std::shared_ptr<pavix::CRBTerrainObj> StandinTerrainObjs::GetTerrainObj(const GUID& id) {
  for (const auto& entry : entries_) {
    if (entry.first == id) return entry.second;
  }
  return {};
}

void StandinTerrainObjs::Add(const GUID& id, std::shared_ptr<pavix::CRBTerrainObj> terrain) {
  for (auto& entry : entries_) {
    if (entry.first != id) continue;
    // A null terrain is stored too; GetTerrainObj then answers as for an unknown identifier.
    entry.second = std::move(terrain);
    return;
  }
  entries_.emplace_back(id, std::move(terrain));
}

void StandinTerrainObjs::Clear() { entries_.clear(); }

}  // namespace pavix::standin
