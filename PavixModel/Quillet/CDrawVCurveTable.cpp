// The vertical curve table: its object and the rows of the design profile's change-of-grade points.
#include "Quillet/CDrawVCurveTable.h"

#include <cmath>

#include "Axis/CRDAxis.h"
#include "Profile/CProfiles.h"
#include "Quillet/detail/TableCells.h"

CDrawVCurveTable::CDrawVCurveTable() : m_guidProfile(kNullGuid), m_bByFile(false), m_strFilePath(L"") {
  m_eTableType = kVCurveTable;
  m_dStartStake = 0.0;
  m_dEndStake = 0.0;
}

CDrawVCurveTable::CDrawVCurveTable(const CDrawVCurveTable& other) = default;
CDrawVCurveTable& CDrawVCurveTable::operator=(const CDrawVCurveTable& other) = default;
CDrawVCurveTable::~CDrawVCurveTable() = default;

bool CDrawVCurveTable::IsByFile() const { return m_bByFile; }

CZelString CDrawVCurveTable::GetFilePath() const { return m_strFilePath; }

_GUID CDrawVCurveTable::GetProfile() const { return m_guidProfile; }

namespace {

// The profile kind whose count the table walks: every profile of the collection.
constexpr int kAllProfilesType = 2;

// The last design profile of the collection, copied into `profile`; false when it has none.
bool copyLastDesignProfile(pavix::CProfiles& profiles, pavix::CDesignProfile& profile) {
  bool found = false;
  const int count = profiles.Count(static_cast<pavix::ProfileObjType>(kAllProfilesType));
  for (int i = 0; i < count; ++i) {
    pavix::CProfile* item = profiles.Item(i);
    if (!item->IsDesignProfile()) continue;
    profile = item->DesignProfile();
    found = true;
  }
  return found;
}

// The vertical curve cells of interior point `j` at stake `s`: the radius (again in the cell of
// the external distance's sign), tangent, external distance, curve ends and grade change. When
// the host has no curve values for the point, its curve cells stay empty: values left from
// another point would describe a vertical curve that is not there.
void fillCurveCells(const pavix::CDesignProfile& profile, int j, const CRDAxis& axis, double s, int decimals,
                    VCURVE_STRUCT& row) {
  using quillet::detail::numberText;
  double radius = 0.0;
  double external = 0.0;
  double tangent = 0.0;
  if (profile.GetRET(j, radius, external, tangent)) {
    const double t = std::fabs(tangent);
    row.strRadius = numberText(std::fabs(radius), decimals);
    if (external >= 0.0) {
      row.strRadiusEPos = row.strRadius;
    } else {
      row.strRadiusENeg = row.strRadius;
    }
    row.strTangentLen = numberText(t, decimals);
    row.strExternal = numberText(std::fabs(external), decimals);
    row.strCurveStartStake = quillet::detail::stakeText(axis, s - t);
    row.strCurveEndStake = quillet::detail::stakeText(axis, s + t);
  }
  double omega = 0.0;
  profile.GetAngle(j, omega);
  row.strGradeChange = numberText(-omega * 100.0, decimals);
}

// The grade cells of point `j` at stake `s` towards point j + 1: the grade in percent (again in
// the rising or falling cell), the distance to the next point and the grade length.
void fillGradeCells(const pavix::CDesignProfile& profile, const pavix::CDesignElevArray& points, int j, double s,
                    int decimals, VCURVE_STRUCT& row) {
  using quillet::detail::numberText;
  double grade = 0.0;
  profile.GetSuccSlp(j, grade);
  const double percent = grade * 100.0;
  row.strGrade = numberText(percent, decimals);
  if (percent > 0.0) {
    row.strGradeUp = numberText(std::fabs(percent), decimals);
  } else {
    row.strGradeDown = numberText(std::fabs(percent), decimals);
  }
  const pavix::CDesignElevData next = points[j + 1];
  row.strPviDistance = numberText(next.stake - s, decimals);
  double preceding = 0.0;
  double following = 0.0;
  profile.GetPreSuccLen(j, preceding, following);
  row.strGradeLength = numberText(following, decimals);
}

}  // namespace

bool CDrawVCurveTable::GetData(const CRDAxis& axis, int decimals,
                               lumo::Array<VCURVE_STRUCT, lumo::ObjectAllocator<VCURVE_STRUCT>>& rows, double start,
                               double end) {
  using quillet::detail::numberText;
  using quillet::detail::stakeText;

  const _GUID axisId = axis.ID();
  pavix::CProfiles* profiles = pavix::CProfiles::GetInstance(axisId);
  if (!profiles) return false;
  pavix::CDesignProfile profile;
  if (!copyLastDesignProfile(*profiles, profile)) return false;

  int rowNumber = 0;
  const pavix::CDesignElevArray& points = profile.DesignElevArray();
  const int last = points.length() - 1;
  for (int j = 0; j <= last; ++j) {
    const pavix::CDesignElevData point = points[j];
    const double s = point.stake;
    if (quillet::detail::outsideStakeRange(s, start, end)) continue;

    VCURVE_STRUCT row;
    row.strNo = numberText(++rowNumber, 0);
    row.strStake = stakeText(axis, s);
    row.strElevation = numberText(point.elevation, decimals);

    if (j != 0 && j != last) fillCurveCells(profile, j, axis, s, decimals, row);
    if (j != last) fillGradeCells(profile, points, j, s, decimals, row);

    rows.append(row);
  }
  return true;
}
