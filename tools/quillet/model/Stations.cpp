// Typed stakes and stations, and round stations along an alignment with station equations.
#include "model/Stations.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>

#include "Axis/AxisSettings.h"
#include "Axis/CRDAxis.h"
#include "readers/JsonInput.h"

namespace quillet::cli {

namespace {

// Points closer than this along the alignment are one stake (the tables' own tolerance).
constexpr double kSameStake = 0.001;

double displayedAt(const StationRun& run, double own) { return run.displayedAtFrom + (own - run.fromOwn); }

}  // namespace

std::optional<TypedStake> parseTypedStake(const std::string& text) {
  const QString trimmed = QString::fromStdString(text).trimmed();
  // A station: optional sign and K, whole stations, "+", two or three digits, decimals.
  static const QRegularExpression station(QStringLiteral("^(-?)[Kk]?(\\d+)\\+(\\d{2,3})(\\.\\d*)?$"));
  const QRegularExpressionMatch m = station.match(trimmed);
  if (m.hasMatch()) {
    const bool kilo = m.captured(3).size() == 3;
    if (trimmed.contains(QLatin1Char('K'), Qt::CaseInsensitive) && !kilo) return std::nullopt;
    const double within = (m.captured(3) + (m.captured(4).size() > 1 ? m.captured(4) : QString())).toDouble();
    const double value = m.captured(2).toDouble() * (kilo ? 1000.0 : 100.0) + within;
    return TypedStake{m.captured(1).isEmpty() ? value : -value, true};
  }
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return TypedStake{value, false};
}

std::vector<StationRun> stationRuns(const CRDAxis& axis) {
  const double length = axis.AxisLength();
  std::vector<StationRun> runs{{0.0, length, axis::standin::startStake(axis)}};
  for (const CRDAxis::StakeEquation& eq : axis::standin::stakeEquations(axis)) {
    if (eq.atStake <= runs.back().fromOwn) {
      // An equation at (or before) the run's start replaces its display.
      runs.back().displayedAtFrom = eq.displayedStake + (runs.back().fromOwn - eq.atStake);
      continue;
    }
    if (eq.atStake >= length) break;
    runs.back().toOwn = eq.atStake;
    runs.push_back({eq.atStake, length, eq.displayedStake});
  }
  return runs;
}

std::optional<double> ownStake(const CRDAxis& axis, const TypedStake& stake, std::string& problem) {
  if (!stake.displayed) return stake.value;
  std::vector<double> found;
  for (const StationRun& run : stationRuns(axis)) {
    const double own = run.fromOwn + (stake.value - run.displayedAtFrom);
    if (own < run.fromOwn - kSameStake || own > run.toOwn + kSameStake) continue;
    // A station at a run's end is also the next run's start when the equation does not jump.
    if (!found.empty() && std::fabs(found.back() - own) <= kSameStake) continue;
    found.push_back(std::clamp(own, run.fromOwn, run.toOwn));
  }
  if (found.size() == 1) return found.front();
  const std::string station = numberText(stake.value);
  if (found.empty())
    problem = "no point of the alignment has the station " + station;
  else
    problem = "the station " + station + " lies twice on the alignment (own stakes " + numberText(found[0]) + " and " +
              numberText(found[1]) + "); give the own stake as a plain number";
  return std::nullopt;
}

std::vector<double> stakesAtRoundStations(const CRDAxis& axis, double step, double from, double to) {
  std::vector<double> stakes{from};
  for (const StationRun& run : stationRuns(axis)) {
    const double lo = std::max(run.fromOwn, from);
    const double hi = std::min(run.toOwn, to);
    if (hi < lo) continue;
    for (double k = std::ceil(displayedAt(run, lo) / step); k * step <= displayedAt(run, hi); ++k) {
      const double own = lo + (k * step - displayedAt(run, lo));
      if (own > stakes.back() + kSameStake && own < to - kSameStake) stakes.push_back(own);
    }
  }
  if (to > from + kSameStake) stakes.push_back(to);
  return stakes;
}

}  // namespace quillet::cli
