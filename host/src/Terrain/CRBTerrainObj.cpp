// The terrain object of the project database.
#include "Terrain/CRBTerrainObj.h"

#include <utility>

namespace pavix {

CRBTerrainObj::CRBTerrainObj(const GUID& id, std::shared_ptr<CRBTin> tin, QObject* parent)
    : RBDbObject(parent), id_(id), tin_(std::move(tin)) {}

CRBTerrainObj::~CRBTerrainObj() = default;

}  // namespace pavix
