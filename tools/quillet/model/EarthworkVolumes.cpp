// Earthwork quantities between consecutive sections by the average end area method.
#include "model/EarthworkVolumes.h"

#include <algorithm>

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Areas of 10 and 14 over a length of 20 give 0.5 * 24 * 20 = 240.
double prism(double a1, double a2, double length) { return 0.5 * (a1 + a2) * length; }

double quantityArea(const SectionRecord& s, std::size_t i) {
  return i < s.quantities.size() ? s.quantities[i].area : 0.0;
}

// The volumes of the sections' own quantities between a and b, with `running` carrying their
// cumulative volumes from complete interval to complete interval.
void addQuantityVolumes(const SectionRecord& a, const SectionRecord& b, std::vector<QuantityVolume>& running,
                        VolumeInterval& v) {
  // The longer list supplies the names, so a quantity found at only one end is still reported,
  // tapering to 0 at the other.
  const SectionRecord& named = a.quantities.size() >= b.quantities.size() ? a : b;
  // The running list only grows. A quantity missing from one interval keeps its total for a later
  // one.
  running.resize(std::max(running.size(), named.quantities.size()));
  for (std::size_t i = 0; i < named.quantities.size(); ++i) {
    const double volume = prism(quantityArea(a, i), quantityArea(b, i), v.length);
    running[i].name = named.quantities[i].name;
    // Relies on between() having settled v.complete already. An incomplete interval shows its own
    // volume next to an unchanged total.
    if (v.complete) running[i].cumulative += volume;
    v.quantities.push_back({running[i].name, volume, running[i].cumulative});
  }
}

void addProblem(VolumeInterval& v, const std::string& problem) {
  v.complete = false;
  v.problem += (v.problem.empty() ? "" : "; ") + problem;
}

// Computes the volumes whether or not the interval is complete, then collects every reason against
// it, so one interval can name both its ends and several skipped stakes.
VolumeInterval between(const SectionRecord& a, const SectionRecord& b, const std::vector<double>& skippedInside) {
  VolumeInterval v;
  v.fromStake = a.stake;
  v.toStake = b.stake;
  v.length = b.stake - a.stake;
  v.fill = prism(a.fill, b.fill, v.length);
  v.cut = prism(a.cut, b.cut, v.length);
  v.cutStep = prism(a.cutStepArea, b.cutStepArea, v.length);
  for (const SectionRecord* end : {&a, &b})
    if (end->status != SectionStatus::Ok) addProblem(v, "section at " + shortestNumber(end->stake) + " incomplete");
  for (const double s : skippedInside) addProblem(v, "no section at " + shortestNumber(s) + " (skipped)");
  return v;
}

}  // namespace

std::vector<VolumeInterval> averageEndAreaVolumes(std::vector<SectionRecord> sections,
                                                  const EarthworkSettings& factors) {
  // The list is taken by value, so sorting leaves the caller's order alone. Sections at equal
  // stakes keep their input order and form an interval of length 0, with zero volumes.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const SectionRecord& a, const SectionRecord& b) { return a.stake < b.stake; });
  std::vector<VolumeInterval> intervals;
  VolumeInterval running;
  const SectionRecord* previous = nullptr;
  std::vector<double> skippedSince;
  for (const SectionRecord& s : sections) {
    if (s.status == SectionStatus::Skipped) {
      // Skipped stakes before the first made section, or after the last, fall in no interval and
      // so mark none as incomplete.
      if (previous) skippedSince.push_back(s.stake);
      continue;
    }
    if (previous) {
      VolumeInterval v = between(*previous, s, skippedSince);
      v.adjustedCut = v.cut * factors.cutFactor;
      v.adjustedFill = v.fill * factors.fillFactor;
      v.net = v.adjustedCut - v.adjustedFill;
      // For example, complete fills of 240 and 200 with an incomplete 90 between them give
      // cumulative values of 240, 240 and 440.
      if (v.complete) {
        running.cumulativeFill += v.fill;
        running.cumulativeCut += v.cut;
        running.cumulativeCutStep += v.cutStep;
        running.massOrdinate += v.net;
      }
      v.cumulativeFill = running.cumulativeFill;
      v.cumulativeCut = running.cumulativeCut;
      v.cumulativeCutStep = running.cumulativeCutStep;
      v.massOrdinate = running.massOrdinate;
      addQuantityVolumes(*previous, s, running.quantities, v);
      intervals.push_back(v);
    }
    // The pointer stays valid because the sorted vector is not changed during the loop. An
    // incomplete section also becomes the start of the next interval, which makes the intervals on
    // both its sides incomplete.
    previous = &s;
    skippedSince.clear();
  }
  return intervals;
}

}  // namespace quillet::cli
