// What the stand-in's own utilities may know of a composite curve beyond its interface: which
// composites share one list of pieces.
#pragma once
#include <cstddef>
#include <memory>

#include "LumoFoundation/GeCompositeCurve3d.h"

namespace lumo {

struct GeCompositeCurve3dAccess {
  static std::shared_ptr<const void> pieceList(const GeCompositeCurve3d& curve) { return curve.pieces_; }
  static bool sharesPieces(const GeCompositeCurve3d& curve) { return curve.pieces_.use_count() > 1; }
};

namespace standin {

// The list of pieces of `curve`, equal (by owner) for composites that share one. A list only ever
// grows by appending, so a list and its number of pieces tell its pieces.
inline std::shared_ptr<const void> pieceList(const GeCompositeCurve3d& curve) {
  return GeCompositeCurve3dAccess::pieceList(curve);
}
// Whether another composite shares the pieces of `curve` (a copy of it, or the one it is a copy of).
inline bool sharesPieces(const GeCompositeCurve3d& curve) { return GeCompositeCurve3dAccess::sharesPieces(curve); }

}  // namespace standin
}  // namespace lumo
