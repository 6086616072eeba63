// The horizontal curve table: one row per intersection point (JD) with its curve elements.
#pragma once
#include "LumoFoundation/Array.h"
#include "Pub/CZelString.h"
#include "Quillet/CDrawTableRange.h"

class CRDAxis;

// One row: 28 cells that the host names only by position; cell(n) is cell n, counted from 1.
// Cells 25 to 28 are never filled.
struct QUILLET_EXPORT PQX_STRUCT {
  static constexpr int kCellCount = 28;
  CZelString& cell(int n) { return cells[n - 1]; }
  const CZelString& cell(int n) const { return cells[n - 1]; }

  CZelString cells[kCellCount];
};

class QUILLET_EXPORT CDrawHCurveTable : public CDrawTableRange {
 public:
  CDrawHCurveTable();
  CDrawHCurveTable(const CDrawHCurveTable& other);
  CDrawHCurveTable& operator=(const CDrawHCurveTable& other);
  ~CDrawHCurveTable() override;

  virtual bool IsByFile() const;
  virtual CZelString GetFilePath() const;

  // Appends the rows of the JDs whose curve units meet [start, end] (widened by 0.001), with a
  // start row and an end row when the first and last units are in range. Numbers carry `decimals`
  // decimals. The rows of a partial range read as in the table of the whole alignment (JD
  // numbers, turning angles, distances). False, with nothing appended, when the alignment has no
  // curve units.
  static bool GetData(CRDAxis& axis, int decimals, lumo::Array<PQX_STRUCT, lumo::ObjectAllocator<PQX_STRUCT>>& rows,
                      double start, double end);

  bool m_bByFile;
  CZelString m_strFilePath;
};
