// Output files written safely: unique synced temporaries renamed into place, sets of files staged
// beside their folder and moved in under a lock, with every move undone when one fails.
#include "writers/OutputFiles.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

#include "commands/CliErrors.h"
#include "writers/HeldSignals.h"

namespace quillet::cli {

namespace {

namespace fs = std::filesystem;

// How long a run waits for another one to finish moving its files into the same folder.
constexpr int kLockWaitMs = 60000;
constexpr int kLockPollMs = 100;

fs::path pathOf(const std::string& text) { return fs::u8path(text); }
std::string textOf(const fs::path& path) { return path.u8string(); }
QString qtPathOf(const fs::path& path) { return QString::fromStdString(textOf(path)); }

[[noreturn]] void fail(const fs::path& path, const std::string& problem) { throw InputError(textOf(path), 0, problem); }

const char* kindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::symlink:
      return "a symbolic link";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a file";
  }
}

// Refuses a target that exists and is not a regular file; a symbolic link is refused as itself,
// whatever it points to, so that nothing is written through it.
// `shown` is the path as messages name it.
void checkTarget(const fs::path& target, const fs::path& shown) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) return;
  if (ec) fail(shown, "cannot be examined: " + ec.message());
  fail(shown, std::string("exists and is ") + kindOf(status.type()) + ", not a regular file; it was left as it is");
}

// Refuses a folder on the way to a target that exists and is not a folder (a link to one is fine).
void checkFolder(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory) return;
  if (ec) fail(folder, "cannot be examined: " + ec.message());
  fail(folder, std::string("exists and is ") + kindOf(status.type()) + ", not a folder; it was left as it is");
}

// `folder` and those of its parents that do not exist yet, outermost first.
std::vector<fs::path> missingFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.insert(missing.begin(), p);
    if (p == p.parent_path()) break;
  }
  return missing;
}

// The folder with every link on its way resolved, so that the stage lies beside the real folder
// (on its file system) even when the command line names it through a link.
fs::path absoluteFolder(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(pathOf(folder)), ec);
  if (ec) p = fs::absolute(pathOf(folder)).lexically_normal();
  if (p.filename().empty() && p.has_parent_path()) p = p.parent_path();
  return p;
}

// Whether the stage and the lock of `folder` go beside it, in its parent: when the parent can be
// written and lies on the folder's file system. Otherwise (a folder whose parent the user cannot
// write, as /tmp in /, or a mount point, where the staged files could not be renamed in) they go
// inside the folder.
bool stagedBeside(const fs::path& folder) {
#ifndef _WIN32
  if (::access(folder.parent_path().c_str(), W_OK) != 0) return false;
  struct stat inside {};
  struct stat beside {};
  if (::stat(folder.c_str(), &inside) == 0 && ::stat(folder.parent_path().c_str(), &beside) == 0 &&
      inside.st_dev != beside.st_dev)
    return false;
#else
  (void)folder;
#endif
  return true;
}

// Makes the data and the names written in a folder durable, where the platform can.
void syncFolder(const fs::path& folder) {
#ifndef _WIN32
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)folder;
#endif
}

#ifndef _WIN32

// A name beside `path` that no file has yet is made by trying random ones with O_EXCL.
constexpr int kNameAttempts = 100;

std::string randomSuffix() {
  static std::random_device device;
  static std::mt19937_64 generator(device());
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// Writes all of `bytes` to `fd`, going on after short writes and interruptions; false on an error.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string saveFile(const std::string& path, const std::string& bytes) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = path + ".quillet-" + randomSuffix();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return std::strerror(errno);
  }
  if (fd < 0) return "no unused temporary name";
  // Every step must succeed before the rename: a short write or a failed sync or close means the
  // data is not all on the disk.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int cause = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return std::strerror(cause);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int cause = errno;
    ::unlink(temporary.c_str());
    return std::strerror(cause);
  }
  return {};
}

#else

std::string saveFile(const std::string& path, const std::string& bytes) {
  // QSaveFile writes to a unique name beside `path`, created exclusively, and on commit flushes,
  // syncs and renames it over `path`. Unbuffered, every write reports its own failure.
  QSaveFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return out.errorString().toStdString();
  const qint64 size = static_cast<qint64>(bytes.size());
  if (out.write(bytes.data(), size) != size || out.size() != size) {
    const std::string problem = out.errorString().toStdString();
    out.cancelWriting();
    return problem;
  }
  if (!out.commit()) return out.errorString().toStdString();
  return {};
}

#endif

std::string renameOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(pathOf(from), pathOf(to), ec);
  return ec ? ec.message() : std::string();
}

// Moves staged files over their targets and remembers how to put every one back.
class Mover {
 public:
  Mover(const OutputSteps& steps, fs::path backups) : steps_(steps), backups_(std::move(backups)) {}

  // Moves `staged` to `target`, keeping a link to the old file; the problem, or empty.
  std::string move(const fs::path& staged, const fs::path& target) {
    std::error_code ec;
    for (const fs::path& folder : missingFolders(target.parent_path())) {
      if (!fs::create_directory(folder, ec)) return "cannot create the folder " + textOf(folder) + ": " + ec.message();
      madeFolders_.push_back(folder);
    }
    fs::path backup;
    if (fs::exists(fs::symlink_status(target, ec))) {
      backup = backups_ / std::to_string(done_.size());
      fs::create_hard_link(target, backup, ec);
      if (ec) fs::copy_file(target, backup, ec);
      if (ec) return "cannot keep the old file aside: " + ec.message();
    }
    std::string problem = steps_.replaceFile(textOf(staged), textOf(target));
    if (!problem.empty()) return problem;
    done_.push_back({target, backup});
    return {};
  }

  // Puts back the old files and removes the new ones and the folders made for them, last first.
  void undo() {
    std::error_code ec;
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
      if (it->backup.empty())
        fs::remove(it->target, ec);
      else
        fs::rename(it->backup, it->target, ec);
    }
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) fs::remove(*it, ec);
    done_.clear();
    madeFolders_.clear();
  }

 private:
  struct Moved {
    fs::path target;
    fs::path backup;  // empty: there was no file before
  };
  const OutputSteps& steps_;
  fs::path backups_;
  std::vector<Moved> done_;
  std::vector<fs::path> madeFolders_;
};

// Waits for the lock on `folder` that runs into it take while they move their files in; a lock that
// cannot be taken at all (no right to write where it lies) fails at once.
void lockFolder(QLockFile& lock, const fs::path& folder, const HeldSignals& held) {
  for (int waited = 0; !lock.tryLock(kLockPollMs); waited += kLockPollMs) {
    if (lock.error() != QLockFile::LockFailedError)
      fail(folder, "cannot take the lock of the folder; nothing was written");
    if (held.arrived()) fail(folder, "interrupted while waiting for another run; nothing was written");
    if (waited >= kLockWaitMs)
      fail(folder, "another run has been writing into this folder for a minute; nothing was written");
  }
}

}  // namespace

OutputSteps OutputSteps::real() { return {saveFile, renameOver}; }

bool isStandardOutput(const std::string& path) { return path == "-"; }

void OutputFiles::add(const std::string& relativePath, std::string bytes) { files_[relativePath] = std::move(bytes); }

void OutputFiles::commit(const std::string& folderText, const OutputSteps& steps) const {
  const HeldSignals held;
  const fs::path folder = absoluteFolder(folderText);
  // Messages name a file as the command line named its folder.
  const auto shown = [&folderText](const std::string& relative) { return pathOf(folderText) / pathOf(relative); };
  const fs::path parent = folder.parent_path();
  const std::string name = textOf(folder.filename());
  std::error_code ec;
  checkFolder(parent);
  fs::create_directories(parent, ec);
  if (ec) fail(parent, "cannot create the folder: " + ec.message());
  const bool beside = stagedBeside(folder);
  if (!beside) {
    checkFolder(folder);
    fs::create_directories(folder, ec);
    if (ec) fail(pathOf(folderText), "cannot create the folder: " + ec.message());
  }
  const fs::path place = beside ? parent : folder;

  QLockFile lock(qtPathOf(place / ("." + name + ".quillet-lock")));
  lockFolder(lock, folder, held);

  checkFolder(folder);
  for (const auto& file : files_) {
    const fs::path target = folder / pathOf(file.first);
    for (fs::path p = target.parent_path(); p != folder && p.has_relative_path(); p = p.parent_path()) checkFolder(p);
    checkTarget(target, shown(file.first));
  }

  QTemporaryDir stage(qtPathOf(place / ("." + name + ".quillet-XXXXXX")));
  if (!stage.isValid()) fail(place, "cannot create a temporary folder: " + stage.errorString().toStdString());
  const fs::path staged = pathOf(stage.path().toStdString());
  fs::create_directory(staged / "new", ec);
  fs::create_directory(staged / "old", ec);
  for (const auto& [relative, bytes] : files_) {
    const fs::path file = staged / "new" / pathOf(relative);
    fs::create_directories(file.parent_path(), ec);
    const std::string problem = steps.writeFile(textOf(file), bytes);
    if (!problem.empty())
      fail(shown(relative), "cannot write the file: " + problem + "; the old outputs were left as they were");
    if (held.arrived()) fail(pathOf(folderText), "interrupted; the old outputs were left as they were");
  }

  Mover mover(steps, staged / "old");
  std::vector<fs::path> touched{parent};
  for (const auto& file : files_) {
    const fs::path target = folder / pathOf(file.first);
    const std::string problem = mover.move(staged / "new" / pathOf(file.first), target);
    if (!problem.empty()) {
      mover.undo();
      fail(shown(file.first), "cannot move the file into place: " + problem + "; the old outputs were put back");
    }
    if (touched.back() != target.parent_path()) touched.push_back(target.parent_path());
  }
  for (const fs::path& f : touched) syncFolder(f);
}

void writeFileAtomically(const std::string& path, const std::string& bytes, const OutputSteps& steps) {
  const HeldSignals held;
  const fs::path target = fs::absolute(pathOf(path)).lexically_normal();
  checkFolder(target.parent_path());
  checkTarget(target, pathOf(path));
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) fail(target.parent_path(), "cannot create the folder: " + ec.message());
  const std::string problem = steps.writeFile(textOf(target), bytes);
  if (!problem.empty()) fail(pathOf(path), "cannot write the file: " + problem);
  syncFolder(target.parent_path());
}

}  // namespace quillet::cli
