// The superelevation table: its object and the rows of the cross slopes at the road's superelevation sections.
#include "Quillet/CDrawSuperElevTable.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Quillet/detail/HostLookup.h"
#include "Quillet/detail/TableCells.h"
#include "Road/CRBRoadObj.h"
#include "Road/CRBRoadSegmentObj.h"
#include "Road/CRBSuperelevationObj.h"
#include "Road/SuperElevationRegion.h"
#include "Subassembly/CRDBandDef.h"
#include "Subassembly/CRDBandScheme.h"

CDrawSuperElevTable::CDrawSuperElevTable() {
  m_eTableType = kSuperElevTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CDrawSuperElevTable::CDrawSuperElevTable(const CDrawSuperElevTable& other) = default;
CDrawSuperElevTable& CDrawSuperElevTable::operator=(const CDrawSuperElevTable& other) = default;
CDrawSuperElevTable::~CDrawSuperElevTable() = default;

namespace {

// The band kinds that the table groups; every other kind is left out.
constexpr int kKindCarriageway = 0;
constexpr int kKindHardShoulder = 2;
constexpr int kKindSoftShoulder = 4;
constexpr int kKindAxisBand = 5;

bool sameAxisId(const _GUID& a, const _GUID& b) { return std::memcmp(&a, &b, sizeof(_GUID)) == 0; }

// The first road of the database that runs on `axis`: the roads are listed before the
// alignment's identifier is read.
std::shared_ptr<pavix::CRBRoadObj> findFirstRoadOn(pavix::IqDatabase* database, const CRDAxis& axis) {
  std::vector<std::shared_ptr<pavix::CRBRoadObj>> roads;
  quillet::detail::GetAllDbObjects(database, roads);
  const _GUID axisId = axis.ID();
  for (const std::shared_ptr<pavix::CRBRoadObj>& road : roads) {
    if (road && sameAxisId(road->AxisId(), axisId)) return road;
  }
  return nullptr;
}

// The band scheme of the first segment in the road's order whose closed range holds `stake`;
// null when there is none or that segment has no band scheme.
const pavix::CRDBandScheme* bandSchemeAt(const std::vector<pavix::CRBRoadSegmentObj*>& segments, double stake) {
  for (pavix::CRBRoadSegmentObj* segment : segments) {
    if (segment && segment->StartStake() <= stake && stake <= segment->StopStake()) return segment->BandScheme();
  }
  return nullptr;
}

// The left and right cells of one band kind.
struct SideCells {
  CZelString* left;
  CZelString* right;
};

// Puts `text` into the left or right cell of the kind: by the side of band `band` of the axis band
// `axisBand`; a value for the axis band itself goes left the first time in the section, then right.
void placeBySide(const SideCells& cells, int band, int axisBand, bool& axisBandFree, const CZelString& text) {
  if (band < axisBand) {
    *cells.left = text;
  } else if (band > axisBand) {
    *cells.right = text;
  } else {
    *(axisBandFree ? cells.left : cells.right) = text;
    axisBandFree = false;
  }
}

// The band values of one section written into its row, by kind and side.
void fillBandCells(const pavix::SuperElevationSection& section, const pavix::CRDBandScheme& scheme, int axisBand,
                   int decimals, SUPERELEV_STRUCT& row) {
  bool axisBandFree = true;
  for (const pavix::SuperElevationBandValue& value : section.vecBandValues) {
    const pavix::CRDBandDef* definition = scheme.GetBandDef(value.nBandIndex);
    if (!definition) continue;
    const int kind = definition->GetKind();
    const int b = value.nBandIndex;
    const CZelString text = quillet::detail::numberText(value.dValue, decimals);
    switch (kind) {
      case kKindCarriageway:
        placeBySide({&row.strLeftKind0, &row.strRightKind0}, b, axisBand, axisBandFree, text);
        break;
      case kKindHardShoulder:
        placeBySide({&row.strLeftKind2, &row.strRightKind2}, b, axisBand, axisBandFree, text);
        break;
      case kKindSoftShoulder:
        placeBySide({&row.strLeftKind4, &row.strRightKind4}, b, axisBand, axisBandFree, text);
        break;
      case kKindAxisBand:
        if (b <= axisBand) row.strLeftKind5 = text;
        if (b >= axisBand) row.strRightKind5 = text;
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool CDrawSuperElevTable::GetData(const CRDAxis& axis, int decimals,
                                  lumo::Array<SUPERELEV_STRUCT, lumo::ObjectAllocator<SUPERELEV_STRUCT>>& rows,
                                  double start, double end) {
  rows.clear();
  pavix::IqDatabase* database = quillet::detail::getDatabase();
  if (!database) return false;
  const std::shared_ptr<pavix::CRBRoadObj> road = findFirstRoadOn(database, axis);
  if (!road) return false;

  const std::vector<pavix::CRBRoadSegmentObj*> segments = road->GetSegments();
  const std::vector<pavix::CRBSuperelevationObj*> superelevations = road->GetSuperelevations();
  for (pavix::CRBSuperelevationObj* superelevation : superelevations) {
    if (!superelevation) continue;
    const std::shared_ptr<pavix::SuperElevationRegion> region = superelevation->GetRegionDef();
    if (!region) continue;
    for (const pavix::SuperElevationSection& section : region->vecSections) {
      const double s = section.dStake;
      if (quillet::detail::outsideStakeRange(s, start, end)) continue;
      const pavix::CRDBandScheme* scheme = bandSchemeAt(segments, s);
      if (!scheme) continue;
      pavix::RoadCenterPos::PosType pos = pavix::RoadCenterPos::kLeftEdge;
      double offset = 0.0;
      const int axisBand = scheme->GetAxisPos(pos, offset);
      // The road is expected to return the alignment it was found by; when it returns none, the
      // caller's alignment (the same identifier) writes the stake text.
      const CRDAxis* roadAxis = road->Axis();
      const CRDAxis& stakeAxis = roadAxis ? *roadAxis : axis;

      SUPERELEV_STRUCT row;
      row.strStake = quillet::detail::stakeText(stakeAxis, s);
      row.strLabel = section.strText;
      fillBandCells(section, *scheme, axisBand, decimals, row);
      rows.append(row);
    }
  }
  return true;
}
