// The tool's command line, run in-process: argv (without the program name) to exit code.
#include "commands/Cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "Quillet/Module.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "model/TableRun.h"
#include "writers/OutputFiles.h"

namespace quillet::cli {

namespace {

using Command = int (*)(const std::vector<std::string>&, const CliContext&);

// The table is built on the first call, and run looks up the first argument in it. A new command
// needs an entry here as well as its line in usageText.
const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {{"demo", runDemo},         {"tables", runTables},
                                                       {"sections", runSections}, {"areas", runAreas},
                                                       {"info", runInfo},         {"export", runExport}};
  return table;
}

// Flushes what the command wrote to `out`; false, with a message on `err`, when any of it could
// not be written (a full disk, a closed or full device).
bool outputWritten(std::ostream& out, std::ostream& err) {
  // Cleared first so that a cause read after the flush is not left over from some earlier call.
  // The stream keeps its failed state, so a write that failed while the command ran is caught here
  // too, perhaps without a cause to print.
  errno = 0;
  out.flush();
  if (out) return true;
  const int cause = errno;
  err << "quillet: standard output: cannot write" << (cause != 0 ? std::string(": ") + std::strerror(cause) : "")
      << "\n";
  return false;
}

}  // namespace

// Text sent to ctx.out is not checked here; run flushes and checks the stream once the command is
// over. A file goes through writeFileAtomically instead.
void writeOutput(const CliContext& ctx, const std::string& outPath, const std::string& bytes) {
  if (outPath.empty() || isStandardOutput(outPath)) {
    ctx.out << bytes;
    return;
  }
  writeFileAtomically(outPath, bytes);
}

// The table kinds come from tableKindList, while the commands and their flags are written out by
// hand and must be kept in step with the flag sets each command gives to Arguments.
std::string usageText() {
  return "usage: quillet COMMAND [ARGS]\n"
         "  demo [--out DIR] [--project PROJECT] [--lang en|zh]\n"
         "  tables PROJECT --table KIND [--from S] [--to E] [--decimals N]\n"
         "         [--stakes S1,S2,... | --every STEP] [--offset D] [--format csv|json|html] [--lang en|zh]\n"
         "         [--out FILE]\n"
         "         KIND: " +
         tableKindList() +
         "\n"
         "  sections PROJECT [--stakes S1,S2,... | --every STEP] [--from S] [--to E] [--extension X]\n"
         "           [--key-points] [--cut-steps | --no-cut-steps] [--format json|csv|svg] [--out DIR]\n"
         "  areas FILE [--ground NAME] [--design NAME] [--cut-steps] [--format json|csv] [--out FILE]\n"
         "  info PROJECT\n"
         "  export PROJECT --format landxml --out FILE [--no-profile] [--no-terrain] [--no-sections]\n"
         "  export PROJECT --format dxf --out FILE [--no-plan] [--no-profile] [--no-sheets]\n"
         "         [--stakes S1,S2,... | --every STEP] [--from S] [--to E] [--extension X] [--cut-steps | "
         "--no-cut-steps]\n"
         "Stakes (S, E, S1...): plain numbers in the alignment's own measure (0 at its start), or stations\n"
         "as displayed in either style: K1+234.567 (1000-unit stations) or 12+34.56 (100-unit stations).\n"
         "--every STEP: the stations that are whole multiples of STEP, and both ends. --key-points: also\n"
         "the main points, arc middles, vertical curve points, superelevation and widening stations.\n"
         "--lang: the language of the HTML headings, titles and legends (en, default, or zh).\n"
         "Units: a project's settings.units (metric, usFeet, feet); a LandXML PROJECT keeps its own.\n"
         "Files: --out - writes to standard output; an output file that exists and is not a regular file\n"
         "(a device, a FIFO, a link) is left alone and the run fails. Input files must be regular files under 2 GiB "
         "(QUILLET_MAX_INPUT_SIZE,\n"
         "in bytes or with K, M or G, sets a lower limit); docs/project-format.md lists every limit.\n"
         "Exit codes: 0 done; 3 done, but some stakes were skipped or their sections are incomplete\n"
         "  (each listed on stderr and, as \"status\" and \"problem\", in the outputs); 1 an input error,\n"
         "  or nothing could be made (no section measured); 2 a usage error.\n";
}

// Help, an empty command line and an unknown command all return before InitializeAddin, so from
// that call on there is a single way down to UnInitializeAddin.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress) {
  const CliContext ctx{out, err, progress};
  if (args.empty()) {
    err << "quillet: no command given\n" << usageText();
    return kExitUsageError;
  }
  // "--help" counts at any position, even where it would have been the value of another flag, so
  // "tables --out --help" prints the usage and runs nothing.
  const bool helpAsked = std::find(args.begin(), args.end(), "--help") != args.end();
  if (args[0] == "help" || args[0] == "-h" || helpAsked) {
    out << usageText();
    return outputWritten(out, err) ? kExitDone : kExitInputError;
  }
  const auto command = commands().find(args[0]);
  if (command == commands().end()) {
    err << "quillet: unknown command '" << args[0] << "'\n" << usageText();
    return kExitUsageError;
  }
  // The host initialises the add-in once it is loaded and before any call, and releases it last.
  InitializeAddin();
  int code = kExitDone;
  try {
    // The command gets the arguments after its name. Its local objects are gone by the time it
    // returns or a handler below runs, so those that use the host do not outlive the
    // UnInitializeAddin call.
    code = command->second(std::vector<std::string>(args.begin() + 1, args.end()), ctx);
  } catch (const UsageError& e) {
    // UsageError and InputError both derive from std::exception, so their handlers must stay ahead
    // of the general one, or each bad flag would be reported as an unexpected failure.
    err << "quillet: " << args[0] << ": " << e.what() << "\n";
    code = kExitUsageError;
  } catch (const InputError& e) {
    // The diagnostic already starts with "quillet: " and the file, so no prefix is added.
    err << e.diagnostic() << "\n";
    code = kExitInputError;
  } catch (const std::exception& e) {
    // Anything else is a fault of the tool or the host stand-in, not of the input: say so plainly.
    err << "quillet: " << args[0] << ": unexpected failure: " << e.what() << "\n";
    code = kExitInputError;
  }
  // Reached after success and after each of the handled failures, because the handlers set a code
  // rather than return.
  UnInitializeAddin();
  // A failed write to standard output outranks the command's own result: a command that returned 0
  // or 3 still ends with 1 when its text did not get out.
  return outputWritten(out, err) ? code : kExitInputError;
}

}  // namespace quillet::cli
