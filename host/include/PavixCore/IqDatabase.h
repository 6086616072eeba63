// The host database interface: the model objects of the open project, found by class name.
#pragma once
#include <memory>
#include <vector>

#include "PavixCore/RBObject.h"

namespace pavix {

class RBDbObject;

class IqDatabase : public RBObject {
  Q_OBJECT

 public:
  // The identifier to pass to IqSys::GetInterface.
  static constexpr const char* kInterfaceId = "com.pavix.core.IqDatabase";

  // Appends every object whose class name is `className` to `out`, in the database's order, and
  // returns how many were appended (0 for none). `out` is not cleared.
  virtual int GetObjects(const char* className, std::vector<std::shared_ptr<pavix::RBDbObject>>& out) = 0;

 protected:
  explicit IqDatabase(QObject* parent = nullptr);
  ~IqDatabase() override;
};

}  // namespace pavix
