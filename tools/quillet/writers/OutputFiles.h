// Output files written safely: each through a unique temporary name beside its target, synced and
// renamed into place; a set of files staged complete in a folder beside the output folder and moved
// in at the end, so a failed or interrupted run leaves the old outputs or the new ones, never a mix.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace quillet::cli {

// The file-system steps that output takes; each returns the problem, or an empty text on success.
// `real()` is what the tool uses; a test hands in steps that fail the way a full disk or a target
// that cannot be replaced would, or that stop the run part-way.
struct OutputSteps {
  // Writes `bytes` as the file `path`: a temporary beside it with a unique name, created
  // exclusively, written, flushed and synced, then renamed to `path`.
  std::function<std::string(const std::string& path, const std::string& bytes)> writeFile;
  // Renames `from` over `to` in one step, replacing the regular file there, if any.
  std::function<std::string(const std::string& from, const std::string& to)> replaceFile;

  static OutputSteps real();
};

// Files held in memory until all of them are complete, then written together.
class OutputFiles {
 public:
  // Adds or replaces the file at `relativePath` (below the folder given to commit).
  void add(const std::string& relativePath, std::string bytes);
  bool empty() const { return files_.empty(); }
  const std::map<std::string, std::string>& files() const { return files_; }

  // Writes every file below `folder`, creating it and its subfolders as needed. The files are
  // staged in a temporary folder beside `folder`, then moved into place one by one while other
  // runs into the same folder wait; a failed move puts back every file already moved. SIGINT,
  // SIGTERM, SIGHUP and SIGQUIT are held while it runs: one that comes while the files are staged
  // stops the run with the old outputs in place, one that comes later takes effect once the new
  // outputs are complete. Throws InputError naming the path, before anything is touched, when a
  // target exists and is not a regular file (or a folder on the way is not a folder); and, leaving
  // the old outputs and no temporary, when a file cannot be written or moved.
  void commit(const std::string& folder, const OutputSteps& steps = OutputSteps::real()) const;

 private:
  std::map<std::string, std::string> files_;
};

// Writes one file the same way: a target that exists and is not a regular file (a device, a FIFO,
// a folder, a symbolic link) is refused and left as it is; otherwise a unique temporary beside it,
// synced and renamed over it. Creates the folder it lies in when needed.
void writeFileAtomically(const std::string& path, const std::string& bytes,
                         const OutputSteps& steps = OutputSteps::real());

// True for "-", which names standard output where an output file is asked for.
bool isStandardOutput(const std::string& path);

}  // namespace quillet::cli
