// The geometry library's composite curve.
#include "LumoFoundation/GeCompositeCurve3d.h"

#include <cmath>

namespace lumo {

// Chains curves under one parameter: the length along the pieces, summed in append order.
// Evaluation goes through pieceAt, which turns that parameter into a piece and a local parameter,
// while closestParamTo maps a piece's local answer back. Copies share one piece list until append
// has to change it. Piece lengths are summed afresh on each walk.
GeCompositeCurve3d::GeCompositeCurve3d() : pieces_(std::make_shared<Pieces>()) {}

GeCompositeCurve3d::GeCompositeCurve3d(const GeCompositeCurve3d& other) = default;

GeCompositeCurve3d& GeCompositeCurve3d::operator=(const GeCompositeCurve3d& other) = default;

void GeCompositeCurve3d::append(GeCurve3d* piece) {
  if (piece == nullptr) return;
  std::shared_ptr<const GeCurve3d> owned(piece);
  // A list shared with a copy is cloned before it grows, so the other composite keeps its pieces;
  // the curves themselves stay shared.
  if (pieces_.use_count() > 1) pieces_ = std::make_shared<Pieces>(*pieces_);
  pieces_->push_back(std::move(owned));
}

const GeCurve3d* GeCompositeCurve3d::curveAt(int index) const {
  if (index < 0 || index >= numCurves()) return nullptr;
  return (*pieces_)[static_cast<std::size_t>(index)].get();
}

double GeCompositeCurve3d::startParamOf(int index) const {
  double start = 0.0;
  for (int i = 0; i < index && i < numCurves(); ++i) start += (*pieces_)[static_cast<std::size_t>(i)]->length();
  return start;
}

double GeCompositeCurve3d::length() const { return startParamOf(numCurves()); }

GePoint3d GeCompositeCurve3d::startPoint() const {
  return pieces_->empty() ? GePoint3d::kOrigin : pieces_->front()->startPoint();
}

GePoint3d GeCompositeCurve3d::endPoint() const {
  return pieces_->empty() ? GePoint3d::kOrigin : pieces_->back()->endPoint();
}

// An empty composite would give -1 here, so callers test for that first.
int GeCompositeCurve3d::pieceAt(double param, double& localParam) const {
  double start = 0.0;
  const int last = numCurves() - 1;
  // The last piece takes whatever is left, unclamped: with lengths 10 and 5, parameter 10 gives
  // piece 1 at 0, and 20 gives piece 1 at 10.
  for (int i = 0; i < last; ++i) {
    const double len = (*pieces_)[static_cast<std::size_t>(i)]->length();
    if (param < start + len) {
      localParam = param - start;
      return i;
    }
    start += len;
  }
  localParam = param - start;
  return last;
}

GePoint3d GeCompositeCurve3d::evalPoint(double param) const {
  if (pieces_->empty()) return GePoint3d::kOrigin;
  double local = 0.0;
  const int i = pieceAt(param, local);
  return (*pieces_)[static_cast<std::size_t>(i)]->evalPoint(local);
}

GeVector3d GeCompositeCurve3d::tangentAt(double param) const {
  if (pieces_->empty()) return GeVector3d::kXAxis;
  double local = 0.0;
  const int i = pieceAt(param, local);
  return (*pieces_)[static_cast<std::size_t>(i)]->tangentAt(local);
}

double GeCompositeCurve3d::curvatureAt(double param) const {
  if (pieces_->empty()) return 0.0;
  double local = 0.0;
  const int i = pieceAt(param, local);
  return (*pieces_)[static_cast<std::size_t>(i)]->curvatureAt(local);
}

double GeCompositeCurve3d::closestParamTo(const GePoint3d& point, const GeTol& tol) const {
  double bestParam = 0.0;
  double bestDistance = INFINITY;
  double start = 0.0;
  for (const auto& piece : *pieces_) {
    const double local = piece->closestParamTo(point, tol);
    const GePoint3d p = piece->evalPoint(local);
    const double d = std::hypot(p.x - point.x, p.y - point.y);
    // Distances are compared in plan, and the strict test lets the earlier piece win a tie, such
    // as at a shared joint.
    if (d < bestDistance) {
      bestDistance = d;
      bestParam = start + local;
    }
    start += piece->length();
  }
  return bestParam;
}

}  // namespace lumo
