// Output written all at once through temporary names: complete files or none.
#include "writers/OutputFiles.h"

#include <QDir>
#include <gtest/gtest.h>

#include "commands/CliErrors.h"
#include "ToolTestSupport.h"

namespace {

using quillet::cli::OutputFiles;

TEST(OutputFiles, WritesEveryFileAndNoTemporary) {
  QTemporaryDir dir;
  OutputFiles files;
  files.add("a.txt", "first");
  files.add("sub/b.txt", "second");
  files.add("a.txt", "replaced");
  files.commit(dir.filePath("out").toStdString());
  EXPECT_EQ(quillet::test::readFile(dir.filePath("out/a.txt").toStdString()), "replaced");
  EXPECT_EQ(quillet::test::readFile(dir.filePath("out/sub/b.txt").toStdString()), "second");
  EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files).size(), 1);  // a.txt only: no temporary left
}

TEST(OutputFiles, FolderThatCannotBeMadeLeavesNothing) {
  QTemporaryDir dir;
  // A file stands where the subfolder would go, so "blocked/c.txt" cannot be written.
  quillet::test::writeFile(dir, "blocked", "a file");
  OutputFiles files;
  files.add("a.txt", "first");
  files.add("blocked/c.txt", "third");
  std::string message = "<no error>";
  try {
    files.commit(dir.path().toStdString());
  } catch (const quillet::cli::InputError& e) {
    message = e.diagnostic();
  }
  EXPECT_NE(message.find("blocked"), std::string::npos) << message;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"blocked"});
}

}  // namespace
