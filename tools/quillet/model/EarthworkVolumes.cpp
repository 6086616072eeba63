// Earthwork quantities between consecutive sections by the average end area method.
#include "model/EarthworkVolumes.h"

#include <algorithm>

namespace quillet::cli {

namespace {

double prism(double a1, double a2, double length) { return 0.5 * (a1 + a2) * length; }

}  // namespace

std::vector<VolumeInterval> averageEndAreaVolumes(std::vector<SectionRecord> sections, const EarthworkSettings& factors) {
  std::stable_sort(sections.begin(), sections.end(),
                   [](const SectionRecord& a, const SectionRecord& b) { return a.stake < b.stake; });
  std::vector<VolumeInterval> intervals;
  VolumeInterval running;
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const SectionRecord& a = sections[i - 1];
    const SectionRecord& b = sections[i];
    VolumeInterval v;
    v.fromStake = a.stake;
    v.toStake = b.stake;
    v.length = b.stake - a.stake;
    v.fill = prism(a.fill, b.fill, v.length);
    v.cut = prism(a.cut, b.cut, v.length);
    v.cutStep = prism(a.cutStepArea, b.cutStepArea, v.length);
    running.cumulativeFill += v.fill;
    running.cumulativeCut += v.cut;
    running.cumulativeCutStep += v.cutStep;
    v.cumulativeFill = running.cumulativeFill;
    v.cumulativeCut = running.cumulativeCut;
    v.cumulativeCutStep = running.cumulativeCutStep;
    v.adjustedCut = v.cut * factors.cutFactor;
    v.adjustedFill = v.fill * factors.fillFactor;
    v.net = v.adjustedCut - v.adjustedFill;
    running.massOrdinate += v.net;
    v.massOrdinate = running.massOrdinate;
    intervals.push_back(v);
  }
  return intervals;
}

}  // namespace quillet::cli
