#include "store/folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "store/read_ahead.h"

namespace store {

namespace {
QString& folderOverride() {
  static QString folder;
  return folder;
}

QString normalise(QString path) {
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(path);
}
}  // namespace

QString programFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) {
  ReadAhead::stop();  // what it reads ahead is of the data file of the folder before
  folderOverride() = folder;
}

QString joinPath(const QString& folder, const QString& name) { return normalise(folder + name); }

QString dataFilePath() { return joinPath(programFolder(), QStringLiteral("/data.mdb")); }
QString usersFilePath() { return joinPath(programFolder(), QStringLiteral("\\l.mdb")); }

bool FileExist(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  const QString p = normalise(path);
  const QFileInfo info(p);
  if (!info.exists() || !info.isFile() || info.isHidden()) return false;
  // A directory listing does not show what lies inside a hidden folder either.
  QDir dir = info.absoluteDir();
  while (!dir.isRoot()) {
    if (QFileInfo(dir.absolutePath()).isHidden()) return false;
    if (!dir.cdUp()) break;
  }
  return true;
}

}  // namespace store
