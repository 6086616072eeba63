// The length of an alignment's curve unit along the alignment.
#pragma once
#include "Axis/CCurveData.h"

namespace axis::standin {

// The sum of the unit's element lengths, metres.
inline double unitLength(const CCurveData& unit) {
  double total = 0.0;
  for (const CElement& e : unit.arrElements) total += e.dLength;
  return total;
}

}  // namespace axis::standin
