// The base of the objects that the host database holds.
#include "PavixCore/RBDbObject.h"

namespace pavix {

RBDbObject::RBDbObject(QObject* parent) : RBObject(parent) {}

RBDbObject::~RBDbObject() = default;

}  // namespace pavix
