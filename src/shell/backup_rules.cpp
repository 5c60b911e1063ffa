#include "shell/backup_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QUrl>
#include <QThread>
#include <filesystem>

#include <sqlite3.h>

#include "store/folder.h"
#include "store/schema.h"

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

// A URI that opens the file read-only: looking at a chosen file never changes it.
QString readOnlyUri(const QString& path) {
  return QStringLiteral("file:") +
         QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
         QStringLiteral("?mode=ro");
}

void removeWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// An open SQLite connection that closes with its scope.
struct Db {
  sqlite3* h = nullptr;
  Db(const QString& path, int flags) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(h);
      h = nullptr;
    }
    if (h) sqlite3_busy_timeout(h, 10000);
  }
  ~Db() { sqlite3_close_v2(h); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  explicit operator bool() const { return h != nullptr; }

  // The text of every row's first column; false when the statement fails.
  bool rows(const QString& sql, QStringList* out, int column = 0) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
      if (out) *out << QString::fromUtf8(text ? text : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  }
};

// Copies database from into the (existing, empty) file to with the online backup: the whole
// copy is read in one read transaction, so it is a consistent picture of from.
bool onlineCopy(const QString& from, int fromFlags, const QString& to) {
  Db src(from, fromFlags);
  Db dst(to, SQLITE_OPEN_READWRITE);
  if (!src || !dst) return false;
  sqlite3_backup* backup = sqlite3_backup_init(dst.h, "main", src.h, "main");
  if (!backup) return false;
  int rc = SQLITE_OK;
  // A writer committing at this moment holds the file briefly; wait for it, within reason.
  for (int attempt = 0; attempt < 200; ++attempt) {
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    QThread::msleep(50);
  }
  const int finish = sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE && finish == SQLITE_OK;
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
  if (!onlineCopy(source, SQLITE_OPEN_READWRITE, temp) || !replaceFile(temp, targetInfo.absoluteFilePath())) {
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

bool isDataFileOfThisSystem(const QString& path) {
  const QFileInfo info(normalised(path));
  if (!info.isFile() || info.size() == 0) return false;
  Db db(readOnlyUri(info.absoluteFilePath()), SQLITE_OPEN_READONLY);
  if (!db) return false;
  QStringList v;
  if (!db.rows(QStringLiteral("PRAGMA application_id"), &v) || v.value(0).toInt() != store::kDataApplicationId)
    return false;
  v.clear();
  if (!db.rows(QStringLiteral("PRAGMA quick_check"), &v) || v != QStringList{QStringLiteral("ok")}) return false;
  QStringList pageCount, pageSize;
  if (!db.rows(QStringLiteral("PRAGMA page_count"), &pageCount) || !db.rows(QStringLiteral("PRAGMA page_size"), &pageSize))
    return false;
  // A file cut short reads as zero pages past its end; its header still counts them.
  if (info.size() < pageCount.value(0).toLongLong() * pageSize.value(0).toLongLong()) return false;
  for (const store::Table& table : store::tables(store::File::Data)) {
    QStringList columns;
    if (!db.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name), &columns, 1)) return false;
    QSet<QString> present;
    for (const QString& c : columns) present.insert(c.toLower());
    for (const store::Column& c : table.columns)
      if (!present.contains(c.name.toLower())) return false;
  }
  return true;
}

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
  if (!onlineCopy(readOnlyUri(from), SQLITE_OPEN_READONLY, temp) || !isDataFileOfThisSystem(temp))
    return fail();

  if (dataInfo.exists()) {
    {
      // A read of the current file rolls back a journal left by an interrupted write, so the
      // copy kept below is whole and the journal files left over are stale. A damaged current
      // file (the usual reason to restore) cannot be read: it is kept as it is.
      Db current(data, SQLITE_OPEN_READWRITE);
      if (current) current.rows(QStringLiteral("SELECT count(*) FROM sqlite_master"), nullptr);
    }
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
