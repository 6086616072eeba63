// Runs the library's table operations the way the host does and turns the records into TableData.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectUnits.h"
#include "model/TableData.h"

class CRDAxis;

namespace quillet::cli {

// The table kinds in report order.
const std::vector<std::string>& tableKinds();
// The kinds that --table takes, for messages: "hcurve | mainpoints | ... | widen | all".
std::string tableKindList();

struct TableRequest {
  std::string kind;
  int decimals = 3;
  double from = 0.0;  // the stake range handed to GetData (the alignment's own measure)
  double to = 0.0;
  // The range was not asked for at its start (end): it is the alignment's there, and a table whose
  // data reach past the alignment (the design profile's grade points) lists them all.
  bool openStart = false;
  bool openEnd = false;
  std::vector<double> stakes;  // stake coordinate table: the stakes to list
  double offset = 0.0;         // stake coordinate table: lateral offset, positive to the right
  UnitSystem units = UnitSystem::Metric;  // the project's units, named in the columns' units
};

// Calls the kind's GetData and heads its columns; nothing when GetData returned false (its data source is missing: no
// curve units, no design profile, no road on the alignment).
std::optional<TableData> runTable(CRDAxis& axis, const TableRequest& request);

// Why a kind's GetData can return false, for the message.
std::string missingSourceText(const std::string& kind);

}  // namespace quillet::cli
