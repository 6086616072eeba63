// Whether the stand-in's coordinate transformation skips writing its output for the identity.
#include "Pub/LazyTransCoord.h"

namespace pavix::standin {

namespace {

bool& lazy() {
  static bool skipsIdentity = false;
  return skipsIdentity;
}

}  // namespace

ScopedLazyTransCoord::ScopedLazyTransCoord() : previous_(lazy()) { lazy() = true; }

ScopedLazyTransCoord::~ScopedLazyTransCoord() { lazy() = previous_; }

bool transCoordIsLazy() { return lazy(); }

}  // namespace pavix::standin
