// Output files written all at once through temporary names.
#include "writers/OutputFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "commands/CliErrors.h"

namespace quillet::cli {

namespace {

QString temporaryName(const QString& target) {
  return target + QStringLiteral(".quillet-tmp-") + QString::number(QCoreApplication::applicationPid());
}

void removeAll(const std::vector<QString>& paths) {
  for (const QString& p : paths) QFile::remove(p);
}

// Writes `bytes` to `path`; false when the file cannot be written completely.
bool writeBytes(const QString& path, const std::string& bytes) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  const bool written = out.write(bytes.data(), size) == size && out.flush();
  out.close();
  return written && out.error() == QFileDevice::NoError;
}

// Moves the temporary file over the target (QFile::rename refuses to overwrite).
bool replaceWith(const QString& temporary, const QString& target) {
  if (QFile::exists(target) && !QFile::remove(target)) return false;
  return QFile::rename(temporary, target);
}

}  // namespace

void OutputFiles::add(const std::string& relativePath, std::string bytes) { files_[relativePath] = std::move(bytes); }

void OutputFiles::commit(const std::string& folder) const {
  const QDir root(QString::fromStdString(folder));
  std::vector<QString> temporaries;
  std::vector<QString> targets;
  for (const auto& [relative, bytes] : files_) {
    const QString target = root.filePath(QString::fromStdString(relative));
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir)) {
      removeAll(temporaries);
      throw InputError(dir.toStdString(), 0, "cannot create the folder");
    }
    const QString temporary = temporaryName(target);
    temporaries.push_back(temporary);
    targets.push_back(target);
    if (!writeBytes(temporary, bytes)) {
      removeAll(temporaries);
      throw InputError(target.toStdString(), 0, "cannot write the file");
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!replaceWith(temporaries[i], targets[i])) {
      removeAll(temporaries);
      throw InputError(targets[i].toStdString(), 0, "cannot write the file");
    }
  }
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
  const QFileInfo info(QString::fromStdString(path));
  OutputFiles single;
  single.add(info.fileName().toStdString(), bytes);
  single.commit(info.absolutePath().toStdString());
}

}  // namespace quillet::cli
