// The host's terrain object: a terrain of the project database, holding its surface.
#pragma once
#include <memory>

#include "PavixCore/RBDbObject.h"
#include "Pub/Guid.h"
#include "Terrain/CRBTin.h"

namespace pavix {

class CRBTerrainObj : public RBDbObject {
  Q_OBJECT

 public:
  // A terrain with that identifier and surface; a null surface makes Tin() give null.
  explicit CRBTerrainObj(const GUID& id = kNullGuid, std::shared_ptr<CRBTin> tin = nullptr,
                         QObject* parent = nullptr);
  ~CRBTerrainObj() override;

  // The terrain's surface, or null when it has none.
  CRBTin* Tin() { return tin_.get(); }
  const CRBTin* Tin() const { return tin_.get(); }
  const GUID& ID() const { return id_; }

 private:
  GUID id_;
  std::shared_ptr<CRBTin> tin_;
};

}  // namespace pavix
