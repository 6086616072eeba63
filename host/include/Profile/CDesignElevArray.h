// The grade points of a design profile, in stake order.
#pragma once
#include <vector>

#include "Profile/CDesignElevData.h"

namespace pavix {

class CDesignElevArray {
 public:
  int length() const { return static_cast<int>(points_.size()); }
  // Index must lie in [0, length()).
  const CDesignElevData& operator[](int i) const;
  CDesignElevData& operator[](int i);

  void append(const CDesignElevData& point) { points_.push_back(point); }

 private:
  std::vector<CDesignElevData> points_;
};

}  // namespace pavix
