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
class CDesignProfile;

// The road borrows its alignment (the caller keeps it alive) and owns the segment, superelevation
// and widening objects added to it. Its slope subassemblies are QObject children. The lists that the
// getters return are editable (SegmentEntries() and the like) so that a test can put null entries or
// any order into them; entries there that the road does not own must outlive it.
class CRBRoadObj : public RBDbObject {
  Q_OBJECT

 public:
  // The pavement structure: layers from the top down (thicknesses in metres, each positive) over
  // the bands of the listed kinds (BandKind), the layers' outer edges sloping at `edgeRatio`
  // (horizontal per vertical, 0 vertical) so that each layer is narrower than the one above it.
  // Without layers the road has no pavement and its sections are the finished grade alone.
  struct Pavement {
    std::vector<double> layers;
    std::vector<int> bandKinds;
    double edgeRatio = 0.0;
  };

  explicit CRBRoadObj(QObject* parent = nullptr);
  ~CRBRoadObj() override;

  // The identifier of the road's alignment (set with the alignment, or on its own).
  _GUID AxisId() const { return axisId_; }
  // The road's alignment, or null.
  CRDAxis* Axis();
  const CRDAxis* Axis() const;

  std::vector<CRBRoadSegmentObj*> GetSegments() const { return segments_; }
  std::vector<CRBSuperelevationObj*> GetSuperelevations() const;
  std::vector<CRBWideningObj*> GetWidenings() const { return widenings_; }

  // The road's own sections at ascending stakes, written into `sections`; false on failure.
  bool Section(const std::vector<double>& stakes, pavix::CRBSectionArr& sections) const;
  // One absolute point (x, y, z) per road-relative point (stake, offset, height), in order; z is
  // the centre-line elevation plus the height. False on failure.
  bool GetAbsoluteCoordinate2(const std::vector<CRdVec3Base<double>>& relative,
                              std::vector<CRdVec3Base<double>>& absolute, bool flag1, bool flag2) const;

  // What Section and GetAbsoluteCoordinate2 read: the design profile of the road's alignment (the
  // last one of its profile collection, or null), and the cross slope of band `band` at `stake`
  // (percent, outwards from the axis; for the axis band, of its half on the right of the axis when
  // `rightOfAxis`): the value that the superelevation objects give there, the first that has one,
  // else the band's own cross slope from the band scheme in force, else 0.
  const CDesignProfile* DesignProfile() const;
  double BandCrossSlope(double stake, int band, bool rightOfAxis) const;

  // Settings. SetAxis also takes the alignment's identifier when it is not null.
  void SetAxis(CRDAxis* axis);
  void SetAxisId(const _GUID& axisId) { axisId_ = axisId; }
  CRBRoadSegmentObj* AddSegment(std::unique_ptr<CRBRoadSegmentObj> segment);
  CRBSuperelevationObj* AddSuperelevation(std::unique_ptr<CRBSuperelevationObj> superelevation);
  CRBWideningObj* AddWidening(std::unique_ptr<CRBWideningObj> widening);
  std::vector<CRBRoadSegmentObj*>& SegmentEntries() { return segments_; }
  std::vector<CRBSuperelevationObj*>& SuperelevationEntries() { return superelevations_; }
  std::vector<CRBWideningObj*>& WideningEntries() { return widenings_; }
  // The pavement that Section draws; none by default.
  const Pavement& GetPavement() const { return pavement_; }
  void SetPavement(const Pavement& pavement) { pavement_ = pavement; }
  // Make Section, respectively GetAbsoluteCoordinate2, report failure.
  void SetSectionFails(bool fails) { sectionFails_ = fails; }
  bool SectionFails() const { return sectionFails_; }
  void SetAbsoluteCoordinateFails(bool fails) { absoluteFails_ = fails; }
  bool AbsoluteCoordinateFails() const { return absoluteFails_; }

 private:
  _GUID axisId_ = kNullGuid;
  CRDAxis* axis_ = nullptr;
  std::vector<std::unique_ptr<CRBRoadSegmentObj>> ownedSegments_;
  std::vector<std::unique_ptr<CRBSuperelevationObj>> ownedSuperelevations_;
  std::vector<std::unique_ptr<CRBWideningObj>> ownedWidenings_;
  std::vector<CRBRoadSegmentObj*> segments_;
  std::vector<CRBSuperelevationObj*> superelevations_;
  std::vector<CRBWideningObj*> widenings_;
  Pavement pavement_;
  bool sectionFails_ = false;
  bool absoluteFails_ = false;
};

}  // namespace pavix
