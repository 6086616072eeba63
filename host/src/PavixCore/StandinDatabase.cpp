// The stand-in's host database.
#include "PavixCore/StandinDatabase.h"

#include "PavixCore/HostCallLog.h"
#include "PavixCore/RBDbObject.h"

namespace pavix::standin {

// Keeps a flat list of class name and object pairs that lookups scan from the front, sharing
// ownership of the objects so that those handed out outlive a Clear.
StandinDatabase& StandinDatabase::Instance() {
  static StandinDatabase database;
  return database;
}

int StandinDatabase::GetObjects(const char* className, std::vector<std::shared_ptr<pavix::RBDbObject>>& out) {
  const HostCall call("IqDatabase::GetObjects");
  if (!className) return 0;
  int count = 0;
  for (const auto& entry : entries_) {
    // The names are compared as whole texts, so a base class name does not find objects listed
    // under a derived one.
    if (entry.first != className) continue;
    out.push_back(entry.second);
    ++count;
  }
  return count;
}

void StandinDatabase::Add(std::shared_ptr<pavix::RBDbObject> object) {
  if (!object) return;
  // The name is taken before the move below empties `object`.
  const std::string className = object->metaObject()->className();
  entries_.emplace_back(className, std::move(object));
}

void StandinDatabase::AddAs(const std::string& className, std::shared_ptr<pavix::RBDbObject> object) {
  entries_.emplace_back(className, std::move(object));
}

void StandinDatabase::Clear() { entries_.clear(); }

}  // namespace pavix::standin
