// `quillet tables`: the rows of one or all seven tables, as the library produced them.
#include <algorithm>

#include "Axis/CRDAxis.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "model/TableRun.h"
#include "readers/JsonInput.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// The --table value: one kind or "all"; the messages list the kinds in report order.
std::string tableKind(const Arguments& a) {
  const auto kind = a.value("--table");
  if (!kind) throw UsageError("--table is required (" + tableKindList() + ")");
  const std::vector<std::string>& kinds = tableKinds();
  // "all" is tested separately because it is a request for the whole list and is looked up nowhere
  // else as a kind.
  if (*kind != "all" && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
    throw UsageError("--table: '" + *kind + "' is not one of " + tableKindList());
  return *kind;
}

// The stakes of the stake coordinate table that lie outside the alignment (more than 1 mm beyond
// its ends): the table has no rows for them.
std::vector<double> stakesOutside(const CRDAxis& axis, const std::vector<double>& stakes) {
  // With an axis length of 200, a stake at 200.0005 passes and one at 200.002 is collected. The
  // order of the input is kept, and so are repeated stakes.
  std::vector<double> outside;
  for (const double s : stakes)
    if (s < -0.001 || s > axis.AxisLength() + 0.001) outside.push_back(s);
  return outside;
}

// "quillet: FILE: --stakes: 250, -3 lie outside the alignment (0 to 200): the stakecoords table has no rows for them".
std::string outsideWarning(const std::string& file, const std::string& flag, const std::vector<double>& outside,
                           const CRDAxis& axis) {
  std::string list;
  for (const double s : outside) list += (list.empty() ? "" : ", ") + numberText(s);
  return "quillet: " + file + ": " + flag + ": " + list + (outside.size() == 1 ? " lies" : " lie") +
         " outside the alignment (0 to " + lengthNumber(axis.AxisLength()) +
         "): the stakecoords table has no rows for " + (outside.size() == 1 ? "it" : "them") + "\n";
}

}  // namespace

// Works in three steps: check the flags, load the project and turn typed stakes into the axis's
// own, then run the tables one by one and write them as a single text. Stakes outside the
// alignment and tables without a source are reported on stderr as they are found, before the
// output.
int runTables(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a(
      "tables", args,
      {"--table", "--from", "--to", "--decimals", "--stakes", "--every", "--offset", "--format", "--out", "--lang"}, {},
      1);
  const std::string kind = tableKind(a);
  const std::string format = a.choice("--format", {"csv", "json", "html"}).value_or("csv");
  a.exclusive("--stakes", "--every");
  const auto every = a.number("--every");
  // Written as a negated comparison so that a NaN is rejected along with zero and negative steps.
  if (every && !(*every > 0.0)) throw UsageError("--every must be greater than 0");
  const auto decimals = a.integer("--decimals", 0, 12);
  const auto from = a.stake("--from");
  const auto to = a.stake("--to");
  const auto stakes = a.stakeList("--stakes");
  // The count is checked before loading, so an overlong list fails early.
  if (stakes) checkStakeCount(stakes->size(), "--stakes");
  const double offset = a.number("--offset").value_or(0.0);

  const std::string& file = a.positional(0);
  // The tables read the alignment, the profile and the road, never the terrain.
  const auto project = loadProject(file, ctx, TerrainUse::kSkip);
  TableRequest request;
  request.decimals = decimals.value_or(3);
  const CRDAxis& axis = project->axis();
  // Typed stakes can only be resolved against the loaded axis, which is why the comparison of
  // --from and --to waits until here.
  request.from = from ? resolvedStake(axis, *from, "--from") : 0.0;
  request.to = to ? resolvedStake(axis, *to, "--to") : axis.AxisLength();
  // The open flags record that an end was not typed. The numbers alone cannot show it: a typed
  // start that resolves to 0 looks the same as the default.
  request.openStart = !from;
  request.openEnd = !to;
  if (request.to < request.from) throw UsageError("--to must not be below --from");
  // Without --stakes the list is generated between the resolved ends, so from and to must be final
  // before this line.
  request.stakes =
      stakes ? resolvedStakes(axis, *stakes, "--stakes") : stakesEveryOf(*project, every, request.from, request.to);
  request.offset = offset;
  request.units = project->units();

  std::vector<TableData> tables;
  const std::vector<std::string> kinds = kind == "all" ? tableKinds() : std::vector<std::string>{kind};
  // The stakes matter only to the stakecoords table, so for other kinds the outside list stays
  // empty and neither the warning nor the exit code is affected.
  const bool listsStakes = std::find(kinds.begin(), kinds.end(), "stakecoords") != kinds.end();
  const std::vector<double> outside = listsStakes ? stakesOutside(axis, request.stakes) : std::vector<double>{};
  if (!outside.empty()) ctx.err << outsideWarning(file, stakes ? "--stakes" : "--every", outside, axis);
  // One request serves all kinds; only its kind changes from pass to pass.
  for (const std::string& k : kinds) {
    request.kind = k;
    auto table = runTable(project->axis(), request);
    if (table) {
      tables.push_back(*table);
      continue;
    }
    // A table that was asked for by name must exist, so its absence ends the command. Under "all"
    // the table is left out with a note, and the exit code stays as it was.
    if (kind != "all") throw InputError(file, 0, "no " + k + " table: " + missingSourceText(k));
    ctx.err << "quillet: " << file << ": " << k << " table left out: " << missingSourceText(k) << "\n";
  }
  std::string text;
  if (format == "html")
    text = tablesHtmlPage(project->project().name + " - tables", tables,
                          languageNamed(a.choice("--lang", {"en", "zh"}).value_or("en")));
  else if (format == "json")
    text = kind == "all" ? tablesJson(tables) : tableJson(tables.front());
  else
    text = kind == "all" ? tablesCsv(tables) : tableCsv(tables.front());
  writeOutput(ctx, a.value("--out").value_or(""), text);
  return outside.empty() ? kExitDone : kExitIncomplete;
}

}  // namespace quillet::cli
