// The peer: fill and cut as a GIS user would compute them with GEOS, closing the region below
// each line by a common baseline and taking the areas of the two polygon differences, over the
// outline's x range.
#pragma once
#include <vector>

#include "support/ReferenceKernel.h"

namespace quillet::bench {

class GeosPeer {
 public:
  GeosPeer();
  ~GeosPeer();
  GeosPeer(const GeosPeer&) = delete;
  GeosPeer& operator=(const GeosPeer&) = delete;

  FillCut fillCut(const std::vector<CRdVec2d>& outline, const std::vector<CRdVec2d>& ground) const;

 private:
  void* context_;
};

}  // namespace quillet::bench
