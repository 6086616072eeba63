// A scratch file of the fuzzing process for readers that take a path: created once with a unique
// name, rewritten for every input, removed when the process ends.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillet::fuzz {

class ScratchFile {
 public:
  explicit ScratchFile(const char* role) {
    std::string name = std::string("/tmp/quillet-fuzz-") + role + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) std::abort();
    close(fd);
    path_ = name;
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

  // Replaces the file's contents with `size` bytes at `data`.
  void write(const void* data, std::size_t size) const {
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
  }

 private:
  std::string path_;
};

}  // namespace quillet::fuzz
