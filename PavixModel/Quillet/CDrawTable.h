// The base of the exported table classes: the kind of table and the table count.
#pragma once
#include "Quillet/QuilletExport.h"

class QUILLET_EXPORT CDrawTable {
 public:
  // The kind of table; the derived constructors set their own value.
  enum TableType : int {
    kMainPointTable = 1,
    kStakeCoordTable = 2,
    kPlanerLineTable = 3,
    kVCurveTable = 4,
    kSuperElevTable = 5,
    kGenericTable = 6,  // CDrawTable, CDrawTableRange, CDrawHCurveTable, CDrawWidenTable
  };

  CDrawTable();
  CDrawTable(const CDrawTable& other);
  CDrawTable& operator=(const CDrawTable& other);
  virtual ~CDrawTable();

  int GetTableCount() const;
  // Stores the count as given; no check of the value.
  void SetTableCount(int count);
  TableType GetTableType() const;

  // The host sets these directly; the add-in only stores and copies the three host settings.
  int m_nHostSetting1;
  double m_dHostSetting2;
  TableType m_eTableType;
  int m_nTableCount;
  int m_nHostSetting5;
};
