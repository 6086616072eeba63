// What each column of the seven tables holds: its heading in English and as Chinese construction
// drawings head it (with the group heading over neighbouring columns), and what it measures.
#pragma once
#include <string>
#include <vector>

#include "model/Language.h"
#include "model/ProjectUnits.h"

namespace quillet::cli {

struct ColumnInfo {
  const char* field;    // the row record's field name ("cell1".. for the positional PQX_STRUCT)
  const char* label;    // English heading, a word or a few
  const char* zhLabel;  // Chinese heading
  const char* zhGroup;  // Chinese heading over a run of neighbouring columns; "" for none
  Quantity quantity;    // what the number in the cell measures; None for texts and stakes
  bool filled;          // false for the record's spare cells, which the table never fills
};

// The columns of table `kind` in record order; empty for a kind that is not a table.
const std::vector<ColumnInfo>& tableColumns(const std::string& kind);
// The column `field` of table `kind`, or null.
const ColumnInfo* columnInfo(const std::string& kind, const std::string& field);

// The table's title as an engineer reads it ("Main point table", "直线、曲线及转角表").
std::string tableTitle(const std::string& kind, Language language = Language::English);

}  // namespace quillet::cli
