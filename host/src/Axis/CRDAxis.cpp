// The stand-in alignment: stake lookups, nearest points, characteristic stakes and stake texts.
#include "Axis/CRDAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Axis/AxisSettings.h"
#include "Axis/CStakeDimStyles.h"
#include "Axis/UnitLength.h"
#include "ElementPath.h"
#include "LumoFoundation/ExactMemo.h"
#include "LumoFoundation/GeCompositeCurve3d.h"
#include "PavixCore/HostCallLog.h"

namespace {

// A stake this close outside the alignment counts as its end (the tables widen their ranges
// by the same amount).
constexpr double kEndTolerance = 0.001;
constexpr double kValidElementLength = 0.001;
constexpr double kLabelTolerance = 0.001;
// Two characteristic stakes closer than this are one.
constexpr double kSameStake = 1e-9;
constexpr int kMaxStakeDecimals = 9;
// A stake this close before a joint is taken as the joint, so that a joint stake computed
// another way (with rounding) still gets the later element.
constexpr double kJointSnap = 1e-9;

// One element in place: its unit, its index there, its stake range and how it starts.
struct Span {
  int unit;
  int element;
  double stake;
  const CElement* data;
  double startDir;
  int turn;

  double length() const { return data->dLength; }
  double end() const { return stake + data->dLength; }
  lumo::GeClothoidCurve3d path() const { return axis::detail::elementPath(*data, data->ptStart, startDir, turn); }
};

std::vector<Span> spansOf(const lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>& units) {
  std::vector<Span> spans;
  double stake = 0.0;
  for (int u = 0; u < units.size(); ++u) {
    const CCurveData& unit = units[u];
    double dir = unit.dStartDir;
    for (int e = 0; e < unit.arrElements.size(); ++e) {
      const CElement& element = unit.arrElements[e];
      spans.push_back({u, e, stake, &element, dir, unit.nTurn});
      dir = spans.back().path().endDirection();
      stake += element.dLength;
    }
  }
  return spans;
}

const Span* firstWithLength(const std::vector<Span>& spans) {
  for (const Span& s : spans) {
    if (s.length() > 0.0) return &s;
  }
  return spans.empty() ? nullptr : &spans.front();
}

const Span* lastWithLength(const std::vector<Span>& spans) {
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
    if (it->length() > 0.0) return &*it;
  }
  return spans.empty() ? nullptr : &spans.back();
}

// The span that answers for a stake in [0, length]: the first of positive length that ends
// after it (by more than the joint snap), else the last of positive length. Where the ends
// ascend (no element of negative length), the first span ending after the stake is found by
// halving; the spans of zero length from there on end at the same stake and are passed over.
const Span* spanAt(const std::vector<Span>& spans, bool endsAscend, double stake) {
  auto from = spans.begin();
  if (endsAscend) {
    from = std::upper_bound(spans.begin(), spans.end(), stake,
                            [](double v, const Span& s) { return v < s.end() - kJointSnap; });
  }
  for (auto it = from; it != spans.end(); ++it) {
    if (it->length() > 0.0 && stake < it->end() - kJointSnap) return &*it;
  }
  return lastWithLength(spans);
}

OdGeVector3d unitVector(double dir) { return {std::cos(dir), std::sin(dir), 0.0}; }
OdGeVector3d toOda(const lumo::GeVector3d& v) { return {v.x, v.y, v.z}; }

struct Location {
  OdGePoint3d point;
  OdGeVector3d direction;
  int unit = 0;
  int element = 0;
};

bool locate(const std::vector<Span>& spans, bool endsAscend, double stake, bool extend, Location& out) {
  if (spans.empty() || !std::isfinite(stake)) return false;
  const double length = spans.back().end();
  if (stake < -kEndTolerance || stake > length + kEndTolerance) {
    if (!extend) return false;
    const bool before = stake < 0.0;
    const Span* edge = before ? firstWithLength(spans) : lastWithLength(spans);
    if (edge == nullptr) return false;  // never: the spans are not empty
    const Span& s = *edge;
    const lumo::GeClothoidCurve3d path = s.path();
    const double dir = before ? s.startDir : path.endDirection();
    const OdGePoint3d base = axis::detail::toOda(before ? path.startPoint() : path.endPoint());
    out = {base + unitVector(dir) * (before ? stake : stake - length), unitVector(dir), s.unit, s.element};
    return true;
  }
  const double clamped = std::fmin(std::fmax(stake, 0.0), length);
  const Span& s = *spanAt(spans, endsAscend, clamped);
  const lumo::GeClothoidCurve3d path = s.path();
  const double local = clamped - s.stake;
  out = {axis::detail::toOda(path.evalPoint(local)), toOda(path.tangentAt(local)), s.unit, s.element};
  return true;
}

enum class JointKind { kLine, kArc, kTransition };

JointKind jointKindOf(const CElement& e) {
  if (e.nType == CElement::kArc) return JointKind::kArc;
  if (e.nType == CElement::kTransition) return JointKind::kTransition;
  return JointKind::kLine;
}

const wchar_t* jointLabel(const CElement& before, const CElement& after) {
  static const wchar_t* const kLabels[3][3] = {
      {L"JD", L"ZY", L"ZH"},  // after a line: line, arc, transition
      {L"YZ", L"GQ", L"YH"},  // after an arc
      {L"HZ", L"HY", L"GQ"},  // after a transition
  };
  return kLabels[static_cast<int>(jointKindOf(before))][static_cast<int>(jointKindOf(after))];
}

std::vector<const Span*> validSpans(const std::vector<Span>& spans) {
  std::vector<const Span*> valid;
  for (const Span& s : spans) {
    if (s.length() > kValidElementLength) valid.push_back(&s);
  }
  return valid;
}

// Keeps `label` when `at` lies within the label tolerance of `stake` and nearer than the best so far.
void considerLabel(double stake, double at, const wchar_t* label, double& bestDistance, const wchar_t*& best) {
  const double d = std::fabs(stake - at);
  if (d <= kLabelTolerance && d < bestDistance) {
    bestDistance = d;
    best = label;
  }
}

std::wstring zeroPadded(long long value, int width) {
  std::wstring digits = std::to_wstring(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), L'0');
  return digits;
}

}  // namespace

namespace {

// A run of consecutive spans with the box around their start points and their greatest length:
// no point of those spans lies farther outside the box than that length.
struct SpanBlock {
  std::size_t first;
  std::size_t last;  // one past
  double minX, maxX, minY, maxY;
  double maxLength;

  // A lower bound of the plan distance from (x, y) to the start of any span of the block.
  double startDistanceBound(double x, double y) const {
    const double dx = std::fmax(std::fmax(minX - x, x - maxX), 0.0);
    const double dy = std::fmax(std::fmax(minY - y, y - maxY), 0.0);
    return std::hypot(dx, dy);
  }
};

constexpr std::size_t kBlockSpans = 16;
// Room for the rounding of a bound against the distance it bounds, relative and absolute.
constexpr double kBoundRoom = 1e-9;

std::vector<SpanBlock> blocksOf(const std::vector<Span>& spans) {
  std::vector<SpanBlock> blocks;
  for (std::size_t first = 0; first < spans.size(); first += kBlockSpans) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    SpanBlock b{first, std::min(first + kBlockSpans, spans.size()), inf, -inf, inf, -inf, 0.0};
    for (std::size_t i = b.first; i < b.last; ++i) {
      const OdGePoint3d& p = spans[i].data->ptStart;
      const double length = spans[i].length();
      // A start or a length that is not a finite number bounds nothing: the block is never passed over.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(length)) {
        b.minX = b.minY = -inf;
        b.maxX = b.maxY = b.maxLength = inf;
      }
      b.minX = std::fmin(b.minX, p.x);
      b.maxX = std::fmax(b.maxX, p.x);
      b.minY = std::fmin(b.minY, p.y);
      b.maxY = std::fmax(b.maxY, p.y);
      b.maxLength = std::fmax(b.maxLength, length);
    }
    blocks.push_back(b);
  }
  return blocks;
}

// Whether every span of a block is certainly farther than `bound` (with rounding room).
bool beyond(double lowerBound, double bound) { return lowerBound > bound + kBoundRoom * (1.0 + std::fabs(bound)); }

// A main point label at a stake.
struct Label {
  double at;
  const wchar_t* text;
};

bool ascending(const std::vector<Label>& labels) {
  return std::is_sorted(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.at < b.at; });
}

// Keeps the nearest of `labels` within the label tolerance of `stake`, in their order, as
// considerLabel does; where they ascend only those near the stake are looked at.
void considerLabels(const std::vector<Label>& labels, bool inOrder, double stake, double& bestDistance,
                    const wchar_t*& best) {
  auto from = labels.begin();
  auto to = labels.end();
  if (inOrder) {
    // Twice the tolerance: labels outside it are refused by considerLabel in any case.
    const auto byAt = [](const Label& l, double v) { return l.at < v; };
    from = std::lower_bound(labels.begin(), labels.end(), stake - 2.0 * kLabelTolerance, byAt);
    to = std::lower_bound(from, labels.end(), stake + 2.0 * kLabelTolerance, byAt);
  }
  for (auto it = from; it != to; ++it) considerLabel(stake, it->at, it->text, bestDistance, best);
}

}  // namespace

namespace {

// The best answer of a nearest-point search so far: its plan distance, its stake and where it is.
struct NearestCandidate {
  double distance = INFINITY;
  double stake = 0.0;
  Location at;

  bool improvedBy(double d) const { return d < distance; }
  void take(double d, double atStake, const Location& location) {
    distance = d;
    stake = atStake;
    at = location;
  }
};

// The search for the element point nearest one plan point, block by block. Elements of no length
// count only when no element has a length.
class NearestOnSpans {
 public:
  NearestOnSpans(const std::vector<Span>& spans, const std::vector<SpanBlock>& blocks, const OdGePoint3d& point)
      : spans_(spans),
        blocks_(blocks),
        point_(point),
        target_(axis::detail::toLumo(point)),
        anyLength_(firstWithLength(spans)->length() > 0.0) {}

  // No point of an element lies farther from its start than its length. The distance of the
  // element starting nearest the point bounds the answer, and an element whose start lies farther
  // from the point than that bound and its length (with room for rounding) cannot hold the nearest
  // point; it is passed over unevaluated (a whole block of them at once), which leaves the answer
  // as walking every element gives it.
  NearestCandidate onElements() const {
    const double bound = nearestStartBound();
    NearestCandidate best;
    for (const SpanBlock& b : blocks_) {
      if (beyond(startBoundOf(b) - b.maxLength, bound + 1e-6 * (1.0 + b.maxLength))) continue;
      for (std::size_t i = b.first; i < b.last; ++i) {
        const Span& s = spans_[i];
        if (!counts(s)) continue;
        const double reach = startDistance(s) - s.length();
        if (reach > bound + 1e-6 * (1.0 + s.length())) continue;
        double local = 0.0;
        lumo::GePoint3d p;
        const double d = distanceTo(s, local, p);
        if (best.improvedBy(d))
          best.take(d, s.stake + local, {axis::detail::toOda(p), toOda(s.path().tangentAt(local)), s.unit, s.element});
      }
    }
    return best;
  }

 private:
  bool counts(const Span& s) const { return !anyLength_ || s.length() > 0.0; }
  double startDistance(const Span& s) const {
    return std::hypot(s.data->ptStart.x - point_.x, s.data->ptStart.y - point_.y);
  }
  double startBoundOf(const SpanBlock& b) const { return b.startDistanceBound(point_.x, point_.y); }
  // The plan distance from the point to its nearest point on the element, whose parameter and point
  // are written.
  double distanceTo(const Span& s, double& local, lumo::GePoint3d& p) const {
    const lumo::GeClothoidCurve3d path = s.path();
    local = path.closestParamTo(target_);
    p = path.evalPoint(local);
    return std::hypot(p.x - point_.x, p.y - point_.y);
  }

  // A first bound on the distance of the nearest start: the nearest start in the block whose box
  // lies nearest. Blocks certainly beyond it cannot hold the nearest start.
  double firstStartBound() const {
    const SpanBlock* nearestBlock = nullptr;
    for (const SpanBlock& b : blocks_) {
      if (!nearestBlock || startBoundOf(b) < startBoundOf(*nearestBlock)) nearestBlock = &b;
    }
    double bound = INFINITY;
    if (nearestBlock) {
      for (std::size_t i = nearestBlock->first; i < nearestBlock->last; ++i) {
        if (counts(spans_[i])) bound = std::fmin(bound, startDistance(spans_[i]));
      }
    }
    return bound;
  }

  // The element that starts nearest the point, among those that count; null when none does.
  const Span* nearestStart() const {
    const double startBound = firstStartBound();
    const Span* nearest = nullptr;
    double nearestDistance = INFINITY;
    for (const SpanBlock& b : blocks_) {
      if (beyond(startBoundOf(b), startBound)) continue;
      for (std::size_t i = b.first; i < b.last; ++i) {
        const Span& s = spans_[i];
        if (!counts(s)) continue;
        const double d = startDistance(s);
        if (d < nearestDistance) {
          nearestDistance = d;
          nearest = &s;
        }
      }
    }
    return nearest;
  }

  // The distance of the point to the element that starts nearest it: no nearest point lies farther.
  double nearestStartBound() const {
    const Span* start = nearestStart();
    if (start == nullptr) return INFINITY;
    double local = 0.0;
    lumo::GePoint3d p;
    return distanceTo(*start, local, p);
  }

  const std::vector<Span>& spans_;
  const std::vector<SpanBlock>& blocks_;
  const OdGePoint3d point_;
  const lumo::GePoint3d target_;
  const bool anyLength_;
};

}  // namespace

// What the lookups read, laid out once per state of the curve units: `units` shares the items of
// the alignment's units while they are unchanged (it is how a change is noticed), and the spans
// point into those items. Made under the alignment's lock and never changed afterwards, so any
// number of threads can read one table.
struct CRDAxis::SpanTable {
  explicit SpanTable(const lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>& curveUnits)
      : units(curveUnits), spans(spansOf(units)) {
    endsAscend =
        std::is_sorted(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.end() < b.end(); });
    const std::vector<const Span*> valid = validSpans(spans);
    for (std::size_t i = 1; i < valid.size(); ++i)
      joints.push_back({valid[i - 1]->end(), jointLabel(*valid[i - 1]->data, *valid[i]->data)});
    for (const Span* v : valid) {
      if (v->data->nType == CElement::kArc) middles.push_back({v->stake + 0.5 * v->length(), L"QZ"});
    }
    jointsAscend = ascending(joints);
    middlesAscend = ascending(middles);
    blocks = blocksOf(spans);
    // Summed in unit order, as the range of one unit is.
    double from = 0.0;
    for (const CCurveData& unit : units) {
      unitStarts.push_back(from);
      from += axis::standin::unitLength(unit);
    }
    unitStarts.push_back(from);
  }

  double length() const { return spans.empty() ? 0.0 : spans.back().end(); }
  bool locate(double stake, bool extend, Location& out) const {
    return ::locate(spans, endsAscend, stake, extend, out);
  }

  // Const: a non-const access would give it its own copy of the items.
  const lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  std::vector<Span> spans;
  bool endsAscend = false;
  std::vector<SpanBlock> blocks;   // the spans in runs of kBlockSpans, in order
  std::vector<double> unitStarts;  // the stake of every unit's start, and the alignment's length
  std::vector<Label> joints;       // the label of every joint of two elements longer than 0.001
  std::vector<Label> middles;      // QZ at the middle of every such arc
  bool jointsAscend = false;
  bool middlesAscend = false;

  // The nearest point of the alignment to a point, and its stake. A table answers the same
  // question many times (a table walks the same curve units for each of its rows), so each answer
  // is kept, by the exact bits of the point, under a lock of its own; emptied when it grows large.
  struct Nearest {
    double stake;
    Location at;
  };
  Nearest nearestTo(const OdGePoint3d& point, bool extend) const;

  // The composite of every element longer than 0.001, in order (null without one), made when first
  // asked for.
  std::shared_ptr<const lumo::GeCompositeCurve3d> planCurve() const;

 private:
  Nearest nearestUncached(const OdGePoint3d& point, bool extend) const;
  void considerContinuedTangents(const OdGePoint3d& point, NearestCandidate& best) const;
  mutable lumo::standin::ExactMemo<4, Nearest> nearestFound;
  mutable std::mutex planLock;
  mutable bool planMade = false;
  mutable std::shared_ptr<const lumo::GeCompositeCurve3d> plan;
};

namespace {

std::shared_ptr<const lumo::GeCompositeCurve3d> composeUnits(
    const lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>& units) {
  auto composite = std::make_shared<lumo::GeCompositeCurve3d>();
  for (const CCurveData& unit : units) {
    lumo::Array<lumo::GeCurve3d*, lumo::MemoryAllocator<lumo::GeCurve3d*>> curves;
    unit.GetElementCurves(curves, 0, 0);
    for (int i = 0; i < curves.size(); ++i) {
      if (unit.arrElements[i].dLength > kValidElementLength) {
        composite->append(curves[i]);
      } else {
        delete curves[i];
      }
    }
  }
  if (composite->numCurves() == 0) return nullptr;
  return composite;
}

}  // namespace

std::shared_ptr<const lumo::GeCompositeCurve3d> CRDAxis::SpanTable::planCurve() const {
  const std::lock_guard<std::mutex> lock(planLock);
  if (!planMade) {
    plan = composeUnits(units);
    planMade = true;
  }
  return plan;
}

std::shared_ptr<const lumo::GeCompositeCurve3d> CRDAxisAccess::planCurve(const CRDAxis& axis) {
  return axis.spanTable()->planCurve();
}

// Whether the table's copy of the units still shares its items with the alignment's: true from
// the copy until either is changed, since any non-const access gives the changed one its own
// items. Two empty lists count as the same, which they are.
namespace {
bool sameItems(const lumo::Array<CCurveData>& kept, const lumo::Array<CCurveData>& units) {
  if (kept.isEmpty() || units.isEmpty()) return kept.isEmpty() && units.isEmpty();
  return &kept[0] == &units[0];
}
}  // namespace

std::shared_ptr<const CRDAxis::SpanTable> CRDAxis::spanTable() const {
  const std::lock_guard<std::mutex> lock(m_spanLock);
  if (!m_spanTable || !sameItems(m_spanTable->units, m_curveDatas))
    m_spanTable = std::make_shared<const SpanTable>(m_curveDatas);
  return m_spanTable;
}

CRDAxis::CRDAxis() : m_stakePrefix(L"K"), m_axisCurve(this) {}

CRDAxis::CRDAxis(const CRDAxis& other)
    : m_name(other.m_name),
      m_id(other.m_id),
      m_curveDatas(other.m_curveDatas),
      m_startInterIndex(other.m_startInterIndex),
      m_startStake(other.m_startStake),
      m_stakeEquations(other.m_stakeEquations),
      m_stakeStyle(other.m_stakeStyle),
      m_stakePrefix(other.m_stakePrefix),
      m_tangentLength(other.m_tangentLength),
      m_axisCurve(this) {}

CRDAxis& CRDAxis::operator=(const CRDAxis& other) {
  if (this == &other) return *this;
  m_name = other.m_name;
  m_id = other.m_id;
  m_curveDatas = other.m_curveDatas;
  m_startInterIndex = other.m_startInterIndex;
  m_startStake = other.m_startStake;
  m_stakeEquations = other.m_stakeEquations;
  m_stakeStyle = other.m_stakeStyle;
  m_stakePrefix = other.m_stakePrefix;
  m_tangentLength = other.m_tangentLength;
  return *this;
}

CZelString CRDAxis::Name() { return m_name; }

_GUID CRDAxis::ID() const {
  const pavix::standin::HostCall call("CRDAxis::ID");
  return m_id;
}

double CRDAxis::AxisLength() const {
  double length = 0.0;
  for (const CCurveData& unit : m_curveDatas) length += axis::standin::unitLength(unit);
  return length;
}

bool CRDAxis::GetCharStakes(lumo::Array<double, lumo::MemoryAllocator<double>>& stakes) const {
  stakes.clear();
  const std::shared_ptr<const SpanTable> table = spanTable();
  const std::vector<Span>& spans = table->spans;
  if (spans.empty()) return false;
  stakes.append(0.0);
  for (const Span* s : validSpans(spans)) {
    if (s->end() > stakes.last() + kSameStake) stakes.append(s->end());
  }
  const double length = spans.back().end();
  if (length > stakes.last() + kSameStake) stakes.append(length);
  return true;
}

// The copy shares the items until either side changes them: handing out the units costs no copy
// of each of them.
bool CRDAxis::GetCurveDatas(lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>>& units) const {
  units = m_curveDatas;
  return !units.isEmpty();
}

const CCurveData* CRDAxis::At(int index) const {
  if (index < 0 || index >= m_curveDatas.size()) return nullptr;
  return &m_curveDatas[index];
}

bool CRDAxis::GetCurveUnitRange(int index, double* start, double* end) const {
  if (index < 0 || index >= m_curveDatas.size()) return false;
  const std::shared_ptr<const SpanTable> table = spanTable();
  const double from = table->unitStarts[static_cast<std::size_t>(index)];
  if (start != nullptr) *start = from;
  if (end != nullptr) *end = from + axis::standin::unitLength(m_curveDatas[index]);
  return true;
}

int CRDAxis::GetStartInterIndex() const { return m_startInterIndex; }

bool CRDAxis::GetPointAtStake(double stake, OdGePoint3d& point, OdGeVector3d& direction, bool extend) const {
  Location at;
  if (!spanTable()->locate(stake, extend, at)) return false;
  point = at.point;
  direction = at.direction * m_tangentLength;
  return true;
}

bool CRDAxis::GetPointAtStake(double stake, OdGePoint3d& point, int* unitIndex, int* elementIndex,
                              bool extend) const {
  Location at;
  if (!spanTable()->locate(stake, extend, at)) return false;
  point = at.point;
  if (unitIndex != nullptr) *unitIndex = at.unit;
  if (elementIndex != nullptr) *elementIndex = at.element;
  return true;
}

bool CRDAxis::GetPointAtStakeEx(const lumo::Array<double, lumo::MemoryAllocator<double>>& stakes,
                                OdArray<OdGePoint3d>& points, OdArray<OdGeVector3d>& directions,
                                bool extend) const {
  const std::shared_ptr<const SpanTable> table = spanTable();
  OdArray<OdGePoint3d> foundPoints;
  OdArray<OdGeVector3d> foundDirections;
  for (const double stake : stakes) {
    Location at;
    if (!table->locate(stake, extend, at)) return false;
    foundPoints.append(at.point);
    foundDirections.append(at.direction * m_tangentLength);
  }
  points = foundPoints;
  directions = foundDirections;
  return true;
}

// The alignment point nearest `point` (the spans are not empty): on the elements, or with `extend`
// on a continued end tangent where that lies nearer.
CRDAxis::SpanTable::Nearest CRDAxis::SpanTable::nearestUncached(const OdGePoint3d& point, bool extend) const {
  NearestCandidate best = NearestOnSpans(spans, blocks, point).onElements();
  if (extend) considerContinuedTangents(point, best);
  return {best.stake, best.at};
}

// The continued start and end tangents, each taken only beyond its end of the alignment.
void CRDAxis::SpanTable::considerContinuedTangents(const OdGePoint3d& point, NearestCandidate& best) const {
  const double alignmentLength = spans.back().end();
  for (const bool before : {true, false}) {
    Location end;
    if (!locate(before ? 0.0 : alignmentLength, false, end)) continue;
    const double along = (point.x - end.point.x) * end.direction.x + (point.y - end.point.y) * end.direction.y;
    if (before ? along >= 0.0 : along <= 0.0) continue;
    const OdGePoint3d p = end.point + end.direction * along;
    const double d = std::hypot(p.x - point.x, p.y - point.y);
    if (best.improvedBy(d))
      best.take(d, (before ? 0.0 : alignmentLength) + along, {p, end.direction, end.unit, end.element});
  }
}

CRDAxis::SpanTable::Nearest CRDAxis::SpanTable::nearestTo(const OdGePoint3d& point, bool extend) const {
  return nearestFound.get({point.x, point.y, point.z, extend ? 1.0 : 0.0},
                          [&] { return nearestUncached(point, extend); });
}

bool CRDAxis::GetStakeAtPoint(const OdGePoint3d& point, double& stake, OdGePoint3d& nearest, OdGeVector3d* direction,
                              int* unitIndex, int* elementIndex, bool extend) const {
  const std::shared_ptr<const SpanTable> table = spanTable();
  if (table->spans.empty()) return false;
  const SpanTable::Nearest found = table->nearestTo(point, extend);
  const Location& best = found.at;
  stake = found.stake;
  nearest = best.point;
  if (direction != nullptr) *direction = best.direction * m_tangentLength;
  if (unitIndex != nullptr) *unitIndex = best.unit;
  if (elementIndex != nullptr) *elementIndex = best.element;
  return true;
}

double CRDAxis::AdjustStake(double stake, CZelString& prefix) const {
  prefix = m_stakePrefix;
  const StakeEquation* applying = nullptr;
  for (const StakeEquation& eq : m_stakeEquations) {
    if (eq.atStake <= stake) applying = &eq;
  }
  if (applying == nullptr) return m_startStake + stake;
  return applying->displayedStake + (stake - applying->atStake);
}

CZelString CRDAxis::GetStakeDimStr(double stake, const wchar_t* prefix, const wchar_t* suffix, bool adjust,
                                   CStyle* style) const {
  CZelString ignored;
  const double value = adjust ? AdjustStake(stake, ignored) : stake;
  const CStyle& form = style != nullptr ? *style : m_stakeStyle;
  int decimals = form.nDecimals;
  decimals = decimals < 0 ? 0 : (decimals > kMaxStakeDecimals ? kMaxStakeDecimals : decimals);
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::fabs(value) * scale;
  // Beyond what a 64-bit count of the last decimal holds (or not a number): no stake text.
  if (!(scaled < 9.0e18)) return CZelString();
  // Rounded once, as a whole count of the last decimal, so the carry reaches the kilometres.
  const long long units = std::llround(scaled);
  const long long unitsPerMetre = std::llround(scale);
  const long long metres = units / unitsPerMetre;
  const bool hundreds = form.nStationLength == 100;
  const long long perStation = hundreds ? 100 : 1000;
  std::wstring text = (value < 0.0 && units != 0) ? L"-" : L"";
  text += prefix != nullptr ? std::wstring(prefix) : m_stakePrefix.str();
  text += std::to_wstring(metres / perStation) + L"+" + zeroPadded(metres % perStation, hundreds ? 2 : 3);
  if (decimals > 0) text += L"." + zeroPadded(units % unitsPerMetre, decimals);
  if (suffix != nullptr) text += suffix;
  return CZelString(text.c_str());
}

CZelString CRDAxis::GetPreCharacter(double stake) const {
  const std::shared_ptr<const SpanTable> table = spanTable();
  const double length = table->length();
  const pavix::PPCPointDimString ends = pavix::CStakeDimStyles::GetInstance()->StakeCharSet()->GetCurSet();
  if (std::fabs(stake) <= kLabelTolerance) return CZelString(ends.first.c_str());
  if (std::fabs(stake - length) <= kLabelTolerance) return CZelString(ends.second.c_str());
  double bestDistance = INFINITY;
  const wchar_t* label = nullptr;
  considerLabels(table->joints, table->jointsAscend, stake, bestDistance, label);
  if (label != nullptr) return CZelString(label);
  considerLabels(table->middles, table->middlesAscend, stake, bestDistance, label);
  return label != nullptr ? CZelString(label) : CZelString();
}

const CAxisCurve* CRDAxis::GetAxisCurve() const { return &m_axisCurve; }
