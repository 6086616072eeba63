// The host's alignment: curve units of horizontal elements, stakes, stake texts and point lookups.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "Axis/CAxisCurve.h"
#include "Axis/CCurveData.h"
#include "Axis/CStyle.h"
#include "LumoFoundation/Array.h"
#include "Oda/OdArray.h"
#include "Oda/OdGePoint3d.h"
#include "Oda/OdGeVector3d.h"
#include "Pub/CZelString.h"
#include "Pub/Guid.h"

// Stakes are the alignment's own measure: 0 at its start, AxisLength() at its end, the sum of
// all element lengths of all units in order. The displayed stake (AdjustStake) adds the start
// stake and the stake equations. Directions are radians in the XY plane, counter-clockwise
// from the x axis; tangent vectors (x, y, 0) point along increasing stake, with the length
// the alignment's tangent length (1 unless a test sets another: the host promises a direction, not
// a unit vector). Points lie in the plane of the elements' start points (z as stored there).
//
// A stake within 0.001 outside [0, AxisLength()] counts as the nearer end; further out a lookup
// fails unless `extend` is true, which continues the start or end tangent as a straight line.
// At a joint of two elements (or within 1e-9 before it) the lookups answer for the later
// element (the last one at the alignment's end); elements of zero length never answer.
class CRDAxis {
 public:
  // A break in the displayed stake: from own stake `atStake` on, the display reads
  // `displayedStake` + (stake - atStake).
  struct StakeEquation {
    double atStake = 0.0;
    double displayedStake = 0.0;
  };

  CRDAxis();
  CRDAxis(const CRDAxis& other);
  CRDAxis& operator=(const CRDAxis& other);
  ~CRDAxis() = default;

  CZelString Name();
  _GUID ID() const;
  double AxisLength() const;
  // Empties `stakes`, then fills it with the start (0), the stake of every joint after an
  // element longer than 0.001, and the end, ascending, each once. Arc middles (QZ) are not
  // characteristic stakes. False (array empty) when the alignment has no element.
  bool GetCharStakes(lumo::Array<double, lumo::MemoryAllocator<double>>& stakes) const;
  // Empties `units`, then fills it with copies of the curve units in order. False when there is none.
  bool GetCurveDatas(lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>& units) const;
  // Unit `index`; null when out of range.
  const CCurveData* At(int index) const;
  // The start and end stake of unit `index`: the sum of the lengths of the units before it, and
  // that plus its own length. Either pointer may be null. False (nothing written) when out of range.
  bool GetCurveUnitRange(int index, double* start, double* end) const;
  // The number of the first intersection point (1 unless set).
  int GetStartInterIndex() const;

  // The point and the tangent at `stake`. False (outputs untouched) when the stake lies
  // outside the alignment and `extend` is false, or the alignment has no element.
  bool GetPointAtStake(double stake, OdGePoint3d& point, OdGeVector3d& direction, bool extend) const;
  // The point at `stake` and, where the pointers are not null, the index of its curve unit and
  // of the element in that unit's element list (on an extension: the first or last element).
  bool GetPointAtStake(double stake, OdGePoint3d& point, int* unitIndex, int* elementIndex, bool extend) const;
  // One point and one tangent per stake, in order; both arrays are replaced. False (arrays
  // untouched) when any stake fails.
  bool GetPointAtStakeEx(const lumo::Array<double, lumo::MemoryAllocator<double>>& stakes,
                         OdArray<OdGePoint3d>& points, OdArray<OdGeVector3d>& directions, bool extend) const;
  // The stake of the alignment point nearest `point` in plan, that nearest point and, where the
  // pointers are not null, its tangent, unit index and element index. With `extend` the
  // start and end tangents count as continued. False (outputs untouched) without elements.
  bool GetStakeAtPoint(const OdGePoint3d& point, double& stake, OdGePoint3d& nearest, OdGeVector3d* direction,
                       int* unitIndex, int* elementIndex, bool extend) const;

  // The displayed stake of own stake `stake`: the start stake + stake, or by the last stake
  // equation at or before it. `prefix` is set to the alignment's stake prefix.
  double AdjustStake(double stake, CZelString& prefix) const;
  // The stake text, "K1+234.567": the prefix (`prefix`, or the alignment's own when null), the whole
  // stations (of the style's nStationLength: 1000, or 100 for "12+34.56"), "+", the rest with
  // three (or two) integer digits and the style's decimals (the alignment's own when
  // `style` is null), then `suffix` when not null. Rounded half
  // away from zero before it is split, so 1999.9996 reads K2+000.000. A negative stake reads
  // "-K0+005.000". With `adjust` the stake goes through AdjustStake first. A stake that is not a
  // finite number gives an empty text. Locale independent.
  CZelString GetStakeDimStr(double stake, const wchar_t* prefix, const wchar_t* suffix, bool adjust,
                            CStyle* style) const;
  // The main point label at `stake` (within 0.001): at a joint by the kinds of the two elements
  // longer than 0.001 that meet there - ZH line/transition, HY transition/arc, YH arc/transition,
  // HZ transition/line, ZY line/arc, YZ arc/line, GQ arc/arc or transition/transition, JD
  // line/line (a plain turning point); QZ at the middle of an arc; the start and end labels of
  // the current stake character set at the alignment's ends; empty elsewhere.
  CZelString GetPreCharacter(double stake) const;
  // The alignment's plan curve, owned by the alignment.
  const CAxisCurve* GetAxisCurve() const;

 private:
  // Set by the implementation's builders and tests through CRDAxisAccess; the host's callers read
  // them through the getters above.
  friend struct CRDAxisAccess;
  CZelString m_name;
  _GUID m_id = kNullGuid;
  // The lookups keep the layout of these units until they are next reached for change (any
  // non-const access), so a change made through a reference taken before a lookup is not seen.
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> m_curveDatas;
  int m_startInterIndex = 1;
  // Displayed stake of the alignment's start.
  double m_startStake = 0.0;
  // Ascending by atStake.
  std::vector<StakeEquation> m_stakeEquations;
  CStyle m_stakeStyle;
  CZelString m_stakePrefix;
  // Length of the tangent vectors that the lookups give.
  double m_tangentLength = 1.0;

  // The elements laid out along the stakes, made once for the curve units as they stand and made
  // again when they have changed since (see SpanTable in the source).
  struct SpanTable;
  std::shared_ptr<const SpanTable> spanTable() const;

  CAxisCurve m_axisCurve;
  mutable std::mutex m_spanLock;
  mutable std::shared_ptr<const SpanTable> m_spanTable;
};
