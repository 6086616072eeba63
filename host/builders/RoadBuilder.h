// Makes a road on an alignment: segments with band schemes and superelevation, in the stand-in database.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Road/CRBRoadObj.h"
#include "Road/RoadSettings.h"
#include "Subassembly/CRDBandScheme.h"

class CRDAxis;

namespace quillet::builders {

// Widths in metres; cross slopes in percent, outwards from the axis (negative falls away from it).
struct LaneLayout {
  double laneWidth = 3.75;
  double hardShoulderWidth = 1.5;
  double softShoulderWidth = 0.75;
  double medianWidth = 2.0;
  double laneSlope = -2.0;
  double hardShoulderSlope = -2.0;
  double softShoulderSlope = -4.0;
  double medianSlope = -2.0;
};

// Two lanes: soft shoulder, hard shoulder, carriageway, hard shoulder, soft shoulder (bands 0 to 4).
// Band 2, the carriageway of both lanes, holds the axis in its middle; a superelevation section
// gives it two values, the left half's first.
std::shared_ptr<pavix::CRDBandScheme> makeTwoLaneScheme(const LaneLayout& layout = LaneLayout());
// Four lanes: soft shoulder, hard shoulder, carriageway of two lanes, median, carriageway of two
// lanes, hard shoulder, soft shoulder (bands 0 to 6). Band 3, the median (kind 5), holds the axis
// in its middle.
std::shared_ptr<pavix::CRDBandScheme> makeFourLaneScheme(const LaneLayout& layout = LaneLayout());

// One superelevation section: its stake, its text and its (band index, cross slope) values.
struct SuperelevationPoint {
  double stake = 0.0;
  std::wstring text;
  std::vector<pavix::SuperElevationBandValue> values;
};

// Collects a road's description; build() checks it and makes the road. Slopes and widenings are
// added to the road that build() returns (as its QObject children or through pavix::standin::addWidening).
class RoadBuilder {
 public:
  // The road runs on `axis`, which must outlive it.
  explicit RoadBuilder(CRDAxis& axis);

  // A segment over [start, stop] with its band scheme.
  RoadBuilder& segment(double start, double stop, std::shared_ptr<pavix::CRDBandScheme> scheme);
  // One superelevation object with these sections, in the order given.
  RoadBuilder& superelevation(const std::vector<SuperelevationPoint>& sections);
  // The pavement structure of the whole road (pavix::standin::Pavement).
  RoadBuilder& pavement(const pavix::standin::Pavement& pavement);

  // The road. Throws BuildError, naming the segment or section (1-based), for a segment whose
  // stop lies before its start, that starts before the previous one ends (touching is allowed),
  // or has no band scheme; a superelevation section out of stake order, in no segment, or with a
  // band index that the band scheme in force there does not have; a pavement with more than 16
  // layers, a layer whose thickness is not positive, or a negative edge ratio.
  std::shared_ptr<pavix::CRBRoadObj> build() const;
  // build(), and the road listed in the stand-in database (pavix::standin::StandinDatabase).
  std::shared_ptr<pavix::CRBRoadObj> buildAndRegister() const;

 private:
  struct Segment {
    double start;
    double stop;
    std::shared_ptr<pavix::CRDBandScheme> scheme;
  };

  void checkSegments() const;
  void checkSuperelevations() const;
  void checkPavement() const;

  CRDAxis* axis_;
  std::vector<Segment> segments_;
  std::vector<std::vector<SuperelevationPoint>> superelevations_;
  pavix::standin::Pavement pavement_;
};

}  // namespace quillet::builders
