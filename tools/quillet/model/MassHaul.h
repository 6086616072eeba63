// The mass-haul diagram of the earthwork: the mass ordinate over the stake, its balance points and,
// with a free-haul distance, the overhaul of each stretch between balance points.
//
// Words: the mass ordinate M(s) is the running sum of adjusted cut minus adjusted fill from the
// first section; it is linear between sections. A balance point is a stake where M crosses zero:
// the earth cut before it fills exactly what lies before it. A loop is the stretch between two
// balance points (the first section counts as one, with M = 0); a rising loop (M > 0) hauls cut
// forward, a falling one hauls it back. The free-haul chord of a loop is the level h whose width
// across the loop is the free-haul distance F; the earth below it travels farther than F.
// Overhaul = the area of the loop below the chord minus h F (cubic metres times metres).
#pragma once
#include <optional>
#include <vector>

#include "Zorit/CRdVec2d.h"
#include "model/EarthworkVolumes.h"

namespace quillet::cli {

struct HaulLoop {
  double fromStake = 0.0;
  double toStake = 0.0;
  bool closed = false;         // ends at a balance point (else at the last section, unbalanced)
  double volume = 0.0;         // the largest |M| in the loop: the earth hauled across it, m3
  double haul = 0.0;           // the loop's area, m3 m
  double freeHaulLevel = 0.0;  // |h| of the free-haul chord (0 without free haul or when F spans the loop)
  double freeHaulFrom = 0.0;   // the chord's ends, stakes (equal when there is no chord)
  double freeHaulTo = 0.0;
  double overhaul = 0.0;  // m3 m, closed loops with free haul only
};

struct MassHaul {
  std::vector<CRdVec2d> ordinates;    // (stake, M): the first section's stake with 0, then each interval's end
  std::vector<double> balanceStakes;  // where M crosses zero, after the first section, ascending
  std::vector<HaulLoop> loops;
  double overhaul = 0.0;       // sum over the loops
  double finalOrdinate = 0.0;  // M at the last section: > 0 earth to waste, < 0 to borrow
};

// The diagram of `volumes` (in ascending stake order, as averageEndAreaVolumes gives them).
// Without `freeHaul` no overhaul is counted.
MassHaul massHaul(const std::vector<VolumeInterval>& volumes, std::optional<double> freeHaul);

}  // namespace quillet::cli
