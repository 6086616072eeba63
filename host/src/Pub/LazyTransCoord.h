// A stand-in behaviour of the coordinate transformation that a test can switch on.
#pragma once

namespace pavix::standin {

// While an object of this class lives, Velquin::TransCoord leaves its output untouched when the
// transformation is the identity, as a host may that copies nothing when there is nothing to
// change: only a caller that transforms the point in place still prints the point. One at a
// time; the previous behaviour comes back when it ends.
class ScopedLazyTransCoord {
 public:
  ScopedLazyTransCoord();
  ~ScopedLazyTransCoord();
  ScopedLazyTransCoord(const ScopedLazyTransCoord&) = delete;
  ScopedLazyTransCoord& operator=(const ScopedLazyTransCoord&) = delete;

 private:
  bool previous_;
};

// Whether TransCoord skips the identity now.
bool transCoordIsLazy();

}  // namespace pavix::standin
