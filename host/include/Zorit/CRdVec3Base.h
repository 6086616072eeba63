// The host's 3-D point or vector.
#pragma once

template <class T>
class CRdVec3Base {
 public:
  CRdVec3Base() = default;
  CRdVec3Base(T xx, T yy, T zz) : x(xx), y(yy), z(zz) {}
  bool operator==(const CRdVec3Base& p) const { return x == p.x && y == p.y && z == p.z; }

  T x = T();
  T y = T();
  T z = T();
};
