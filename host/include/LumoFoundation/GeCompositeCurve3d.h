// The geometry library's composite curve: pieces joined end to start, evaluated as one curve.
#pragma once
#include <memory>
#include <vector>

#include "LumoFoundation/GeCurve3d.h"

namespace lumo {

// The parameter runs over the pieces in order: piece i covers [sum of the earlier lengths,
// that sum + its length]. A composite without pieces has length 0 and evaluates to the origin.
class GeCompositeCurve3d : public GeCurve3d {
 public:
  GeCompositeCurve3d();
  GeCompositeCurve3d(const GeCompositeCurve3d& other);
  GeCompositeCurve3d& operator=(const GeCompositeCurve3d& other);

  // Takes ownership of `piece` (a null piece is ignored).
  void append(GeCurve3d* piece);
  int numCurves() const { return static_cast<int>(pieces_->size()); }
  const GeCurve3d* curveAt(int index) const;
  // The parameter of the start of piece `index` on the composite.
  double startParamOf(int index) const;

  Kind kind() const override { return kCompositeCurve3d; }
  GeCurve3d* copy() const override { return new GeCompositeCurve3d(*this); }
  double length() const override;
  GePoint3d startPoint() const override;
  GePoint3d endPoint() const override;
  GePoint3d evalPoint(double param) const override;
  GeVector3d tangentAt(double param) const override;
  double curvatureAt(double param) const override;
  double closestParamTo(const GePoint3d& point, const GeTol& tol = GeContext::gTol) const override;

 private:
  // The piece that holds `param` and the parameter on it.
  int pieceAt(double param, double& localParam) const;

  // The pieces never change once appended, so copies share them, and share the list until one
  // of them appends (which gives it a list of its own).
  using Pieces = std::vector<std::shared_ptr<const GeCurve3d>>;
  friend struct GeCompositeCurve3dAccess;
  std::shared_ptr<Pieces> pieces_;
};

}  // namespace lumo
