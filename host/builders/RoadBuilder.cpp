// Roads from a short description: segments with band schemes and superelevation objects.
#include "builders/RoadBuilder.h"

#include <cmath>
#include <string>

#include "PavixCore/StandinDatabase.h"
#include "PavixCore/StandinSectionCodes.h"
#include "Road/GetBandScheme.h"
#include "Road/RoadSettings.h"
#include "builders/BuilderErrors.h"

namespace quillet::builders {

namespace {

// Collects segments, superelevation sections and a pavement through chained calls, then makes a
// road from them in one go. Nothing is checked while collecting: build() runs its three checks
// first and creates the road once they have passed. It leaves the stored description as it was, so
// a second call makes another road, with the same axis and the same shared band schemes.
std::string ordinal(const char* what, std::size_t index) { return std::string(what) + " " + std::to_string(index + 1); }

pavix::CRDBandDef band(pavix::BandKind kind, double width, double slope) { return pavix::CRDBandDef(kind, width, slope); }

// Keeps sections and band values in the order given and checks nothing itself; build() calls it
// after checkSuperelevations has accepted the stakes and band indexes.
std::shared_ptr<pavix::SuperElevationRegion> regionOf(const std::vector<SuperelevationPoint>& points) {
  auto region = std::make_shared<pavix::SuperElevationRegion>();
  for (const SuperelevationPoint& point : points) {
    pavix::SuperElevationSection section;
    section.dStake = point.stake;
    section.strText = point.text.c_str();
    for (const pavix::SuperElevationBandValue& value : point.values) section.vecBandValues.append(value);
    region->vecSections.append(section);
  }
  return region;
}

}  // namespace

std::shared_ptr<pavix::CRDBandScheme> makeTwoLaneScheme(const LaneLayout& layout) {
  const std::vector<pavix::CRDBandDef> bands = {
      band(pavix::kSoftShoulder, layout.softShoulderWidth, layout.softShoulderSlope),
      band(pavix::kHardShoulder, layout.hardShoulderWidth, layout.hardShoulderSlope),
      band(pavix::kCarriageway, 2.0 * layout.laneWidth, layout.laneSlope),
      band(pavix::kHardShoulder, layout.hardShoulderWidth, layout.hardShoulderSlope),
      band(pavix::kSoftShoulder, layout.softShoulderWidth, layout.softShoulderSlope)};
  // The 2 is the carriageway's index in the list above, so it must follow any change to the band
  // order. With the default lane width the carriageway is 7.5 wide and the axis lies 3.75 into it.
  return std::make_shared<pavix::CRDBandScheme>(bands, 2, pavix::RoadCenterPos::kInside, layout.laneWidth);
}

std::shared_ptr<pavix::CRDBandScheme> makeFourLaneScheme(const LaneLayout& layout) {
  const std::vector<pavix::CRDBandDef> bands = {
      band(pavix::kSoftShoulder, layout.softShoulderWidth, layout.softShoulderSlope),
      band(pavix::kHardShoulder, layout.hardShoulderWidth, layout.hardShoulderSlope),
      band(pavix::kCarriageway, 2.0 * layout.laneWidth, layout.laneSlope),
      band(pavix::kMedian, layout.medianWidth, layout.medianSlope),
      band(pavix::kCarriageway, 2.0 * layout.laneWidth, layout.laneSlope),
      band(pavix::kHardShoulder, layout.hardShoulderWidth, layout.hardShoulderSlope),
      band(pavix::kSoftShoulder, layout.softShoulderWidth, layout.softShoulderSlope)};
  // Here the axis band is the median at index 3, and half its width, 1.0 of the default 2.0, puts
  // the axis in its middle.
  return std::make_shared<pavix::CRDBandScheme>(bands, 3, pavix::RoadCenterPos::kInside, layout.medianWidth / 2.0);
}

RoadBuilder::RoadBuilder(CRDAxis& axis) : axis_(&axis) {}

// The order of calls matters, because checkSegments compares each segment with the one added just
// before it.
RoadBuilder& RoadBuilder::segment(double start, double stop, std::shared_ptr<pavix::CRDBandScheme> scheme) {
  segments_.push_back(Segment{start, stop, std::move(scheme)});
  return *this;
}

// Each call becomes a superelevation object of its own, and stake order is checked within one
// call's sections, not across calls.
RoadBuilder& RoadBuilder::superelevation(const std::vector<SuperelevationPoint>& sections) {
  superelevations_.push_back(sections);
  return *this;
}

// Replaces the pavement set before, where segment() and superelevation() add to what is there.
RoadBuilder& RoadBuilder::pavement(const pavix::standin::Pavement& pavement) {
  pavement_ = pavement;
  return *this;
}

void RoadBuilder::checkPavement() const {
  if (pavement_.layers.size() > static_cast<std::size_t>(pavix::standin::kMaxPavementLayers))
    throw BuildError("the pavement has " + std::to_string(pavement_.layers.size()) + " layers; at most " +
                     std::to_string(pavix::standin::kMaxPavementLayers) + " are allowed");
  // A pavement with no layers passes. A thickness of 0 is refused, whereas an edge ratio of 0 is
  // accepted below.
  for (std::size_t i = 0; i < pavement_.layers.size(); ++i)
    if (!std::isfinite(pavement_.layers[i]) || !(pavement_.layers[i] > 0.0))
      throw BuildError(ordinal("pavement layer", i) + ": its thickness must be positive");
  if (!std::isfinite(pavement_.edgeRatio) || pavement_.edgeRatio < 0.0)
    throw BuildError("the pavement's edge ratio must be a number not below 0");
}

void RoadBuilder::checkSegments() const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    if (!s.scheme) throw BuildError(ordinal("road segment", i) + ": it has no band scheme");
    if (s.stop < s.start) {
      throw BuildError(ordinal("road segment", i) + ": stop stake " + messageNumber(s.stop) + " lies before start stake " +
                       messageNumber(s.start));
    }
    // After a segment from 0 to 100, a start at 100 passes and one at 90 is refused. A start at
    // 120 passes as well and leaves a gap, in which checkSuperelevations then finds no scheme.
    if (i > 0 && s.start < segments_[i - 1].stop) {
      throw BuildError(ordinal("road segment", i) + ": start stake " + messageNumber(s.start) +
                       " lies before the previous segment's stop stake " + messageNumber(segments_[i - 1].stop));
    }
  }
}

// Needs the road's segments: a section's bands are those of the scheme in force at its stake.
void RoadBuilder::checkSuperelevations() const {
  // A temporary road with nothing but the segments, so that GetBandScheme can find the scheme in
  // force at a stake before the real road exists.
  pavix::CRBRoadObj segmentsOnly;
  for (const Segment& s : segments_)
    pavix::standin::addSegment(segmentsOnly, std::make_unique<pavix::CRBRoadSegmentObj>(s.start, s.stop, s.scheme));
  for (std::size_t k = 0; k < superelevations_.size(); ++k) {
    const std::vector<SuperelevationPoint>& points = superelevations_[k];
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::string where = ordinal("superelevation", k) + ", " + ordinal("section", i) + " (stake " +
                                messageNumber(points[i].stake) + ")";
      // Two sections at the same stake are accepted; only a step backwards is refused.
      if (i > 0 && points[i].stake < points[i - 1].stake) throw BuildError(where + ": out of stake order");
      const pavix::CRDBandScheme* scheme = pavix::GetBandScheme(&segmentsOnly, points[i].stake);
      if (!scheme) throw BuildError(where + ": no road segment holds its stake");
      for (const pavix::SuperElevationBandValue& value : points[i].values) {
        // Band indexes count from 0, so in the two-lane scheme of 5 bands index 4 is the last one
        // accepted and 5 is refused.
        if (!scheme->GetBandDef(value.nBandIndex)) {
          throw BuildError(where + ": band " + std::to_string(value.nBandIndex) + " is not in the band scheme of " +
                           std::to_string(scheme->GetBandArray().size()) + " bands");
        }
      }
    }
  }
}

std::shared_ptr<pavix::CRBRoadObj> RoadBuilder::build() const {
  // Segments are checked first because the superelevation check looks up their band schemes and
  // relies on each segment having one.
  checkSegments();
  checkSuperelevations();
  checkPavement();
  auto road = std::make_shared<pavix::CRBRoadObj>();
  pavix::standin::setRoadAxis(*road, axis_);
  pavix::standin::setPavement(*road, pavement_);
  for (const Segment& s : segments_)
    pavix::standin::addSegment(*road, std::make_unique<pavix::CRBRoadSegmentObj>(s.start, s.stop, s.scheme));
  for (const std::vector<SuperelevationPoint>& points : superelevations_) {
    pavix::standin::addSuperelevation(*road, std::make_unique<pavix::CRBSuperelevationObj>(regionOf(points)));
  }
  return road;
}

std::shared_ptr<pavix::CRBRoadObj> RoadBuilder::buildAndRegister() const {
  // A refused description throws here, before the database is changed.
  std::shared_ptr<pavix::CRBRoadObj> road = build();
  pavix::standin::StandinDatabase::Instance().Add(road);
  return road;
}

}  // namespace quillet::builders
