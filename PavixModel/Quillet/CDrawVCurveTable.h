// The vertical curve table: the change-of-grade points of the design profile.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Pub/Guid.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

struct QUILLET_EXPORT VCURVE_STRUCT {
  CZelString strNo;
  CZelString strStake;
  CZelString strElevation;
  CZelString strRadiusEPos;
  CZelString strRadiusENeg;
  CZelString strTangentLen;
  CZelString strExternal;
  CZelString strCurveStartStake;
  CZelString strCurveEndStake;
  CZelString strGradeUp;
  CZelString strGradeDown;
  CZelString strPviDistance;
  CZelString strGradeLength;
  CZelString strSpare;
  CZelString strRadius;
  CZelString strGrade;
  CZelString strGradeChange;
};

class QUILLET_EXPORT CDrawVCurveTable : public CDrawTableRange {
 public:
  CDrawVCurveTable();
  CDrawVCurveTable(const CDrawVCurveTable& other);
  CDrawVCurveTable& operator=(const CDrawVCurveTable& other);
  ~CDrawVCurveTable() override;

  virtual bool IsByFile() const;
  virtual CZelString GetFilePath() const;
  _GUID GetProfile() const;

  // Appends one row per grade point of the alignment's last design profile whose stake lies in
  // [start - 0.001, end + 0.001]. False, with nothing appended, without a design profile.
  static bool GetData(const CRDAxis& axis, int decimals,
                      lumo::Array<VCURVE_STRUCT, lumo::ObjectAllocator<VCURVE_STRUCT>>& rows, double start, double end);

  _GUID m_guidProfile;
  bool m_bByFile;
  CZelString m_strFilePath;
};
