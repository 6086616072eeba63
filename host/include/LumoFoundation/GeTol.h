// The geometry library's tolerance and its global context.
#pragma once

namespace lumo {

class GeTol {
 public:
  explicit GeTol(double equalPoint = 1e-10, double equalVector = 1e-10)
      : equalPoint_(equalPoint), equalVector_(equalVector) {}
  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }

 private:
  double equalPoint_;
  double equalVector_;
};

struct GeContext {
  static const GeTol gTol;
};

}  // namespace lumo
