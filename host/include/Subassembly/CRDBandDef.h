// One band of a road's cross section: its kind, width and cross slope.
#pragma once

namespace pavix {

// Band kinds as CRDBandDef::GetKind numbers them. The superelevation table groups kinds 0, 2, 4
// and 5; the others carry no superelevation of their own.
enum BandKind {
  kCarriageway = 0,    // traffic lanes
  kMarginalStrip = 1,  // edge strip beside a lane
  kHardShoulder = 2,   // paved shoulder
  kKerb = 3,           // kerb or edge upstand
  kSoftShoulder = 4,   // earth (unpaved) shoulder
  kMedian = 5,         // median or central band; the band that holds the axis
  kFootway = 6,        // footway or cycle track
  kVerge = 7           // planted verge or separator
};

// Width in metres (never negative). Cross slope in percent, measured outwards from the axis: negative
// when the band falls away from the axis (-2.0 for the usual crown), positive when it rises.
class CRDBandDef {
 public:
  CRDBandDef() = default;
  CRDBandDef(int kind, double width, double crossSlope) : kind_(kind), width_(width), crossSlope_(crossSlope) {}

  // The band's kind (BandKind; other numbers are possible and mean nothing to the tables).
  int GetKind() const { return kind_; }
  double GetWidth() const { return width_; }
  double GetCrossSlope() const { return crossSlope_; }

  void SetKind(int kind) { kind_ = kind; }
  void SetWidth(double width) { width_ = width; }
  void SetCrossSlope(double crossSlope) { crossSlope_ = crossSlope; }

 private:
  int kind_ = kCarriageway;
  double width_ = 0.0;
  double crossSlope_ = 0.0;
};

}  // namespace pavix
