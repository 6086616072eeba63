// Runs the library's section workflow the way the host does: GetRoadSections, then CalcSectionsArea.
#include "model/SectionRun.h"

#include <algorithm>
#include <boost/numeric/conversion/converter_policies.hpp>
#include <cmath>
#include <map>

#include "PavixCore/CRBSectionArr.h"
#include "Profile/CDesignProfile.h"
#include "Quillet/RoadSectionUtils.h"
#include "Road/RoadDesign.h"
#include "Road/SectionGap.h"
#include "commands/CliErrors.h"
#include "model/RoadQuantities.h"
#include "model/SectionCoverage.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

using Gap = pavix::standin::SectionGap;

std::string stakeRangeText(const CRDAxis& axis, double from, double to) {
  return stakeText(axis, from) + " to " + stakeText(axis, to);
}

// The separator depends on the text so far, not on the position, so a null first segment leaves no
// leading comma.
std::string segmentsText(const pavix::CRBRoadObj& road, const CRDAxis& axis) {
  std::string text;
  for (const pavix::CRBRoadSegmentObj* s : road.GetSegments())
    if (s) text += (text.empty() ? "" : ", ") + stakeRangeText(axis, s->StartStake(), s->StopStake());
  return text;
}

std::string profileRangeText(const pavix::CRBRoadObj& road, const CRDAxis& axis) {
  // Uses the profile without a null check, so the road must have one. gapText calls this just for
  // kOutsideProfile; a road without a profile has its own case there.
  const pavix::CDesignElevArray& points = pavix::standin::roadDesignProfile(road)->DesignElevArray();
  if (points.length() == 0) return "no grade points";
  // Takes the first and last grade points as the limits, which relies on the points being in stake
  // order.
  return stakeRangeText(axis, points[0].stake, points[points.length() - 1].stake);
}

// Why the road cannot make a section at the stake, in words.
std::string gapText(Gap gap, const pavix::CRBRoadObj& road, const CRDAxis& axis) {
  switch (gap) {
    case Gap::kOutsideSegments:
      return "outside every road segment (" + segmentsText(road, axis) + ")";
    case Gap::kOutsideProfile:
      return "outside the design profile (" + profileRangeText(road, axis) + ")";
    case Gap::kNoDesignProfile:
      return "the alignment has no design profile";
    // These two have no closer reason to give and share the general sentence below; runSections
    // does not ask for a text when the gap is kNone.
    case Gap::kSetToFail:
    case Gap::kNone:
      break;
  }
  return "the road cannot make a section here";
}

}  // namespace

// Records and error messages both take their stake text from here, so a stake reads the same in
// either.
std::string stakeText(const CRDAxis& axis, double stake) {
  CZelString prefix;
  return utf8(axis.GetStakeDimStr(axis.AdjustStake(stake, prefix), nullptr, nullptr, false, nullptr));
}

namespace {

// Section points are floats on the host: a value that did not fit one is infinite or not a number.
bool finitePoints(const pavix::CRBSection& section) {
  for (const pavix::SectionPoint& p : section.GetPoints())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return std::isfinite(section.CenterElevation());
}

}  // namespace

// The entries point into this run's vectors, so they hold only while the run exists and its
// vectors are unchanged. Texts are matched to records by index: whoever adds a record to
// `sections` or `skipped` must add its text to the matching list. Made stakes 0, 20, 60 and a
// skipped 40 come out as 0, 20, 40, 60.
std::vector<SectionRun::Entry> SectionRun::ordered() const {
  std::vector<Entry> all;
  for (std::size_t i = 0; i < sections.size(); ++i) all.push_back({&sections[i], &stakeTexts[i]});
  for (std::size_t i = 0; i < skipped.size(); ++i) all.push_back({&skipped[i], &skippedStakeTexts[i]});
  // Being stable, the sort puts a made section ahead of a skipped one at an equal stake.
  std::stable_sort(all.begin(), all.end(),
                   [](const Entry& a, const Entry& b) { return a.record->stake < b.record->stake; });
  return all;
}

// Uses the same ordering as recordStakeTexts, so entry i here belongs to text i there.
std::vector<SectionRecord> SectionRun::records() const {
  std::vector<SectionRecord> all;
  for (const Entry& e : ordered()) all.push_back(*e.record);
  return all;
}

std::vector<std::string> SectionRun::recordStakeTexts() const {
  std::vector<std::string> all;
  for (const Entry& e : ordered()) all.push_back(*e.stakeText);
  return all;
}

std::vector<StakeProblem> SectionRun::problems() const {
  std::vector<StakeProblem> result;
  for (const Entry& e : ordered())
    if (e.record->status != SectionStatus::Ok) result.push_back({*e.stakeText, e.record->status, e.record->problem});
  return result;
}

// Sorts out the stakes that cannot be made, makes the rest, checks their coordinates, measures
// them, then copies each into a record. The host sections live in a local array, so whatever the
// caller needs must be copied before the return. An exception gives up the whole run, including
// the skipped stakes gathered so far.
SectionRun runSections(HostProject& project, const std::vector<double>& stakes, double extension,
                       const pavix::SCutStepInfo& cutSteps) {
  const std::string& file = project.project().file;
  const pavix::CRBRoadObj* road = project.road();
  if (!road) throw InputError(file, 0, "the project has no road, so it has no sections");
  SectionRun run;
  // The road makes no section at all when one of its stakes fails, so the stakes it cannot make
  // are set aside first.
  std::map<double, int> stakeTypes;
  for (const double s : stakes) {
    const Gap gap = pavix::standin::sectionGapAt(*road, s);
    if (gap == Gap::kNone) {
      // The map orders the stakes and drops exact repeats, as emplace leaves an existing key
      // alone: 20, 0, 20 becomes 0, 20.
      stakeTypes.emplace(s, 0);
      continue;
    }
    SectionRecord record;
    record.stake = s;
    record.status = SectionStatus::Skipped;
    record.problem = gapText(gap, *road, project.axis());
    run.skipped.push_back(record);
    run.skippedStakeTexts.push_back(stakeText(project.axis(), s));
  }
  // Having no stake left to make is not an error: the result then holds just the skipped stakes.
  if (stakeTypes.empty()) return run;
  pavix::CRBSectionArr array;
  // The cut steps of GetRoadSections and the areas of CalcSectionsArea convert to float with a
  // checked conversion: a value beyond float range comes from the project's elevations or extension.
  const auto beyondFloatRange = [&](const boost::numeric::bad_numeric_cast& e) {
    return InputError(file, project.project().road.spot.line,
                      std::string("road: a section coordinate is beyond float range (from the profile, the terrain or "
                                  "the extension): ") +
                          e.what());
  };
  // Declared outside the try block so that the check after it can read the result; a negative
  // count means failure.
  int made = -1;
  try {
    made = pavix::RoadSectionUtils::GetRoadSections(road, project.terrainId(), stakeTypes,
                                                    static_cast<float>(extension), cutSteps, array);
  } catch (const boost::numeric::bad_numeric_cast& e) {
    throw beyondFloatRange(e);
  }
  if (made < 0) throw InputError(file, project.project().road.spot.line, "the road could not make its sections");
  // Checked before measuring, because a coordinate can turn infinite without a checked conversion
  // throwing, and areas worked out from it would mean nothing.
  for (const pavix::CRBSection& s : array)
    if (!finitePoints(s))
      throw InputError(file, project.project().road.spot.line,
                       "road: the section at stake " + stakeText(project.axis(), s.Stake()) +
                           " has coordinates beyond float range (from the profile, the terrain or the extension)");
  try {
    run.measured = pavix::RoadSectionUtils::CalcSectionsArea(array, cutSteps.enabled);
  } catch (const boost::numeric::bad_numeric_cast& e) {
    throw beyondFloatRange(e);
  }
  for (const pavix::CRBSection& s : array) {
    // The array is fresh, so a section carries stored areas exactly when CalcSectionArea returned true.
    SectionRecord record = recordOf(s, s.GetFillArea(pavix::ISectionLine::EarthworkOutline).has_value());
    // Needs the ground and outline that recordOf has just filled in, as the topsoil area is worked
    // out from them.
    record.quantities = roadQuantities(s, record, project.project().road);
    // Must come before the push_back, which copies the record: a status set later would not reach
    // the run.
    checkCoverage(record);
    run.sections.push_back(record);
    run.stakeTexts.push_back(stakeText(project.axis(), s.Stake()));
  }
  return run;
}

}  // namespace quillet::cli
