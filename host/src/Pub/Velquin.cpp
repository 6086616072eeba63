// The stand-in's publishing utilities: settings a test can change, and locale-free number text.
#include "Pub/Velquin.h"

#include <QString>
#include <cmath>
#include <utility>

#include "Pub/LazyTransCoord.h"
#include "Pub/VelquinSettings.h"

namespace {

// Converts points to printed coordinates and back, and turns numbers into text. One process-wide
// settings record steers the coordinates, the angle format and the north direction; the number
// text depends on its arguments alone. The setters write the record and the Velquin functions read
// it at each call, so a change acts from the next call until it is overwritten or reset.
struct VelquinSettings {
  int angleFormat = 0;
  int anglePrecision = 3;
  double northDirection = 1.5707963267948966;  // pi/2: +Y is north
  double translationX = 0.0;
  double translationY = 0.0;
  double rotation = 0.0;
  bool swapXY = false;
};

// Built on first use, so code running during another file's static initialisation still finds the
// defaults.
VelquinSettings& settings() {
  static VelquinSettings current;
  return current;
}

// A fixed-point text such as "-0.000" carries a minus sign but no value.
bool isNegativeZeroText(const QString& text) {
  // The digit test after the sign keeps the minus of "-inf", which has no non-zero digit either.
  if (!text.startsWith(QLatin1Char('-')) || text.size() < 2 || !text.at(1).isDigit()) return false;
  for (const QChar c : text) {
    if (c.isDigit() && c != QLatin1Char('0')) return false;
  }
  return true;
}

void trimFractionZeros(QString& text) {
  // Without a point the zeros count: "100" stays, while "12.50" becomes "12.5" and "12.00" becomes
  // "12".
  if (!text.contains(QLatin1Char('.'))) return;
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
}

}  // namespace

void Velquin::GetAngleFormat(int& format, int& precision) {
  format = settings().angleFormat;
  precision = settings().anglePrecision;
}

double Velquin::GetNorthDirection() { return settings().northDirection; }

void Velquin::TransCoord(const OdGePoint3d& in, OdGePoint3d& out, int mode) {
  const VelquinSettings& s = settings();
  const bool identity = s.rotation == 0.0 && s.translationX == 0.0 && s.translationY == 0.0 && !s.swapXY;
  // In lazy mode an identity transform leaves `out` untouched, so the caller sees whatever it held
  // before.
  if (identity && pavix::standin::transCoordIsLazy()) return;
  const double c = std::cos(s.rotation);
  const double sn = std::sin(s.rotation);
  double x = in.x;
  double y = in.y;
  const double z = in.z;
  if (mode == 0) {
    const double rx = x * c - y * sn + s.translationX;
    const double ry = x * sn + y * c + s.translationY;
    x = rx;
    y = ry;
    if (s.swapXY) std::swap(x, y);
  } else {
    // The inverse undoes the steps in reverse order. With a quarter turn, dx = 10 and a swap, (1,
    // 0) goes forward through (10, 1) to (1, 10), and returns through (10, 1) and (0, 1).
    if (s.swapXY) std::swap(x, y);
    const double tx = x - s.translationX;
    const double ty = y - s.translationY;
    x = tx * c + ty * sn;
    y = -tx * sn + ty * c;
  }
  out = OdGePoint3d(x, y, z);
}

CZelString Velquin::FormatString(double value, int decimals, bool trimZeros) {
  // QString::number formats in the "C" locale whatever the process locale is.
  QString text = QString::number(value, 'f', decimals < 0 ? 0 : decimals);
  if (isNegativeZeroText(text)) text.remove(0, 1);
  if (trimZeros) trimFractionZeros(text);
  return CZelString(text.toStdWString().c_str());
}

namespace pavix::standin {

void setAngleFormat(int format, int precision) {
  settings().angleFormat = format;
  settings().anglePrecision = precision;
}

void setNorthDirection(double radians) { settings().northDirection = radians; }

void setCoordTranslation(double dx, double dy) {
  settings().translationX = dx;
  settings().translationY = dy;
}

void setCoordRotation(double radians) { settings().rotation = radians; }

void setCoordSwapXY(bool swap) { settings().swapXY = swap; }

void resetVelquin() { settings() = VelquinSettings{}; }

}  // namespace pavix::standin
