// The peer: fill and cut as a GIS user would compute them with GEOS at its fastest, closing the
// region below each line by a common baseline over the outline's x range and intersecting the two
// regions once: fill is the design region's area less the common area, cut the terrain's less it.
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
