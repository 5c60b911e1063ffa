#include "shell/backup_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "store/file_copy.h"
#include "store/folder.h"
#include "store/hot_journal.h"
#include "store/read_ahead.h"
#include "store/temp_files.h"

namespace shell {

namespace {

QString normalised(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(p);
}

std::filesystem::path fsPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QString backupFileName(const QString& folder, const QString& dateText) {
  const QString name = dateText.mid(0, 4) + QLatin1Char('.') + dateText.mid(5, 2) + QLatin1Char('.') +
                       dateText.mid(8, 2) + QStringLiteral(".mdb");
  return store::joinPath(folder, QLatin1Char('\\') + name);
}

bool backupDataFile(const QString& target) {
  const QString source = store::dataFilePath();
  if (!QFileInfo(source).isFile()) return false;
  const QFileInfo targetInfo(normalised(target));
  if (targetInfo.isDir()) return false;
  // What an earlier backup into this folder left when it was cut off.
  store::removeStaleTempFiles(targetInfo.absolutePath());
  store::TempFile temp(targetInfo.absoluteFilePath());
  // Read-write so that a journal left by an interrupted write is rolled back before copying.
  return temp.isOpen() && store::onlineCopy(source, store::CopyFrom::ReadWrite, temp.path()) &&
         temp.moveTo(targetInfo.absoluteFilePath());
}

bool isTheDataFile(const QString& path) {
  std::error_code ec;
  const bool same = std::filesystem::equivalent(fsPath(normalised(path)), fsPath(store::dataFilePath()), ec);
  return !ec && same;
}

// A chosen file is read as its last commit left it: a hot journal beside it (a copy killed as it
// committed into it) is rolled back in a temporary copy beside the data file, never in the chosen
// file itself, which stays as it is, journal and all.
bool isDataFileOfThisSystem(const QString& path) {
  const store::LastCommit chosen(normalised(path), store::dataFilePath());
  return !chosen.path().isEmpty() && store::isDataFileOfThisSystem(chosen.path());
}

RestoreResult restoreDataFile(const QString& source) {
  const QString path = normalised(source);
  if (isTheDataFile(path)) return RestoreResult::NotADataFile;
  const store::LastCommit chosen(path, store::dataFilePath());
  const QString from = chosen.path();
  if (from.isEmpty() || !store::isDataFileOfThisSystem(from)) return RestoreResult::NotADataFile;
  // What is read ahead of the file now would not be of the file restored.
  store::ReadAhead::stop();
  const QString data = store::dataFilePath();
  const QString bak = data + QStringLiteral(".bak");
  // Written into the live file under its own lock, so that no running copy commits into a file
  // that is then replaced; the replaced content is kept as "data.mdb.bak".
  switch (store::replaceContent(data, from, bak)) {
    case store::ReplaceResult::Replaced:
      // Read back as the store reads it, so that a crash's journal another copy left since is
      // rolled back rather than taken for a damaged copy. The copy was checked whole before it was
      // written and its commit is in the file: one that cannot be read back now (another copy
      // holding its commit past the wait, over the restored content) stays restored.
      if (store::lookAtDataFile(data, store::FileCheck::Whole) != store::FileLook::NotOfThisSystem)
        return RestoreResult::Restored;
      // The copy in place does not read back whole: the kept content goes back.
      store::replaceContent(data, bak, QString());
      return RestoreResult::Failed;
    case store::ReplaceResult::Failed:
      return RestoreResult::Failed;
    case store::ReplaceResult::NotADatabase:
      break;
  }
  // The data file is missing or too damaged for SQLite to write into (the usual reason to
  // restore): nothing can commit into it, so a checked copy is renamed into its place and the
  // damaged file is kept as it is.
  store::TempFile temp(data);
  if (!temp.isOpen() || !store::onlineCopy(from, store::CopyFrom::ReadOnly, temp.path()) ||
      !store::isDataFileOfThisSystem(temp.path()))
    return RestoreResult::Failed;
  const QFileInfo dataInfo(data);
  if (dataInfo.exists()) {
    if (!store::keepCopy(data, bak)) return RestoreResult::Failed;
    QFile::setPermissions(temp.path(), QFile::permissions(data));
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString stale = data + QString::fromLatin1(suffix);
    if (QFileInfo::exists(stale) && !QFile::remove(stale)) return RestoreResult::Failed;
  }
  return temp.moveTo(data) ? RestoreResult::Restored : RestoreResult::Failed;
}

}  // namespace shell
