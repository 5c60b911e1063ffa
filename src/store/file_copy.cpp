#include "store/file_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>

#include <sqlite3.h>
#include <unistd.h>

#include "store/schema.h"
#include "store/temp_files.h"
#include "store/waiting.h"

namespace store {

QString readOnlyUri(const QString& path) {
  return QStringLiteral("file:") +
         QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
         QStringLiteral("?mode=ro");
}

namespace {

// An open SQLite connection that closes with its scope.
struct Db {
  sqlite3* h = nullptr;
  int openError = SQLITE_OK;
  Db(const QString& path, int flags) {
    openError = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_URI, nullptr);
    if (openError != SQLITE_OK) {
      sqlite3_close_v2(h);
      h = nullptr;
    }
    waitWhenBusy(h);
  }
  ~Db() { sqlite3_close_v2(h); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  explicit operator bool() const { return h != nullptr; }

  int exec(const char* sql) const { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }
  // The extended code of the last failure: of the opening, or of the last statement.
  int error() const { return h ? sqlite3_extended_errcode(h) : openError; }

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

namespace {

// One step of a backup, repeated while the files are locked by another connection (each try
// already waits for the lock), within the wait the store allows.
int backupStep(sqlite3_backup* backup, int pages) {
  int rc = SQLITE_OK;
  waitFor([&] {
    rc = sqlite3_backup_step(backup, pages);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? Attempt::Busy : Attempt::Done;
  });
  return rc;
}

}  // namespace

namespace {

// Writes keep through a temporary file beside it that fill writes, syncs and renames into place.
bool writeKept(const QString& keep, const std::function<bool(QFile& out)>& fill) {
  TempFile kept(keep);
  QFile out;
  if (!kept.isOpen() || !out.open(kept.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
  return fill(out) && out.flush() && ::fsync(kept.handle()) == 0 && kept.moveTo(keep);
}

// Keeps the bytes of the connection's database file, read through SQLite's own handle: a second
// open of the file by this process would end the locks the connection holds on it when closed.
bool keepCopyOf(sqlite3* h, const QString& keep) {
  sqlite3_file* file = nullptr;
  sqlite3_int64 size = 0;
  if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
      file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return false;
  return writeKept(keep, [&](QFile& out) {
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size;) {
      const int n = int(qMin<sqlite3_int64>(chunk.size(), size - at));
      if (file->pMethods->xRead(file, chunk.data(), n, at) != SQLITE_OK || out.write(chunk.constData(), n) != n)
        return false;
      at += n;
    }
    return true;
  });
}

}  // namespace

bool keepCopy(const QString& from, const QString& keep) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return false;
  return writeKept(keep, [&](QFile& out) {
    while (!source.atEnd()) {
      const QByteArray chunk = source.read(1 << 20);
      if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
    }
    return true;
  });
}

bool onlineCopy(const QString& from, CopyFrom mode, const QString& to) {
  WaitScope waitScope;
  Db src(mode == CopyFrom::ReadOnly ? readOnlyUri(from) : from,
         mode == CopyFrom::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  Db dst(to, SQLITE_OPEN_READWRITE);
  if (!src || !dst) return false;
  sqlite3_backup* backup = sqlite3_backup_init(dst.h, "main", src.h, "main");
  if (!backup) return false;
  const int rc = backupStep(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE && finish == SQLITE_OK;
}

namespace {

// A refusal that says nothing of what the file holds: another connection's lock held past the
// wait, a hot journal that cannot be rolled back (read-only), a failing disk or share, no memory.
bool passingRefusal(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

FileLook lookAt(const Db& db, const QString& path, FileCheck check) {
  const auto refused = [&] { return passingRefusal(db.error()) ? FileLook::CannotReadNow : FileLook::NotOfThisSystem; };
  // Every look below is one read transaction: another connection may be writing, and the
  // file's size must be the one its header counts pages for.
  if (!db || db.exec("BEGIN") != SQLITE_OK) return refused();
  QStringList v;
  if (!db.rows(QStringLiteral("PRAGMA application_id"), &v)) return refused();
  if (v.value(0).toInt() != kDataApplicationId) return FileLook::NotOfThisSystem;
  v.clear();
  if (check == FileCheck::Whole) {
    if (!db.rows(QStringLiteral("PRAGMA quick_check"), &v)) return refused();
    if (v != QStringList{QStringLiteral("ok")}) return FileLook::NotOfThisSystem;
  }
  QStringList pageCount, pageSize;
  if (!db.rows(QStringLiteral("PRAGMA page_count"), &pageCount) || !db.rows(QStringLiteral("PRAGMA page_size"), &pageSize))
    return refused();
  // A file cut short reads as zero pages past its end; its header still counts them.
  if (QFileInfo(path).size() < pageCount.value(0).toLongLong() * pageSize.value(0).toLongLong())
    return FileLook::NotOfThisSystem;
  for (const Table& table : tables(File::Data)) {
    QStringList columns;
    if (!db.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name), &columns, 1)) return refused();
    QSet<QString> present;
    for (const QString& c : columns) present.insert(c.toLower());
    for (const Column& c : table.columns)
      if (!present.contains(c.name.toLower())) return FileLook::NotOfThisSystem;
  }
  return FileLook::OfThisSystem;
}

}  // namespace

bool isDataFileOfThisSystem(const QString& path, FileCheck check) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return false;
  const Db db(readOnlyUri(info.absoluteFilePath()), SQLITE_OPEN_READONLY);
  return lookAt(db, info.absoluteFilePath(), check) == FileLook::OfThisSystem;
}

FileLook lookAtDataFile(const QString& path, FileCheck check) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return FileLook::NotOfThisSystem;
  WaitScope waitScope;
  // Opened as the store opens it: with write access, never created.
  const Db db(info.absoluteFilePath(), SQLITE_OPEN_READWRITE);
  return lookAt(db, info.absoluteFilePath(), check);
}

ReplaceResult replaceContent(const QString& data, const QString& from, const QString& keep) {
  WaitScope waitScope;
  Db src(readOnlyUri(from), SQLITE_OPEN_READONLY);
  if (!src) return ReplaceResult::Failed;
  if (!QFileInfo(data).isFile()) return ReplaceResult::NotADatabase;
  Db dst(data, SQLITE_OPEN_READWRITE);
  if (!dst) return ReplaceResult::NotADatabase;
  // Reading the file rolls back a journal left by an interrupted write; the restore is written
  // under a journal of its own, so a cut-off restore is rolled back as well.
  const int mode = dst.exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
  if (mode == SQLITE_NOTADB || mode == SQLITE_CORRUPT) return ReplaceResult::NotADatabase;
  if (mode != SQLITE_OK) return ReplaceResult::Failed;
  sqlite3_backup* backup = sqlite3_backup_init(dst.h, "main", src.h, "main");
  if (!backup) return ReplaceResult::Failed;
  // No page copied yet, but the data file is now locked for writing (no other connection reads
  // or commits until the restore ends) and holds exactly its last commit: its bytes are the
  // kept copy, with every commit made before the restore.
  int rc = backupStep(backup, 0);
  if (rc == SQLITE_OK && !keep.isEmpty() && !keepCopyOf(dst.h, keep)) rc = SQLITE_ABORT;
  if (rc == SQLITE_OK) rc = backupStep(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE && finish == SQLITE_OK) return ReplaceResult::Replaced;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? ReplaceResult::NotADatabase : ReplaceResult::Failed;
}

}  // namespace store
