// The region definition of a superelevation object: its superelevation sections in order.
#pragma once
#include <QVector>

#include "Pub/CZelString.h"

namespace pavix {

// The value of one band at a superelevation section: the band's index in the band scheme in force
// there and its cross slope, in the unit of CRDBandDef::GetCrossSlope (percent, outwards from the axis).
struct SuperElevationBandValue {
  int nBandIndex = 0;
  double dValue = 0.0;
};

// One superelevation section: its stake, its own text (e.g. the name of the point of the
// superelevation run) and its band values.
struct SuperElevationSection {
  double dStake = 0.0;
  CZelString strText;
  QVector<SuperElevationBandValue> vecBandValues;
};

class SuperElevationRegion {
 public:
  QVector<SuperElevationSection> vecSections;
};

}  // namespace pavix
