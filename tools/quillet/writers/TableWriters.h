// Tables as CSV, JSON and XHTML. Cells are written exactly as the library produced them.
#pragma once
#include <string>
#include <vector>

#include "model/TableData.h"

namespace quillet::cli {

// RFC 4180 CSV: a header row of the column names, then one row per record; a cell holding a comma,
// a quote or a line break is quoted, quotes doubled. Lines end in "\n".
std::string tableCsv(const TableData& table);
// Several tables in one CSV text: each one preceded by a line "# KIND" and followed by a blank line.
std::string tablesCsv(const std::vector<TableData>& tables);

// {"table": KIND, "decimals": N, "from": S, "to": E, "columns": [...], "rows": [[...], ...]}
std::string tableJson(const TableData& table);
// {"tables": [TABLE, ...]}
std::string tablesJson(const std::vector<TableData>& tables);

// The table's title as an engineer reads it ("Main point table").
std::string tableTitle(const std::string& kind);
// The heading an engineer expects over a column ("Stake", "R", "Ls"), given the table kind and the
// record's field name; the field name itself when there is no better one.
std::string columnHeading(const std::string& kind, const std::string& column);

// One <table> element (XHTML) with engineers' headings and the field names as tooltips.
std::string tableHtmlFragment(const TableData& table);
// A whole XHTML page holding the tables.
std::string tablesHtmlPage(const std::string& title, const std::vector<TableData>& tables);

}  // namespace quillet::cli
