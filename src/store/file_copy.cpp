#include "store/file_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include "store/schema.h"

namespace store {

namespace {

// A URI that opens the file read-only: looking at a chosen file never changes it.
QString readOnlyUri(const QString& path) {
  return QStringLiteral("file:") +
         QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
         QStringLiteral("?mode=ro");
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

}  // namespace

bool onlineCopy(const QString& from, CopyFrom mode, const QString& to) {
  Db src(mode == CopyFrom::ReadOnly ? readOnlyUri(from) : from,
         mode == CopyFrom::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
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

bool isDataFileOfThisSystem(const QString& path, FileCheck check) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return false;
  Db db(readOnlyUri(info.absoluteFilePath()), SQLITE_OPEN_READONLY);
  if (!db) return false;
  QStringList v;
  if (!db.rows(QStringLiteral("PRAGMA application_id"), &v) || v.value(0).toInt() != kDataApplicationId)
    return false;
  v.clear();
  if (check == FileCheck::Whole &&
      (!db.rows(QStringLiteral("PRAGMA quick_check"), &v) || v != QStringList{QStringLiteral("ok")}))
    return false;
  QStringList pageCount, pageSize;
  if (!db.rows(QStringLiteral("PRAGMA page_count"), &pageCount) || !db.rows(QStringLiteral("PRAGMA page_size"), &pageSize))
    return false;
  // A file cut short reads as zero pages past its end; its header still counts them.
  if (info.size() < pageCount.value(0).toLongLong() * pageSize.value(0).toLongLong()) return false;
  for (const Table& table : tables(File::Data)) {
    QStringList columns;
    if (!db.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name), &columns, 1)) return false;
    QSet<QString> present;
    for (const QString& c : columns) present.insert(c.toLower());
    for (const Column& c : table.columns)
      if (!present.contains(c.name.toLower())) return false;
  }
  return true;
}

void settleJournal(const QString& path) {
  Db current(path, SQLITE_OPEN_READWRITE);
  if (current) current.rows(QStringLiteral("SELECT count(*) FROM sqlite_master"), nullptr);
}

}  // namespace store
