// The base of the objects that the host database holds (roads, slopes, terrains).
#pragma once
#include "PavixCore/RBObject.h"

namespace pavix {

class RBDbObject : public RBObject {
  Q_OBJECT

 public:
  explicit RBDbObject(QObject* parent = nullptr);
  ~RBDbObject() override;
};

}  // namespace pavix
