// The plan curve of an alignment, as the geometry library's composite curve.
#pragma once

class CRDAxis;
namespace lumo {
class GeCurve3d;
}

// Owned by its alignment (CRDAxis::GetAxisCurve) and valid as long as the alignment is.
class CAxisCurve {
 public:
  explicit CAxisCurve(const CRDAxis* axis) : axis_(axis) {}

  // A new lumo::GeCompositeCurve3d of every element longer than 0.001, in order; the CALLER
  // owns it. Null when the alignment has no such element. Its parameter is the length along
  // the curve, which equals the stake only where no shorter element lies before.
  lumo::GeCurve3d* GetCompositeCurve() const;

 private:
  friend class CRDAxis;
  const CRDAxis* axis_;
};
