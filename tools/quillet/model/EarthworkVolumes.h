// Earthwork quantities between consecutive sections by the average end area method.
#pragma once
#include <string>
#include <vector>

#include "model/ProjectFile.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

// The volume of one of the sections' own quantities (SectionRecord::quantities) over an interval.
struct QuantityVolume {
  std::string name;
  double volume = 0.0;
  double cumulative = 0.0;
};

// One interval between two consecutive sections (in ascending stake order). Volumes are
// (A1 + A2) / 2 * (s2 - s1) in cubic units. An interval is incomplete when a section at one of its
// ends is not Ok, or a stake between them was skipped: its volumes are worked out from the areas
// there are, but it does not count towards the cumulative values, which run from the first section
// over the complete intervals only.
struct VolumeInterval {
  double fromStake = 0.0;
  double toStake = 0.0;
  double length = 0.0;
  double fill = 0.0;
  double cut = 0.0;
  double cutStep = 0.0;
  double cumulativeFill = 0.0;
  double cumulativeCut = 0.0;
  double cumulativeCutStep = 0.0;
  // Balanced with the project's factors: cut times cutFactor, fill times fillFactor, their
  // difference (positive: the interval has earth to spare), and the mass ordinate at `toStake`,
  // the running sum of `net` over the complete intervals from the first section.
  double adjustedCut = 0.0;
  double adjustedFill = 0.0;
  double net = 0.0;
  double massOrdinate = 0.0;
  std::vector<QuantityVolume> quantities;  // in the order of the sections' quantities
  bool complete = true;
  std::string problem;  // why the interval is incomplete ("section at 120 incomplete"); empty when complete
};

// The intervals between the made sections (status not Skipped), taken in ascending stake order.
// A section that was not measured counts with the areas stored on it (0 when none). Fewer than two
// made sections give no interval. The sections' own quantities are paired by their place in the
// list (a section without one counts 0); their cumulative volumes, too, run over the complete
// intervals only.
std::vector<VolumeInterval> averageEndAreaVolumes(std::vector<SectionRecord> sections,
                                                  const EarthworkSettings& factors = {});

}  // namespace quillet::cli
