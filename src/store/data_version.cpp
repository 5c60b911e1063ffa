#include "store/data_version.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include "store/connection.h"
#include "store/folder.h"

namespace store {

namespace {

quint64 ownCommits = 0;

// The connection kept open to read the data version of one file (reopened when another file
// lies at the path, as after a restore).
struct Watch {
  QString path;
  quint64 device = 0, inode = 0;
  sqlite3* db = nullptr;

  ~Watch() { close(); }
  void close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
  bool open(const QString& p, quint64 dev, quint64 ino) {
    close();
    path = p;
    device = dev;
    inode = ino;
    // Opened for reading and writing but never creating: a reader cannot take back a write that
    // a copy left cut off, and reading the version may need that.
    if (sqlite3_open_v2(QFile::encodeName(p).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      close();
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    return true;
  }
  // SQLite's data version of the file, -1 when it cannot be read.
  qint64 version() const {
    if (!db) return -1;
    sqlite3_stmt* stmt = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      v = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return v;
  }
};

DataVersion unreadable(DataVersion v) {
  static quint64 counter = 0;
  v.unreadable = ++counter;
  return v;
}

}  // namespace

void noteOwnCommit() { ++ownCommits; }

DataVersion dataVersion() {
  static Watch watch;
  DataVersion v;
  v.path = dataFilePath();
  v.ownCommits = ownCommits;
  struct stat st {};
  if (::stat(QFile::encodeName(v.path).constData(), &st) != 0) return unreadable(v);
  v.device = quint64(st.st_dev);
  v.inode = quint64(st.st_ino);
  v.size = qint64(st.st_size);
  v.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  if (!watch.db || watch.path != v.path || watch.device != v.device || watch.inode != v.inode)
    if (!watch.open(v.path, v.device, v.inode)) return unreadable(v);
  v.sqliteVersion = watch.version();
  if (v.sqliteVersion < 0) return unreadable(v);
  return v;
}

std::optional<QByteArray> storedRows(File file, const QString& sql) {
  const Connection conn = Connection::open(file);
  sqlite3* db = conn.handle();
  sqlite3_stmt* stmt = nullptr;
  if (!db || sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  QByteArray out;
  auto put = [&out](const void* data, qsizetype size) { out.append(static_cast<const char*>(data), size); };
  const int columns = sqlite3_column_count(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      const char kind = char(sqlite3_column_type(stmt, c));
      out.append(kind);
      switch (kind) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(stmt, c);
          put(&v, sizeof v);
          break;
        }
        case SQLITE_FLOAT: {
          const double v = sqlite3_column_double(stmt, c);
          put(&v, sizeof v);
          break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
          const void* bytes = kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, c))
                                                  : sqlite3_column_blob(stmt, c);
          const qint32 size = sqlite3_column_bytes(stmt, c);
          put(&size, sizeof size);
          if (size > 0) put(bytes, size);
          break;
        }
        default:
          break;
      }
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return std::nullopt;
  return out;
}

}  // namespace store
