// One engineering table as the library produced it: its kind, the range and decimals it was asked
// for, the record's field names as columns with their headings and units, and every cell as UTF-8
// text.
#pragma once
#include <string>
#include <vector>

namespace quillet::cli {

struct TableData {
  std::string kind;        // "hcurve", "mainpoints", "stakecoords", "lines", "vcurve", "superelev", "widen"
  int decimals = 3;        // the decimals argument of GetData
  double from = 0.0;       // the stake range handed to GetData
  double to = 0.0;
  std::vector<std::string> columns;             // field names of the row record ("cell1".. for PQX_STRUCT)
  std::vector<std::string> labels;              // the heading of each column ("Stake", "Radius")
  std::vector<std::string> units;               // the unit of each column's numbers ("m", "°"; "" for none)
  std::vector<std::vector<std::string>> rows;   // one entry per record, one text per column
};

}  // namespace quillet::cli
