// The drawing SDK's geometric tolerance and its global context.
#pragma once

class OdGeTol {
 public:
  explicit OdGeTol(double equalPoint = 1e-10, double equalVector = 1e-10)
      : equalPoint_(equalPoint), equalVector_(equalVector) {}
  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }

 private:
  double equalPoint_;
  double equalVector_;
};

struct OdGeContext {
  static const OdGeTol gTol;
};
