// The host database interface.
#include "PavixCore/IqDatabase.h"

namespace pavix {

IqDatabase::IqDatabase(QObject* parent) : RBObject(parent) {}

IqDatabase::~IqDatabase() = default;

}  // namespace pavix
