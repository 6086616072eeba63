// The host's terrain registry: terrain objects by identifier.
#pragma once
#include <memory>

#include "PavixCore/RBObject.h"
#include "Pub/Guid.h"

namespace pavix {

class CRBTerrainObj;

class IqTerrainObjs : public RBObject {
  Q_OBJECT

 public:
  // The identifier to pass to IqSys::GetInterface.
  static constexpr const char* kInterfaceId = "com.pavix.terrain.IqTerrainObjs";

  // The terrain with that identifier; empty when there is none.
  virtual std::shared_ptr<pavix::CRBTerrainObj> GetTerrainObj(const GUID& id) = 0;

 protected:
  explicit IqTerrainObjs(QObject* parent = nullptr);
  ~IqTerrainObjs() override;
};

}  // namespace pavix
