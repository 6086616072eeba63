// The host's publishing utilities: angle format, north direction, printed coordinates, number text.
#pragma once
#include "Oda/OdGePoint3d.h"
#include "Pub/CZelString.h"

class Velquin {
 public:
  // The drawing's angle format (0: degrees with a degree sign) and its number of decimals.
  // Defaults: format 0, precision 3.
  static void GetAngleFormat(int& format, int& precision);
  // The north direction in radians, counter-clockwise from the drawing's X axis, the measure of
  // alignment directions. Default pi/2: +Y is north, so a direction along +Y has azimuth 0.
  static double GetNorthDirection();
  // The point in the coordinates that tables print. Mode 0 maps drawing coordinates to printed
  // ones: rotate counter-clockwise by the rotation about the origin, add the translation, then
  // swap x and y when asked (survey listings give northing first). Any other mode applies the
  // inverse. z is kept. `in` and `out` may be the same object. Default: identity.
  static void TransCoord(const OdGePoint3d& in, OdGePoint3d& out, int mode);
  // `value` with exactly `decimals` decimals (negative counts as 0) and a '.' separator whatever
  // the process locale; a value that rounds to zero never prints a minus sign. When
  // `trimZeros` is true, trailing zeros of the fraction and then a bare '.' are dropped
  // ("12.500" -> "12.5", "3.000" -> "3"). Not-a-number prints "nan", infinities "inf"/"-inf".
  static CZelString FormatString(double value, int decimals, bool trimZeros);
};
