// The mass-haul diagram: mass ordinates, balance points and overhaul beyond free haul.
#include "model/MassHaul.h"

#include <algorithm>
#include <cmath>

namespace quillet::cli {

namespace {

// A mass ordinate this close to zero (m3) is zero: sums of float areas leave such dust.
constexpr double kZeroVolume = 1e-6;
constexpr int kBisections = 80;

int signOf(double m) { return m > kZeroVolume ? 1 : (m < -kZeroVolume ? -1 : 0); }

// The points of one loop: stakes with |M|, from one zero to the next (or to the last section).
using LoopPoints = std::vector<CRdVec2d>;

// The length of [a, b] over which the linear |M| from ma to mb is at least h.
double widthAtLeast(double a, double ma, double b, double mb, double h) {
  if (ma >= h && mb >= h) return b - a;
  if (ma < h && mb < h) return 0.0;
  const double t = (h - ma) / (mb - ma);
  return ma >= h ? t * (b - a) : (1.0 - t) * (b - a);
}

// The integral over [a, b] of min(|M|, h) for the linear |M| from ma to mb.
double areaUpTo(double a, double ma, double b, double mb, double h) {
  const double length = b - a;
  if (ma <= h && mb <= h) return 0.5 * (ma + mb) * length;
  if (ma >= h && mb >= h) return h * length;
  const double cross = a + (h - ma) / (mb - ma) * length;
  if (ma < h) return 0.5 * (ma + h) * (cross - a) + h * (b - cross);
  return h * (cross - a) + 0.5 * (h + mb) * (b - cross);
}

template <class PerSegment>
double sumOver(const LoopPoints& p, PerSegment f) {
  double sum = 0.0;
  for (std::size_t i = 1; i < p.size(); ++i) sum += f(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
  return sum;
}

double widthAt(const LoopPoints& p, double h) {
  return sumOver(p, [h](double a, double ma, double b, double mb) { return widthAtLeast(a, ma, b, mb, h); });
}

// The free-haul chord: the level where the loop is `freeHaul` wide (the width falls as the level
// rises, so halving the interval finds it), its ends, and the overhaul below it.
void addOverhaul(const LoopPoints& p, double freeHaul, HaulLoop& loop) {
  if (loop.toStake - loop.fromStake <= freeHaul || loop.volume <= 0.0) return;
  double lo = 0.0, hi = loop.volume;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    (widthAt(p, mid) > freeHaul ? lo : hi) = mid;
  }
  const double h = 0.5 * (lo + hi);
  loop.freeHaulLevel = h;
  const double below = sumOver(p, [h](double a, double ma, double b, double mb) { return areaUpTo(a, ma, b, mb, h); });
  loop.overhaul = std::max(0.0, below - h * freeHaul);
  // The chord runs from where |M| first reaches h to where it last leaves it.
  for (std::size_t i = 1; i < p.size(); ++i)
    if (p[i].y >= h) {
      loop.freeHaulFrom = p[i - 1].x + (h - p[i - 1].y) / (p[i].y - p[i - 1].y) * (p[i].x - p[i - 1].x);
      break;
    }
  for (std::size_t i = p.size() - 1; i > 0; --i)
    if (p[i - 1].y >= h) {
      loop.freeHaulTo = p[i - 1].x + (p[i - 1].y - h) / (p[i - 1].y - p[i].y) * (p[i].x - p[i - 1].x);
      break;
    }
}

HaulLoop loopOf(const LoopPoints& p, bool closed, std::optional<double> freeHaul) {
  HaulLoop loop;
  loop.fromStake = p.front().x;
  loop.toStake = p.back().x;
  loop.closed = closed;
  for (const CRdVec2d& q : p) loop.volume = std::max(loop.volume, q.y);
  loop.haul = sumOver(p, [](double a, double ma, double b, double mb) { return 0.5 * (ma + mb) * (b - a); });
  loop.freeHaulFrom = loop.freeHaulTo = loop.fromStake;
  if (closed && freeHaul) addOverhaul(p, *freeHaul, loop);
  return loop;
}

}  // namespace

MassHaul massHaul(const std::vector<VolumeInterval>& volumes, std::optional<double> freeHaul) {
  MassHaul result;
  if (volumes.empty()) return result;
  result.ordinates.emplace_back(volumes.front().fromStake, 0.0);
  for (const VolumeInterval& v : volumes) result.ordinates.emplace_back(v.toStake, v.massOrdinate);
  result.finalOrdinate = volumes.back().massOrdinate;

  LoopPoints current{CRdVec2d(result.ordinates.front().x, 0.0)};
  int sign = 0;
  auto close = [&](double stake) {
    current.emplace_back(stake, 0.0);
    result.loops.push_back(loopOf(current, true, freeHaul));
    result.balanceStakes.push_back(stake);
    current = {CRdVec2d(stake, 0.0)};
  };
  for (std::size_t i = 1; i < result.ordinates.size(); ++i) {
    const CRdVec2d& before = result.ordinates[i - 1];
    const CRdVec2d& at = result.ordinates[i];
    const int s = signOf(at.y);
    if (sign != 0 && s == -sign) {
      close(before.x + (at.x - before.x) * before.y / (before.y - at.y));
    } else if (sign != 0 && s == 0) {
      close(at.x);
      sign = 0;
      continue;
    } else if (sign == 0 && s == 0) {
      // No earth moves along a level stretch at zero: the next loop starts at its end.
      current = {CRdVec2d(at.x, 0.0)};
      continue;
    }
    current.emplace_back(at.x, std::fabs(at.y));
    sign = s;
  }
  if (sign != 0) result.loops.push_back(loopOf(current, false, freeHaul));
  for (const HaulLoop& loop : result.loops) result.overhaul += loop.overhaul;
  return result;
}

}  // namespace quillet::cli
