// The root of the host's model objects and interfaces.
#include "PavixCore/RBObject.h"

namespace pavix {

RBObject::RBObject(QObject* parent) : QObject(parent) {}

RBObject::~RBObject() = default;

}  // namespace pavix
