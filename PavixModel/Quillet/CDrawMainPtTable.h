// The main point table: the alignment's start, end and every element joint.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

struct QUILLET_EXPORT MAINPOINT_STRUCT {
  CZelString strAxisName;
  CZelString strPointName;
  CZelString strStake;
  CZelString strX;
  CZelString strY;
  CZelString strAzimuth;
};

class QUILLET_EXPORT CDrawMainPtTable : public CDrawTableRange {
 public:
  CDrawMainPtTable();
  CDrawMainPtTable(const CDrawMainPtTable& other);
  CDrawMainPtTable& operator=(const CDrawMainPtTable& other);
  ~CDrawMainPtTable() override;

  virtual bool IsByFile() const;
  virtual CZelString GetFilePath() const;

  // Appends one row per characteristic stake in [start - 0.001, end + 0.001], in the alignment's
  // order; coordinates carry `decimals` decimals. Always true.
  static bool GetData(CRDAxis& axis, int decimals,
                      lumo::Array<MAINPOINT_STRUCT, lumo::ObjectAllocator<MAINPOINT_STRUCT>>& rows, double start,
                      double end);

  bool m_bByFile;
  CZelString m_strFilePath;
};
