// Runs the library's table operations the way the host does and turns the records into TableData.
#include "model/TableRun.h"

#include <algorithm>

#include "Axis/CRDAxis.h"
#include "Profile/CProfiles.h"
#include "Profile/ProfileRegistry.h"
#include "Quillet/CDrawHCurveTable.h"
#include "Quillet/CDrawMainPtTable.h"
#include "Quillet/CDrawStkCoordTable.h"
#include "Quillet/CDrawSuperElevTable.h"
#include "Quillet/CDrawVCurveTable.h"
#include "Quillet/CDrawWidenTable.h"
#include "Quillet/CPlanerLineTable.h"
#include "model/TableColumns.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Turns a table request into a TableData by calling the library table class for the requested
// kind. Control runs from runTable to rowsOf, which picks the function for the kind; that function
// has GetData fill an array of records and copies them out as column names and rows of UTF-8 text.
// headColumns then adds headings and units, so it has to run after the column names are in place.
// A false return from GetData travels back up as an empty optional, and no headings are looked up
// for it.
template <class Record>
using Rows = lumo::Array<Record, lumo::ObjectAllocator<Record>>;

// Pairs a field's name with a pointer to that field, so that tableOf can read the same cell from
// any record without knowing the record type's layout.
template <class Record>
struct Column {
  const char* name;
  CZelString Record::*cell;
};

// Writes the cells of each row in the order of `columns`, so column n of the names and cell n of a
// row belong to the same field. Records without a field list of CZelString members cannot go
// through here; curveTable and wideningTable build their tables themselves.
template <class Record>
TableData tableOf(const TableRequest& request, const std::vector<Column<Record>>& columns, const Rows<Record>& rows) {
  // The four empty braces are columns, labels, units and rows. Labels and units stay empty here
  // because headColumns appends to them later.
  TableData t{request.kind, request.decimals, request.from, request.to, {}, {}, {}, {}};
  for (const Column<Record>& c : columns) t.columns.push_back(c.name);
  for (const Record& r : rows) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const Column<Record>& c : columns) cells.push_back(utf8(r.*(c.cell)));
    t.rows.push_back(cells);
  }
  return t;
}

// Makes the name and the member pointer from one token, so the two cannot drift apart:
// QUILLET_COLUMN(R, strX) gives the name "strX" and the pointer &R::strX. The name must also match
// the field in TableColumns, or the column loses its heading and unit.
#define QUILLET_COLUMN(Record, field) Column<Record>{#field, &Record::field}

std::optional<TableData> curveTable(CRDAxis& axis, const TableRequest& q) {
  Rows<PQX_STRUCT> rows;
  if (!CDrawHCurveTable::GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  TableData t{q.kind, q.decimals, q.from, q.to, {}, {}, {}, {}};
  // The cells of this record are reached by number, counted from 1 to kCellCount inclusive. The
  // names made here, "cell1" onwards, are the keys by which columnInfo finds the headings.
  for (int n = 1; n <= PQX_STRUCT::kCellCount; ++n) t.columns.push_back("cell" + std::to_string(n));
  for (const PQX_STRUCT& r : rows) {
    std::vector<std::string> cells;
    for (int n = 1; n <= PQX_STRUCT::kCellCount; ++n) cells.push_back(utf8(r.cell(n)));
    t.rows.push_back(cells);
  }
  return t;
}

std::optional<TableData> mainPointTable(CRDAxis& axis, const TableRequest& q) {
  Rows<MAINPOINT_STRUCT> rows;
  if (!CDrawMainPtTable::GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  using R = MAINPOINT_STRUCT;
  return tableOf<R>(q, {QUILLET_COLUMN(R, strAxisName), QUILLET_COLUMN(R, strPointName), QUILLET_COLUMN(R, strStake),
                        QUILLET_COLUMN(R, strX), QUILLET_COLUMN(R, strY), QUILLET_COLUMN(R, strAzimuth)},
                    rows);
}

std::optional<TableData> stakeCoordTable(CRDAxis& axis, const TableRequest& q) {
  // GetData takes the library's own array type, so the requested stakes are copied over in their
  // given order. The range goes along with them as a separate argument.
  lumo::Array<double, lumo::MemoryAllocator<double>> stakes;
  for (const double s : q.stakes) stakes.append(s);
  Rows<ZZZBB_STRUCT> rows;
  if (!CDrawStkCoordTable::GetData(axis, q.from, q.to, stakes, q.offset, q.decimals, rows)) return std::nullopt;
  using R = ZZZBB_STRUCT;
  return tableOf<R>(
      q, {QUILLET_COLUMN(R, strStake), QUILLET_COLUMN(R, strX), QUILLET_COLUMN(R, strY), QUILLET_COLUMN(R, strAzimuth)},
      rows);
}

std::optional<TableData> lineTable(CRDAxis& axis, const TableRequest& q) {
  CPlanerLineTable table;
  Rows<PLANERLINE_STRUCT> rows;
  if (!table.GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  using R = PLANERLINE_STRUCT;
  return tableOf<R>(q, {QUILLET_COLUMN(R, strStartStake), QUILLET_COLUMN(R, strEndStake), QUILLET_COLUMN(R, strX),
                        QUILLET_COLUMN(R, strY), QUILLET_COLUMN(R, strAzimuth), QUILLET_COLUMN(R, strRadius),
                        QUILLET_COLUMN(R, strSpiralParam), QUILLET_COLUMN(R, strLength), QUILLET_COLUMN(R, strTurn),
                        QUILLET_COLUMN(R, strType)},
                    rows);
}

// The request with its open ends moved out to the first and last grade point of the alignment's
// design profile (the one the table lists), where those lie beyond the alignment: grade points
// and vertical curves before its start or after its end are real design data.
TableRequest coveringTheProfile(const CRDAxis& axis, TableRequest q) {
  // Works on its own copy of the request, so the caller's range stays as it was. Without profiles
  // or a design profile the range comes back unchanged, and GetData then decides whether there is
  // a table.
  const pavix::CProfiles* profiles = pavix::CProfiles::GetInstance(axis.ID());
  const pavix::CDesignProfile* design = profiles ? pavix::standin::lastDesignProfile(*profiles) : nullptr;
  if (!design) return q;
  const pavix::CDesignElevArray& points = design->DesignElevArray();
  // An open end can move outwards but not inwards, because min and max start from the present
  // range. With 0 to 1000 open at both ends and grade points at -20, 500 and 1040, the range
  // becomes -20 to 1040; with only the end open it becomes 0 to 1040.
  for (int j = 0; j < points.length(); ++j) {
    if (q.openStart) q.from = std::min(q.from, points[j].stake);
    if (q.openEnd) q.to = std::max(q.to, points[j].stake);
  }
  return q;
}

std::optional<TableData> verticalCurveTable(CRDAxis& axis, const TableRequest& request) {
  // The widened request goes both to GetData and to tableOf, so the range stored in the table is
  // the one its rows were really asked for.
  const TableRequest q = coveringTheProfile(axis, request);
  Rows<VCURVE_STRUCT> rows;
  if (!CDrawVCurveTable::GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  using R = VCURVE_STRUCT;
  return tableOf<R>(
      q, {QUILLET_COLUMN(R, strNo), QUILLET_COLUMN(R, strStake), QUILLET_COLUMN(R, strElevation),
          QUILLET_COLUMN(R, strRadiusEPos), QUILLET_COLUMN(R, strRadiusENeg), QUILLET_COLUMN(R, strTangentLen),
          QUILLET_COLUMN(R, strExternal), QUILLET_COLUMN(R, strCurveStartStake), QUILLET_COLUMN(R, strCurveEndStake),
          QUILLET_COLUMN(R, strGradeUp), QUILLET_COLUMN(R, strGradeDown), QUILLET_COLUMN(R, strPviDistance),
          QUILLET_COLUMN(R, strGradeLength), QUILLET_COLUMN(R, strSpare), QUILLET_COLUMN(R, strRadius),
          QUILLET_COLUMN(R, strGrade), QUILLET_COLUMN(R, strGradeChange)},
      rows);
}

std::optional<TableData> superelevationTable(CRDAxis& axis, const TableRequest& q) {
  Rows<SUPERELEV_STRUCT> rows;
  if (!CDrawSuperElevTable::GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  using R = SUPERELEV_STRUCT;
  return tableOf<R>(q, {QUILLET_COLUMN(R, strStake), QUILLET_COLUMN(R, strLeftKind0), QUILLET_COLUMN(R, strLeftKind5),
                        QUILLET_COLUMN(R, strRightKind0), QUILLET_COLUMN(R, strRightKind5), QUILLET_COLUMN(R, strLabel),
                        QUILLET_COLUMN(R, strLeftKind4), QUILLET_COLUMN(R, strLeftKind2),
                        QUILLET_COLUMN(R, strRightKind4), QUILLET_COLUMN(R, strRightKind2)},
                    rows);
}

std::optional<TableData> wideningTable(CRDAxis& axis, const TableRequest& q) {
  Rows<ROADWIDEN_STRUCT> rows;
  if (!CDrawWidenTable::GetData(axis, q.decimals, rows, q.from, q.to)) return std::nullopt;
  // This table is built by hand because dArea is a number, and Column can point only to CZelString
  // fields. The names here and the values pushed for each record must therefore be kept in the
  // same order by hand.
  TableData t{q.kind, q.decimals, q.from, q.to,
              {"strJDName", "strStake", "strRadius", "strFullWiden", "strArcLength", "strStartLength",
               "strEndLength", "strWidenLength", "dArea", "strArea", "strExtra"},
              {},
              {},
              {}};
  // dArea is the one number of the record; it is written in its shortest exact form.
  for (const ROADWIDEN_STRUCT& r : rows)
    t.rows.push_back({utf8(r.strJDName), utf8(r.strStake), utf8(r.strRadius), utf8(r.strFullWiden),
                      utf8(r.strArcLength), utf8(r.strStartLength), utf8(r.strEndLength), utf8(r.strWidenLength),
                      shortestNumber(r.dArea), utf8(r.strArea), utf8(r.strExtra)});
  return t;
}

#undef QUILLET_COLUMN

// A kind that matches no branch gives the same empty result as a failed GetData. "all" is no kind
// here, so a caller has to expand it through tableKinds first.
std::optional<TableData> rowsOf(CRDAxis& axis, const TableRequest& q) {
  if (q.kind == "hcurve") return curveTable(axis, q);
  if (q.kind == "mainpoints") return mainPointTable(axis, q);
  if (q.kind == "stakecoords") return stakeCoordTable(axis, q);
  if (q.kind == "lines") return lineTable(axis, q);
  if (q.kind == "vcurve") return verticalCurveTable(axis, q);
  if (q.kind == "superelev") return superelevationTable(axis, q);
  if (q.kind == "widen") return wideningTable(axis, q);
  return std::nullopt;
}

// Appends one label and one unit per column, so both lists must be empty on entry to line up with
// the columns. A field that columnInfo does not know keeps its field name as heading and gets an
// empty unit.
void headColumns(TableData& t, UnitSystem units) {
  for (const std::string& field : t.columns) {
    const ColumnInfo* info = columnInfo(t.kind, field);
    t.labels.push_back(info ? info->label : field);
    t.units.push_back(info ? unitSymbol(units, info->quantity) : "");
  }
}

}  // namespace

const std::vector<std::string>& tableKinds() {
  // A kind added here also needs a branch in rowsOf and columns in TableColumns; otherwise it is
  // offered to the user but yields no table.
  static const std::vector<std::string> kinds = {"hcurve", "mainpoints", "stakecoords", "lines",
                                                 "vcurve", "superelev",  "widen"};
  return kinds;
}

std::string tableKindList() {
  std::string list;
  // Each kind brings its own trailing separator, which is why "all" can follow without one.
  for (const std::string& kind : tableKinds()) list += kind + " | ";
  return list + "all";
}

std::optional<TableData> runTable(CRDAxis& axis, const TableRequest& q) {
  std::optional<TableData> table = rowsOf(axis, q);
  if (table) headColumns(*table, q.units);
  return table;
}

// Main points and stake coordinates have no text of their own and get the general one at the end.
std::string missingSourceText(const std::string& kind) {
  if (kind == "hcurve" || kind == "lines") return "the alignment has no curve units";
  if (kind == "vcurve") return "the alignment has no design profile";
  if (kind == "superelev" || kind == "widen") return "no road runs on the alignment";
  return "the table has no data source";
}

}  // namespace quillet::cli
