// Output written safely: complete files or none, the old outputs kept when a write, a move or the
// run itself fails part-way, nothing that is not a regular file replaced, standard output checked.
#include "writers/OutputFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <streambuf>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "commands/CliErrors.h"
#include "ToolTestSupport.h"

namespace {

using quillet::cli::InputError;
using quillet::cli::OutputFiles;
using quillet::cli::OutputSteps;
using quillet::test::diagnosticOf;
using quillet::test::readFile;

// Every entry below `dir`, hidden ones included, as paths relative to it, sorted: a temporary
// file, a staging folder or a lock left behind shows here.
QStringList entriesBelow(const QString& dir) {
  QStringList names;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) names << QDir(dir).relativeFilePath(it.next());
  names.sort();
  return names;
}

// An output folder "out" holding the old outputs of an earlier run, and the new outputs of the
// next one: the same two files with new contents and a third that did not exist.
struct EarlierRun {
  QTemporaryDir dir;
  OutputFiles next;
  EarlierRun() {
    QDir(dir.path()).mkpath("out/sub");
    quillet::test::writeFile(dir, "out/a.txt", "old a");
    quillet::test::writeFile(dir, "out/sub/b.txt", "old b");
    next.add("a.txt", "new a");
    next.add("sub/b.txt", "new b");
    next.add("sub/c.txt", "new c");
  }
  std::string out() const { return dir.filePath("out").toStdString(); }
  std::string file(const char* name) const { return readFile(dir.filePath(QString("out/") + name).toStdString()); }
  void expectOld() const {
    EXPECT_EQ(file("a.txt"), "old a");
    EXPECT_EQ(file("sub/b.txt"), "old b");
    EXPECT_EQ(entriesBelow(dir.path()), QStringList({"out", "out/a.txt", "out/sub", "out/sub/b.txt"}));
  }
  void expectNew() const {
    EXPECT_EQ(file("a.txt"), "new a");
    EXPECT_EQ(file("sub/b.txt"), "new b");
    EXPECT_EQ(file("sub/c.txt"), "new c");
    EXPECT_EQ(entriesBelow(dir.path()), QStringList({"out", "out/a.txt", "out/sub", "out/sub/b.txt", "out/sub/c.txt"}));
  }
};

using Step = std::function<std::string(const std::string&, const std::string&)>;

// `step` with `before` run ahead of its n-th (1-based) call; a problem `before` gives is the step's.
Step withFault(const Step& step, int n, const std::function<std::string()>& before) {
  auto calls = std::make_shared<int>(0);
  return [=](const std::string& a, const std::string& b) {
    if (++*calls == n) {
      std::string problem = before();
      if (!problem.empty()) return problem;
    }
    return step(a, b);
  };
}

// The real steps, with a fault before the n-th write (onWrite) or the n-th move.
OutputSteps realStepsWith(bool onWrite, int n, const std::function<std::string()>& before) {
  OutputSteps steps = OutputSteps::real();
  Step& faulty = onWrite ? steps.writeFile : steps.replaceFile;
  faulty = withFault(faulty, n, before);
  return steps;
}

TEST(OutputFiles, WritesEveryFileAndNoTemporary) {
  EarlierRun run;
  run.next.commit(run.out());
  run.expectNew();
  // Into a folder that does not exist yet.
  OutputFiles fresh;
  fresh.add("x/y.txt", "y");
  fresh.commit(run.dir.filePath("made/here").toStdString());
  EXPECT_EQ(readFile(run.dir.filePath("made/here/x/y.txt").toStdString()), "y");
  // Into a folder named through a link: the files land in the folder, the link stays a link.
  ASSERT_TRUE(QFile::link(run.dir.filePath("made/here"), run.dir.filePath("link")));
  OutputFiles linked;
  linked.add("z.txt", "z");
  linked.commit(run.dir.filePath("link").toStdString());
  EXPECT_EQ(readFile(run.dir.filePath("made/here/z.txt").toStdString()), "z");
  EXPECT_TRUE(QFileInfo(run.dir.filePath("link")).isSymLink());
  EXPECT_EQ(entriesBelow(run.dir.filePath("made")), QStringList({"here", "here/x", "here/x/y.txt", "here/z.txt"}));
}

TEST(OutputFiles, TargetsThatAreNotRegularFilesAreLeftAlone) {
  QTemporaryDir dir;
  const std::string kept = quillet::test::writeFile(dir, "kept.txt", "kept");
  QDir(dir.path()).mkpath("folder/inside");
  ASSERT_TRUE(QFile::link(QString::fromStdString(kept), dir.filePath("link")));
#ifndef _WIN32
  ASSERT_EQ(mkfifo(dir.filePath("fifo").toLocal8Bit().constData(), 0600), 0);
#endif
  struct Case {
    const char* name;
    const char* target;
    const char* problem;
  };
  const Case cases[] = {
      {"symbolic link to a file", "link", "is a symbolic link, not a regular file"},
      {"folder", "folder", "is a folder, not a regular file"},
#ifndef _WIN32
      {"FIFO", "fifo", "is a FIFO, not a regular file"},
#endif
  };
  const QStringList before = entriesBelow(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string single =
        diagnosticOf([&] { quillet::cli::writeFileAtomically(dir.filePath(c.target).toStdString(), "x"); });
    EXPECT_NE(single.find(c.problem), std::string::npos) << single;
    OutputFiles files;
    files.add("a.txt", "x");
    files.add(c.target, "x");
    const std::string many = diagnosticOf([&] { files.commit(dir.path().toStdString()); });
    EXPECT_NE(many.find(c.problem), std::string::npos) << many;
  }
  // A file where a folder of the outputs would go.
  OutputFiles below;
  below.add("kept.txt/c.txt", "x");
  EXPECT_NE(diagnosticOf([&] { below.commit(dir.path().toStdString()); }).find("kept.txt: exists and is"),
            std::string::npos);
  EXPECT_EQ(readFile(kept), "kept");
  EXPECT_EQ(entriesBelow(dir.path()), before);
}

TEST(OutputFiles, MoveThatFailsPartWayPutsBackTheOldOutputs) {
  // The first, a middle or the last move fails as a rename over a busy or protected target would.
  for (const int failing : {1, 2, 3}) {
    SCOPED_TRACE(failing);
    EarlierRun run;
    const OutputSteps steps = realStepsWith(false, failing, [] { return std::string("target is busy"); });
    const std::string message = diagnosticOf([&] { run.next.commit(run.out(), steps); });
    EXPECT_NE(message.find("target is busy; the old outputs were put back"), std::string::npos) << message;
    run.expectOld();
  }
}

#ifndef _WIN32

// Runs `body` in a child process; its wait status. The child exits 0 when the body returns, 1 on
// InputError, and dies of a signal the body raises.
int inChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (const InputError&) {
      code = 1;
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

TEST(OutputFiles, FullFileSystemLeavesTheOldOutputs) {
  EarlierRun run;
  // A file-size limit of 4 bytes stands in for a disk that fills up: "new a" is 5.
  const int status = inChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    run.next.commit(run.out());
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  run.expectOld();

  const int single = inChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    quillet::cli::writeFileAtomically(run.out() + "/a.txt", "new a");
  });
  ASSERT_TRUE(WIFEXITED(single));
  EXPECT_EQ(WEXITSTATUS(single), 1);
  run.expectOld();
}

TEST(OutputFiles, InterruptedRunLeavesOldOrNewOutputsAndNoTemporary) {
  struct Case {
    const char* name;
    bool onWrite;
    int call;
    bool expectNew;
  };
  const Case cases[] = {
      {"SIGTERM while the first file is staged", true, 1, false},
      {"SIGTERM while the last file is staged", true, 3, false},
      {"SIGTERM while the files are moved in", false, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EarlierRun run;
    const OutputSteps steps = realStepsWith(c.onWrite, c.call, [] {
      std::raise(SIGTERM);
      return std::string();
    });
    const int status = inChild([&] { run.next.commit(run.out(), steps); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    if (c.expectNew)
      run.expectNew();
    else
      run.expectOld();
  }
}

TEST(OutputFiles, RunsIntoOneFolderAtOnceEachSucceedWhole) {
  QTemporaryDir dir;
  const std::string out = dir.filePath("out").toStdString();
  constexpr int kRuns = 8;
  std::vector<pid_t> children;
  for (int r = 0; r < kRuns; ++r) {
    OutputFiles files;
    for (int f = 0; f < 40; ++f) files.add("f" + std::to_string(f) + ".txt", "run " + std::to_string(r));
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        files.commit(out);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // One run's files, all of them: the runs took turns.
  const std::string first = readFile(out + "/f0.txt");
  for (int f = 1; f < 40; ++f) EXPECT_EQ(readFile(out + "/f" + std::to_string(f) + ".txt"), first);
  EXPECT_EQ(entriesBelow(dir.path()).size(), 41);
}

#endif

// A stream buffer that takes nothing, like a full disk or /dev/full.
class FullDevice : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(OutputFiles, FailedWriteToStandardOutputIsAnError) {
  QTemporaryDir dir;
  const std::string project = quillet::test::writeFile(
      dir, "p.json",
      R"({"alignment": {"start": [0, 0], "jds": [{"x": 100, "y": 0, "radius": 0}], "end": [100, 100]}})");
  FullDevice full;
  std::ostream out(&full);
  std::ostringstream err;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"tables", project, "--table", "mainpoints"},
                                               {"tables", project, "--table", "mainpoints", "--out", "-"},
                                               {"help"}}) {
    out.clear();
    err.str("");
    EXPECT_EQ(quillet::cli::run(args, out, err), 1);
    EXPECT_NE(err.str().find("quillet: standard output: cannot write"), std::string::npos) << err.str();
  }
}

}  // namespace
