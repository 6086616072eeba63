// The add-in's way into the host's interfaces: the database, the terrain registry, and the
// database objects of one class.
#pragma once
#include <memory>
#include <vector>

#include "PavixCore/IqDatabase.h"
#include "PavixCore/RBDbObject.h"

namespace pavix {
class IqTerrainObjs;
}

namespace quillet::detail {

// The host database, or null when there is no system object or its database interface is not
// an IqDatabase.
pavix::IqDatabase* getDatabase();
// The host's terrain registry, or null when there is no system object or its terrain interface
// is not an IqTerrainObjs.
pavix::IqTerrainObjs* getTerrainObjs();

// Appends to `out`, in the database's order, every object listed under the meta-object class
// name of T, each cast to T and sharing ownership with the database's pointer; an object that is
// not a T appends an empty pointer. `out` is never cleared; when nothing is listed it is left
// untouched. Returns the number of listed objects (0 for none, and for a null database).
template <class T>
int GetAllDbObjects(pavix::IqDatabase* database, std::vector<std::shared_ptr<T>>& out) {
  if (!database) return 0;
  std::vector<std::shared_ptr<pavix::RBDbObject>> listed;
  const int count = database->GetObjects(T::staticMetaObject.className(), listed);
  if (count == 0) return 0;
  for (const std::shared_ptr<pavix::RBDbObject>& object : listed) {
    out.push_back(std::dynamic_pointer_cast<T>(object));
  }
  return count;
}

}  // namespace quillet::detail
