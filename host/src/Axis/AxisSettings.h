// What builders and tests set on the stand-in alignment: its name, identifier, curve units and
// stake settings. Each accessor gives the alignment's own value, writable through a non-const one.
#pragma once
#include <memory>
#include <vector>

#include "Axis/CRDAxis.h"

namespace lumo {
class GeCompositeCurve3d;
}

struct CRDAxisAccess {
  template <class Axis>
  static auto& name(Axis& axis) {
    return axis.m_name;
  }
  template <class Axis>
  static auto& id(Axis& axis) {
    return axis.m_id;
  }
  template <class Axis>
  static auto& curveUnits(Axis& axis) {
    return axis.m_curveDatas;
  }
  template <class Axis>
  static auto& startInterIndex(Axis& axis) {
    return axis.m_startInterIndex;
  }
  template <class Axis>
  static auto& startStake(Axis& axis) {
    return axis.m_startStake;
  }
  template <class Axis>
  static auto& stakeEquations(Axis& axis) {
    return axis.m_stakeEquations;
  }
  template <class Axis>
  static auto& stakeStyle(Axis& axis) {
    return axis.m_stakeStyle;
  }
  template <class Axis>
  static auto& stakePrefix(Axis& axis) {
    return axis.m_stakePrefix;
  }
  template <class Axis>
  static auto& tangentLength(Axis& axis) {
    return axis.m_tangentLength;
  }
  // The plan curve of the curve units as they stand, made once per state of the units and shared
  // by every copy CAxisCurve hands out; null without an element longer than 0.001.
  static std::shared_ptr<const lumo::GeCompositeCurve3d> planCurve(const CRDAxis& axis);
};

namespace axis::standin {

// Axis is CRDAxis or const CRDAxis.
template <class Axis>
auto& axisName(Axis& axis) {
  return CRDAxisAccess::name(axis);
}
template <class Axis>
auto& axisId(Axis& axis) {
  return CRDAxisAccess::id(axis);
}
// The curve units in order along the alignment. The lookups keep their layout until the units are
// next reached for change (any non-const access), so a change made through a reference taken
// before a lookup is not seen.
template <class Axis>
auto& curveUnits(Axis& axis) {
  return CRDAxisAccess::curveUnits(axis);
}
template <class Axis>
auto& startInterIndex(Axis& axis) {
  return CRDAxisAccess::startInterIndex(axis);
}
// The displayed stake of the alignment's start.
template <class Axis>
auto& startStake(Axis& axis) {
  return CRDAxisAccess::startStake(axis);
}
// Ascending by atStake.
template <class Axis>
auto& stakeEquations(Axis& axis) {
  return CRDAxisAccess::stakeEquations(axis);
}
template <class Axis>
auto& stakeStyle(Axis& axis) {
  return CRDAxisAccess::stakeStyle(axis);
}
template <class Axis>
auto& stakePrefix(Axis& axis) {
  return CRDAxisAccess::stakePrefix(axis);
}
// The length of the tangent vectors that the lookups give.
template <class Axis>
auto& tangentLength(Axis& axis) {
  return CRDAxisAccess::tangentLength(axis);
}

}  // namespace axis::standin
