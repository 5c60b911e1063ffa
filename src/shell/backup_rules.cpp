#include "shell/backup_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "store/file_copy.h"
#include "store/folder.h"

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

// Renames from onto to, replacing a file already at to in one step.
bool replaceFile(const QString& from, const QString& to) {
  std::error_code ec;
  std::filesystem::rename(fsPath(from), fsPath(to), ec);
  return !ec;
}

void removeWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// A new empty file in folder whose name starts with prefix; empty text when the folder cannot
// take one.
QString newTemporaryFile(const QString& folder, const QString& prefix) {
  QTemporaryFile tmp(folder + QLatin1Char('/') + prefix + QStringLiteral(".XXXXXX.tmp"));
  tmp.setAutoRemove(false);
  if (!tmp.open()) return QString();
  const QString name = tmp.fileName();
  tmp.close();
  return name;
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
  const QString temp = newTemporaryFile(targetInfo.absolutePath(), targetInfo.fileName());
  if (temp.isEmpty()) return false;
  // Read-write so that a journal left by an interrupted write is rolled back before copying.
  if (!store::onlineCopy(source, store::CopyFrom::ReadWrite, temp) || !replaceFile(temp, targetInfo.absoluteFilePath())) {
    removeWithJournal(temp);
    return false;
  }
  return true;
}

bool isTheDataFile(const QString& path) {
  std::error_code ec;
  const bool same = std::filesystem::equivalent(fsPath(normalised(path)), fsPath(store::dataFilePath()), ec);
  return !ec && same;
}

bool isDataFileOfThisSystem(const QString& path) { return store::isDataFileOfThisSystem(normalised(path)); }

RestoreResult restoreDataFile(const QString& source) {
  const QString from = normalised(source);
  if (isTheDataFile(from) || !isDataFileOfThisSystem(from)) return RestoreResult::NotADataFile;
  const QString data = store::dataFilePath();
  const QFileInfo dataInfo(data);
  const QString temp = newTemporaryFile(dataInfo.absolutePath(), dataInfo.fileName());
  if (temp.isEmpty()) return RestoreResult::Failed;
  auto fail = [&] {
    removeWithJournal(temp);
    return RestoreResult::Failed;
  };
  // The copy is checked again: it is what goes into place.
  if (!store::onlineCopy(from, store::CopyFrom::ReadOnly, temp) || !store::isDataFileOfThisSystem(temp))
    return fail();

  if (dataInfo.exists()) {
    // Rolls back a journal left by an interrupted write, so the copy kept below is whole and the
    // journal files left over are stale. A damaged current file (the usual reason to restore)
    // cannot be read: it is kept as it is.
    store::settleJournal(data);
    const QString bak = data + QStringLiteral(".bak");
    const QString bakTemp = newTemporaryFile(dataInfo.absolutePath(), QStringLiteral("data.mdb.bak"));
    if (bakTemp.isEmpty()) return fail();
    QFile::remove(bakTemp);
    if (!QFile::copy(data, bakTemp) || !replaceFile(bakTemp, bak)) {
      QFile::remove(bakTemp);
      return fail();
    }
    QFile::setPermissions(temp, QFile::permissions(data));
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString stale = data + QString::fromLatin1(suffix);
    if (QFileInfo::exists(stale) && !QFile::remove(stale)) return fail();
  }
  if (!replaceFile(temp, data)) return fail();
  return RestoreResult::Restored;
}

}  // namespace shell
