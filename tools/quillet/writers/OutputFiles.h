// Output files held in memory until every one of them is complete, then written all at once, each
// to a temporary name first and renamed into place, so a failure leaves no partial file behind.
#pragma once
#include <map>
#include <string>

namespace quillet::cli {

class OutputFiles {
 public:
  // Adds or replaces the file at `relativePath` (below the folder given to commit).
  void add(const std::string& relativePath, std::string bytes);
  bool empty() const { return files_.empty(); }
  const std::map<std::string, std::string>& files() const { return files_; }

  // Writes every file below `folder`, creating the folder and subfolders as needed: all contents go
  // to temporary names next to their targets first, then each is renamed over its target. Throws
  // InputError naming the path when a folder cannot be made or a file cannot be written; the
  // temporary files are removed then and no target is touched.
  void commit(const std::string& folder) const;

 private:
  std::map<std::string, std::string> files_;
};

// Writes one file the same way (temporary name, then rename).
void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace quillet::cli
