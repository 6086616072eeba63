// Cell texts that several tables build the same way: stakes, numbers, angles, azimuths, labels.
#pragma once
#include "Oda/OdGePoint3d.h"
#include "Pub/CZelString.h"

class CRDAxis;

namespace quillet::detail {

// 2*pi and 180/pi as the tables use them, so every table reduces and converts angles alike.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Two directions (radians) are one heading when they differ by at most 0.001 around the circle:
// 6.2831 and 0.0001 are the same heading.
bool sameDirection(double a, double b);

// Stake and distance tolerance of the tables: a equals b when |a - b| <= kStakeTolerance.
constexpr double kStakeTolerance = 0.001;
bool equalWithin(double a, double b, double tolerance);

// Whether a table leaves `stake` out of the range [start, end] widened by kStakeTolerance on both
// sides: the widened bounds themselves are in range, and so is a stake that is not a number.
bool outsideStakeRange(double stake, double start, double end);

// The stake as the host displays it: the stake through CRDAxis::AdjustStake (whose text output is
// discarded), then CRDAxis::GetStakeDimStr with no prefix, no suffix, false and no style.
CZelString stakeText(const CRDAxis& axis, double stake);

// `value` with `decimals` decimals by the host's number formatting (Velquin::FormatString, false).
CZelString numberText(double value, int decimals);

// The point in the coordinates that tables print (Velquin::TransCoord, mode 0, into a point reset
// to the origin) as two number texts with `decimals` decimals.
void coordinateTexts(const OdGePoint3d& point, int decimals, CZelString& x, CZelString& y);

// The same, the point transformed in place (Velquin::TransCoord with `point` as its input and its
// output), so that `point` holds the printed coordinates afterwards.
void coordinateTextsInPlace(OdGePoint3d& point, int decimals, CZelString& x, CZelString& y);

// The host's angle format (Velquin::GetAngleFormat, format preset to 0 and precision to 3); the
// precision it reports is not used by any table.
int angleFormat();

// An angle in radians as decimal degrees with three decimals: "123.457°" when `format` is 0, the
// bare "123.457" otherwise.
CZelString degreesText(double radians, int format);

// Azimuth in radians, in [0, 2*pi), of a direction given in radians in the drawing's XY plane
// (counter-clockwise from the X axis), with `north` the host's north direction in that measure:
// fmod(north - direction + 2*pi, 2*pi), folded up by 2*pi when a direction outside [0, 2*pi)
// leaves it negative.
double azimuthOf(double direction, double north);

// degreesText of azimuthOf(direction, north).
CZelString azimuthText(double direction, double north, int format);

// The labels of an alignment's start and end point in the host's current stake character set.
CZelString startLabel();
CZelString endLabel();

// An angle in decimal degrees, in [0, 360), as whole degrees, minutes and seconds, e.g. "5°3′0″":
// degrees and minutes truncated, seconds rounded with halves going up, a 60 carried upwards (so an
// angle within half a second of 360 reads "360°0′0″"); no leading zeros. An empty text for a
// value that is not a finite angle.
CZelString AngleToDmsString(double degrees);

}  // namespace quillet::detail
