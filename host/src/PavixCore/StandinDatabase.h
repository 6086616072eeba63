// The stand-in's host database: a list of objects that a test fills, each under a class name.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PavixCore/IqDatabase.h"

namespace pavix::standin {

class StandinDatabase final : public IqDatabase {
  Q_OBJECT

 public:
  // The one database of the process, the one that the system object gives by default.
  static StandinDatabase& Instance();

  // Appends the objects listed under `className` in the order they were added; a null class
  // name matches nothing.
  int GetObjects(const char* className, std::vector<std::shared_ptr<pavix::RBDbObject>>& out) override;

  // Lists the object under its meta-object class name ("pavix::CRBRoadObj" for a road); a null
  // object has no class name and is ignored (AddAs lists a null object).
  void Add(std::shared_ptr<pavix::RBDbObject> object);
  // Lists the object under another class name, so that a lookup can meet an object of a type
  // it did not ask for.
  void AddAs(const std::string& className, std::shared_ptr<pavix::RBDbObject> object);
  void Clear();

 private:
  StandinDatabase() = default;

  std::vector<std::pair<std::string, std::shared_ptr<pavix::RBDbObject>>> entries_;
};

}  // namespace pavix::standin
