// Tables as CSV, JSON and XHTML. Cells are written exactly as the library produced them.
#pragma once
#include <string>
#include <vector>

#include "model/Language.h"
#include "model/TableData.h"

namespace quillet::cli {

// RFC 4180 CSV: a header row of the column headings with their units ("Stake", "X (m)"), then one
// row per record; a cell holding a comma, a quote or a line break is quoted, quotes doubled. Lines
// end in "\n".
std::string tableCsv(const TableData& table);
// Several tables in one CSV text: each one preceded by a line "# KIND" and followed by a blank line.
std::string tablesCsv(const std::vector<TableData>& tables);

// {"table": KIND, "decimals": N, "from": S, "to": E, "columns": [...], "labels": [...], "units": [...],
//  "rows": [[...], ...]}: columns the record's field names, labels and units beside them.
std::string tableJson(const TableData& table);
// {"tables": [TABLE, ...]}
std::string tablesJson(const std::vector<TableData>& tables);

// One <table> element (XHTML) with the headings of `language` and the field names as tooltips; in
// Chinese with the group headings of construction drawings over a second header row. The
// record's spare cells, which no table fills, are not shown.
std::string tableHtmlFragment(const TableData& table, Language language = Language::English);
// A whole XHTML page holding the tables.
std::string tablesHtmlPage(const std::string& title, const std::vector<TableData>& tables,
                           Language language = Language::English);

}  // namespace quillet::cli
