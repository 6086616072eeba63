// The root of the host's model objects and interfaces; a QObject, so class names and children
// are found through the meta-object system.
#pragma once
#include <QObject>

namespace pavix {

class RBObject : public QObject {
  Q_OBJECT

 public:
  explicit RBObject(QObject* parent = nullptr);
  ~RBObject() override;
};

}  // namespace pavix
