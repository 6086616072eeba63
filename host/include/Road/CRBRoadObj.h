// A road of the host database: its alignment, segments, superelevation and widening objects.
#pragma once
#include <memory>
#include <vector>

#include "PavixCore/RBDbObject.h"
#include "Pub/Guid.h"
#include "Road/CRBRoadSegmentObj.h"
#include "Road/CRBSuperelevationObj.h"
#include "Road/CRBWideningObj.h"
#include "Zorit/CRdVec3Base.h"

class CRDAxis;

namespace pavix {

class CRBSectionArr;

// The road's slope subassemblies are among its QObject descendants.
class CRBRoadObj : public RBDbObject {
  Q_OBJECT

 public:
  explicit CRBRoadObj(QObject* parent = nullptr);
  ~CRBRoadObj() override;

  // The identifier of the road's alignment.
  _GUID AxisId() const;
  // The road's alignment, or null.
  CRDAxis* Axis();
  const CRDAxis* Axis() const;

  // The road's objects in its order; an entry may be null.
  std::vector<CRBRoadSegmentObj*> GetSegments() const;
  std::vector<CRBSuperelevationObj*> GetSuperelevations() const;
  std::vector<CRBWideningObj*> GetWidenings() const;

  // The road's own sections at ascending stakes, written into `sections`; false on failure.
  bool Section(const std::vector<double>& stakes, pavix::CRBSectionArr& sections) const;
  // One absolute point (x, y, z) per road-relative point (stake, offset, height), in order; z is
  // the centre-line elevation plus the height. False on failure.
  bool GetAbsoluteCoordinate2(const std::vector<CRdVec3Base<double>>& relative,
                              std::vector<CRdVec3Base<double>>& absolute, bool flag1, bool flag2) const;

 private:
  // What the road is made of; the implementation's builders and tests set it through RoadAccess.
  friend struct RoadAccess;
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pavix
