// Cell texts that several tables build the same way: stakes, numbers, angles, azimuths, labels.
#include "Quillet/detail/TableCells.h"

#include <cmath>

#include "Axis/CRDAxis.h"
#include "Axis/CStakeDimStyles.h"
#include "Pub/Velquin.h"

namespace quillet::detail {

namespace {

pavix::PPCPointDimString currentStakeCharSet() {
  return pavix::CStakeDimStyles::GetInstance()->StakeCharSet()->GetCurSet();
}

}  // namespace

bool equalWithin(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

bool outsideStakeRange(double stake, double start, double end) {
  return stake < start - kStakeTolerance || stake > end + kStakeTolerance;
}

CZelString stakeText(const CRDAxis& axis, double stake) {
  CZelString discarded;
  const double displayed = axis.AdjustStake(stake, discarded);
  return axis.GetStakeDimStr(displayed, nullptr, nullptr, false, nullptr);
}

CZelString numberText(double value, int decimals) { return Velquin::FormatString(value, decimals, false); }

void coordinateTexts(const OdGePoint3d& point, int decimals, CZelString& x, CZelString& y) {
  OdGePoint3d printed(0.0, 0.0, 0.0);
  Velquin::TransCoord(point, printed, 0);
  x = numberText(printed.x, decimals);
  y = numberText(printed.y, decimals);
}

void coordinateTextsInPlace(OdGePoint3d& point, int decimals, CZelString& x, CZelString& y) {
  Velquin::TransCoord(point, point, 0);
  x = numberText(point.x, decimals);
  y = numberText(point.y, decimals);
}

int angleFormat() {
  int format = 0;
  int precision = 3;
  Velquin::GetAngleFormat(format, precision);
  return format;
}

CZelString degreesText(double radians, int format) {
  CZelString text;
  text.Format(format == 0 ? L"%.3lfd" : L"%.3lf", radians * kDegreesPerRadian);
  text.Replace(L"d", L"\u00B0");
  return text;
}

double azimuthOf(double direction, double north) {
  // The plain formula stays negative when the direction exceeds north by more than 2*pi (a
  // direction that the host did not reduce); an azimuth is printed in [0, 360) all the same.
  const double azimuth = std::fmod(north - direction + kTwoPi, kTwoPi);
  return azimuth < 0.0 ? azimuth + kTwoPi : azimuth;
}

CZelString azimuthText(double direction, double north, int format) {
  return degreesText(azimuthOf(direction, north), format);
}

CZelString startLabel() { return CZelString(currentStakeCharSet().first.c_str()); }

CZelString endLabel() { return CZelString(currentStakeCharSet().second.c_str()); }

bool sameDirection(double a, double b) {
  constexpr double kDirectionTolerance = 0.001;
  return std::fabs(std::remainder(a - b, kTwoPi)) <= kDirectionTolerance;
}

CZelString AngleToDmsString(double degrees) {
  // An angle that is not a number (a failed host direction) has no degrees to print, and one
  // beyond the int range would make the conversion below undefined: both leave the cell empty.
  if (!(std::fabs(degrees) < 1e9)) return CZelString();
  int wholeDegrees = static_cast<int>(std::trunc(degrees));
  const double minutes = (degrees - wholeDegrees) * 60.0;
  int wholeMinutes = static_cast<int>(std::trunc(minutes));
  int seconds = static_cast<int>(std::round((minutes - wholeMinutes) * 60.0));
  if (seconds == 60) {
    seconds = 0;
    ++wholeMinutes;
  }
  if (wholeMinutes == 60) {
    wholeMinutes = 0;
    ++wholeDegrees;
  }
  CZelString text;
  text.Format(L"%d\u00B0%d\u2032%d\u2033", wholeDegrees, wholeMinutes, seconds);
  return text;
}

}  // namespace quillet::detail
