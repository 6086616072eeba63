// The stand-in's terrain registry: terrains that a test registers by identifier.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "PavixCore/IqTerrainObjs.h"

namespace pavix::standin {

class StandinTerrainObjs final : public IqTerrainObjs {
  Q_OBJECT

 public:
  // The one registry of the process, the one that the system object gives by default.
  static StandinTerrainObjs& Instance();

  std::shared_ptr<pavix::CRBTerrainObj> GetTerrainObj(const GUID& id) override;

  // Registers the terrain under `id`, replacing one registered there before.
  void Add(const GUID& id, std::shared_ptr<pavix::CRBTerrainObj> terrain);
  void Clear();

 private:
  StandinTerrainObjs() = default;

  std::vector<std::pair<GUID, std::shared_ptr<pavix::CRBTerrainObj>>> entries_;
};

}  // namespace pavix::standin
